#pragma once
// Warehouses: the list statement, adding and changing a warehouse with its flags and
// its settlement row, and the guards that keep a warehouse that anything names.
#include <QString>
#include <QStringList>
#include <optional>

#include "datamodule.h"

namespace jxc {

inline const QString kBuiltInWarehouse = QStringLiteral("100001");

struct CkInput {
    QString name, fzr, tele, address, note;
    bool isDefault = false;
    bool isPos = false;
};

// The search dialog's four texts.
struct CkSearch {
    QString name, fzr, tele, address;
};

// "select * from jxc_ckxx where ... order by id desc" for the search box text (an empty
// text lists every warehouse) and for the search dialog; values go through params.
QString CkxxBoxSql(const QString& text, Params* params);
QString CkxxSearchSql(const CkSearch& search, Params* params);
void OpenCkxx(const QString& sql = {}, const Params& params = {});

// Adds the warehouse with its settlement row of the current month in one transaction.
// Returns the refusal text (empty on success); the new code goes to newCode. An empty
// name and a name another warehouse carries are refused, on modify too.
QString AddWarehouse(const CkInput& input, QString* newCode = nullptr);
QString ModifyWarehouse(const QString& code, const CkInput& input);
// The stored values of the warehouse of that code; none when there is none.
std::optional<CkInput> ReadWarehouse(const QString& code);
// True when at least one warehouse exists.
bool AnyWarehouse();

// Why a warehouse cannot be deleted: its refusal text, empty when it can.
// Stock rows come first, then the built-in warehouse, then any other row naming it.
QString WarehouseDeleteRefusal(const QString& code);
// Tables with rows that name the warehouse (stock rows, bills, lines, movements) by code,
// or keep its name (the list a rename carries into).
QStringList WarehouseReferences(const QString& code);
// Deletes the warehouse when nothing refers to it; returns the refusal text otherwise.
QString DeleteWarehouse(const QString& code);

}  // namespace jxc
