// Purchase and sales bills: headers and lines of purchase receipts and
// returns, pending bills, sales bills, parked sales lines and customer
// returns. None of these tables has default rows.

#include "schema_def.h"

namespace jxc::schema {

// Each entry gives, in order, the table name, the columns, the default rows (empty here), the flag
// for a named primary key, the further indexes and the columns that get no plain index; trailing
// parts may be left out. The id column is not listed because CreateTableStatement adds it. Names
// stay in lower case, as TableDefinition searches that way. A type must begin with one that
// columnSqlType knows, or creating the table throws. Lengths such as (16) are not enforced by
// SQLite, so code that writes the rows has to keep to them itself.
std::vector<TableDef> BillTables() {
    // Further indexes start with the column searched by and end with the values read: {"g_sn",
    // "j_sn", "jh_sl", "jh_dj", "jh_zje"} lets SQLite answer a query on those columns for one g_sn
    // from the index alone, so reordering or dropping a column can cost that. Where u_sn is named
    // last, in jxc_lsxsd and jxc_xsthd, its plain index is left out; the index on u_sn and the
    // date still serves a search by u_sn. Tables without further indexes, such as jxc_shdj, still
    // get the plain ones. An insert that omits a "bit" column such as j_qk stores 0.
    return {
        // Purchase receipt header.
        TableDef{"jxc_jhd",
                 {
                     {"j_sn", "varchar (16)"},
                     {"ghs_sn", "varchar (8)"},
                     {"ck_sn", "varchar (8)"},
                     {"j_jhrq", "varchar (16)"},
                     {"j_yfje", "money"},
                     {"j_sfje", "money"},
                     {"u_sn", "varchar (8)"},
                     {"j_note", "varchar (200)"},
                     {"a_name", "varchar (32)"},
                     {"j_sn2", "varchar (16)"},
                     {"j_yhje", "money"},
                     {"j_th", "int"},
                     {"j_qk", "bit not null"},
                     {"j_dhdid", "varchar (16)"},
                     {"j_dhbz", "int"},
                 },
                 {},
                 true,
                 {{"j_jhrq", "j_sn"}, {"ghs_sn", "j_jhrq", "j_yfje", "j_sfje", "j_yhje"}}},

        // Purchase receipt line.
        TableDef{
            "jxc_jhsp",
            {
                {"j_sn", "varchar (16)"},
                {"jh_dj", "money"},
                {"jh_sl", "money"},
                {"jh_zje", "money"},
                {"g_sn", "varchar (32)"},
                {"a_name", "varchar (32)"},
            },
            {},
            true,
            {{"g_sn", "j_sn", "jh_sl", "jh_dj", "jh_zje"}, {"j_sn", "g_sn", "jh_sl", "jh_zje"}}},

        // Purchase return header; amounts stored negative.
        TableDef{"jxc_thd",
                 {
                     {"gl_djh", "varchar (16)"},
                     {"ghs_sn", "varchar (8)"},
                     {"ck_sn", "varchar (8)"},
                     {"th_thrq", "varchar (16)"},
                     {"th_yfje", "money"},
                     {"th_sfje", "money"},
                     {"u_sn", "varchar (8)"},
                     {"th_note", "varchar (200)"},
                     {"a_name", "varchar (32)"},
                     {"th_qk", "bit not null"},
                 },
                 {},
                 true,
                 {{"th_thrq", "gl_djh"}, {"ghs_sn", "th_thrq", "th_yfje", "th_sfje"}}},

        // Purchase return line.
        TableDef{"jxc_thsp",
                 {
                     {"gl_djh", "varchar (16)"},
                     {"g_sn", "varchar (32)"},
                     {"th_dj", "money"},
                     {"th_sl", "money"},
                     {"th_zje", "money"},
                     {"a_name", "varchar (32)"},
                 },
                 {},
                 true,
                 {{"g_sn", "gl_djh", "th_sl", "th_dj", "th_zje"},
                  {"gl_djh", "g_sn", "th_sl", "th_zje"}}},

        // Pending (unapproved) purchase or sales bill header.
        TableDef{"jxc_shdj",
                 {
                     {"gl_djh", "varchar (16)"},
                     {"ghs_sn", "varchar (8)"},
                     {"ck_sn", "varchar (8)"},
                     {"sh_rq", "varchar (16)"},
                     {"sh_yfje", "money"},
                     {"sh_sfje", "money"},
                     {"sh_yhje", "money"},
                     {"u_sn", "varchar (8)"},
                     {"sh_note", "varchar (200)"},
                     {"a_name", "varchar (32)"},
                     {"gl_djh2", "varchar (16)"},
                     {"sh_th", "int"},
                     {"sh_flag", "varchar (8)"},
                     {"sh_djzt", "int"},
                     {"sh_kmmc", "varchar (32)"},
                 },
                 {}},

        // Line of a pending bill.
        TableDef{"jxc_shsp",
                 {
                     {"gl_djh", "varchar (16)"},
                     {"g_sn", "varchar (32)"},
                     {"sh_dj", "money"},
                     {"sh_sl", "money"},
                     {"sh_zje", "money"},
                     {"sh_dzl", "money"},
                     {"sh_zhje", "money"},
                     {"a_name", "varchar (32)"},
                 },
                 {}},

        // Sales bill header.
        TableDef{"jxc_lsxsd",
                 {
                     {"gl_djh", "varchar (16)"},
                     {"kh_sn", "varchar (8)"},
                     {"ck_sn", "varchar (8)"},
                     {"ls_xsrq", "varchar (16)"},
                     {"ls_yfje", "money"},
                     {"ls_sfje", "money"},
                     {"u_sn", "varchar (8)"},
                     {"ls_note", "varchar (200)"},
                     {"a_name", "varchar (32)"},
                     {"gl_djh2", "varchar (16)"},
                     {"ls_yhje", "money"},
                     {"ls_th", "int"},
                     {"ls_qk", "bit not null"},
                     {"ls_fdmc", "varchar (50)"},
                     {"ls_hy", "varchar (50)"},
                     {"ls_ckrq", "varchar (16)"},
                     {"ls_dhbz", "int"},
                 },
                 {},
                 true,
                 // Bills of a period with their amounts (the salesman statistics' footers);
                 // one salesman's bills of a period.
                 {{"ls_xsrq", "gl_djh", "ls_yfje", "ls_yhje", "ls_sfje"},
                  {"kh_sn", "ls_xsrq", "ls_yfje", "ls_sfje", "ls_yhje"},
                  {"u_sn", "ls_xsrq"}},
                 {"u_sn"}},

        // Sales line.
        TableDef{"jxc_lsxssp",
                 {
                     {"gl_djh", "varchar (16)"},
                     {"g_sn", "varchar (32)"},
                     {"ls_dj", "money"},
                     {"ls_sl", "money"},
                     {"ls_zje", "money"},
                     {"a_name", "varchar (32)"},
                     {"ls_dzl", "money"},
                     {"ls_zhje", "money"},
                     {"ls_dhdj", "money"},
                     {"ls_dhbz", "int"},
                     {"ghs_sn", "varchar (8)"},
                     {"gl_djh2", "varchar (16)"},
                 },
                 {},
                 true,
                 {{"g_sn", "gl_djh", "ls_sl", "ls_dj", "ls_zje"},
                  {"gl_djh", "g_sn", "ls_sl", "ls_zje"}}},

        // Parked sales lines: the sales line columns plus the origin flag
        // ("XS" sales window, "POS" retail counter).
        TableDef{"jxc_lsxssptemp",
                 {
                     {"gl_djh", "varchar (16)"},
                     {"g_sn", "varchar (32)"},
                     {"ls_dj", "money"},
                     {"ls_sl", "money"},
                     {"ls_zje", "money"},
                     {"a_name", "varchar (32)"},
                     {"ls_dzl", "money"},
                     {"ls_zhje", "money"},
                     {"ls_dhdj", "money"},
                     {"ls_dhbz", "int"},
                     {"ls_flag", "varchar (8)"},
                     {"ghs_sn", "varchar (8)"},
                     {"gl_djh2", "varchar (16)"},
                 },
                 {}},

        // Customer return header; amounts stored negative.
        TableDef{"jxc_xsthd",
                 {
                     {"gl_djh", "varchar (16)"},
                     {"kh_sn", "varchar (8)"},
                     {"ck_sn", "varchar (8)"},
                     {"th_xsrq", "varchar (16)"},
                     {"th_yfje", "money"},
                     {"th_sfje", "money"},
                     {"u_sn", "varchar (8)"},
                     {"th_note", "varchar (200)"},
                     {"a_name", "varchar (32)"},
                     {"th_qk", "bit not null"},
                     {"th_fdmc", "varchar (50)"},
                 },
                 {},
                 true,
                 {{"th_xsrq", "gl_djh", "th_yfje", "th_sfje"},
                  {"kh_sn", "th_xsrq", "th_yfje", "th_sfje"},
                  {"u_sn", "th_xsrq"}},
                 {"u_sn"}},

        // Customer return line; its operator column is 20 characters wide.
        TableDef{"jxc_xsthsp",
                 {
                     {"gl_djh", "varchar (16)"},
                     {"g_sn", "varchar (32)"},
                     {"th_dj", "money"},
                     {"th_sl", "money"},
                     {"th_zje", "money"},
                     {"a_name", "varchar (20)"},
                     {"th_dzl", "money"},
                     {"th_zhje", "money"},
                 },
                 {},
                 true,
                 {{"g_sn", "gl_djh", "th_sl", "th_dj", "th_zje"},
                  {"gl_djh", "g_sn", "th_sl", "th_zje"}}},
    };
}

}  // namespace jxc::schema
