#pragma once
// Declarative description of the account-set tables: one TableDef per table,
// with its columns in create-statement order and its default rows in insert order.
// schema.cpp turns these into SQLite statements (see ColumnSqlType there).

#include <QVariant>
#include <utility>
#include <vector>

namespace jxc::schema {

struct Column {
    const char* name;  // column name, e.g. "g_sn"
    const char* type;  // type text as declared: "varchar (32)", "text", "money", "int",
                       // "integer", "bit", "bit not null", "bit null", "datetime",
                       // optionally followed by " not null" for text columns
};

// One default row: the columns it sets, in any order; columns left out stay
// null (or false for flags).
using Row = std::vector<std::pair<const char*, QVariant>>;

struct TableDef {
    const char* name;             // full table name, e.g. "jxc_goods"
    std::vector<Column> columns;  // after id, in create order
    std::vector<Row> rows;        // default rows, in insert order
    bool keyConstraint = true;    // false only for jxc_skin (id without the key constraint)
    // Further non-unique indexes, each a list of columns (several columns make a composite
    // index), beside the plain ones on codes, numbers and dates made for every table.
    std::vector<std::vector<const char*>> indexes = {};
    // Columns left without their plain index: a composite index above leads with them, and
    // each index more costs every row written.
    std::vector<const char*> withoutPlainIndex = {};
};

// Each group of tables lives in its own file.
std::vector<TableDef> MasterDataTables();     // goods, attributes, warehouses, partners, employees
std::vector<TableDef> BillTables();           // purchase and sales bills
std::vector<TableDef> StockBillTables();      // transfers, losses, splits, stocktaking
std::vector<TableDef> PostingTables();        // movement rows, journals, stock, money, payments
std::vector<TableDef> FinanceRetailTables();  // finance, relations, counter, members
std::vector<TableDef> SettingsTables();       // settings, administration, scratch tables

// The account-set list table of codeinfo.dll.
TableDef AccountSetListTable();

}  // namespace jxc::schema
