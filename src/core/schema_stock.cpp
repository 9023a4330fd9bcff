// Stock bills that move goods without a partner: transfers, losses, overflows,
// splits, bundles and stocktaking, plus the purchase/return reference list and
// the preview scratch table. None of these tables has default rows.

#include "schema_def.h"

namespace jxc::schema {

// Bills and their lines are tied together by gl_djh, varchar (16) in each table that has it; no
// foreign key is declared, so code that deletes or renumbers a bill must treat header and lines
// together. No movement table has a direction column: the direction follows from the table, and
// for transfers from ck_out and ck_in. Splitting 1 carton into 12 bottles gives a header with
// cf_sl 1, leaving stock, and a component line with cf_sl 12, entering it. A bundle works the
// other way round. As header and line share the name cf_sl, or kb_sl for bundles, a query joining
// them must qualify it.
std::vector<TableDef> StockBillTables()
{
    // Where the warehouse is stored differs by bill. Transfer, loss and overflow lines have none
    // and need their header to find it, while split and bundle component lines carry their own
    // ck_sn, which may differ from the header's. Stocktaking rows have no header table and repeat
    // number, warehouse and date on each item. Seven tables end with an extra column list starting
    // with g_sn; its names must follow any column rename, and the true before it is needed because
    // positional initialisers cannot skip a member. Dates are text: a 19-character date and time
    // fits db_dbrq, varchar (20), but not the varchar (16) dates of the other bills.
    return {
        // Stock transfer header.
        TableDef{"jxc_kcdbd",
                 {
                     {"gl_djh", "varchar (16)"},
                     {"ck_out", "varchar (8)"},
                     {"ck_in", "varchar (8)"},
                     {"db_dbrq", "varchar (20)"},
                     {"u_sn", "varchar (8)"},
                     {"db_note", "varchar (200)"},
                     {"a_name", "varchar (32)"},
                 },
                 {}},
        // Stock transfer line.
        TableDef{"jxc_dbsp",
                 {
                     {"gl_djh", "varchar (16)"},
                     {"g_sn", "varchar (32)"},
                     {"db_sl", "money"},
                     {"a_name", "varchar (32)"},
                 },
                 {},
                 true,
                 {{"g_sn", "gl_djh", "db_sl"}}},
        // Loss header.
        TableDef{"jxc_bsd",
                 {
                     {"gl_djh", "varchar (16)"},
                     {"ck_sn", "varchar (8)"},
                     {"bs_bsrq", "varchar (16)"},
                     {"u_sn", "varchar (8)"},
                     {"bs_note", "varchar (200)"},
                     {"a_name", "varchar (32)"},
                 },
                 {}},
        // Overflow header.
        TableDef{"jxc_byd",
                 {
                     {"gl_djh", "varchar (16)"},
                     {"ck_sn", "varchar (8)"},
                     {"by_byrq", "varchar (16)"},
                     {"u_sn", "varchar (8)"},
                     {"by_note", "varchar (200)"},
                     {"a_name", "varchar (32)"},
                 },
                 {}},
        // Loss line; the unit price is the item's preset purchase price.
        TableDef{"jxc_bssp",
                 {
                     {"gl_djh", "varchar (16)"},
                     {"g_sn", "varchar (32)"},
                     {"bs_sl", "money"},
                     {"bs_dj", "money"},
                     {"bs_zje", "money"},
                     {"bs_note", "varchar (200)"},
                     {"a_name", "varchar (32)"},
                 },
                 {},
                 true,
                 {{"g_sn", "gl_djh", "bs_sl"}}},
        // Overflow line.
        TableDef{"jxc_bysp",
                 {
                     {"gl_djh", "varchar (16)"},
                     {"g_sn", "varchar (32)"},
                     {"by_sl", "money"},
                     {"by_dj", "money"},
                     {"by_zje", "money"},
                     {"by_note", "varchar (200)"},
                     {"a_name", "varchar (32)"},
                 },
                 {},
                 true,
                 {{"g_sn", "gl_djh", "by_sl"}}},
        // Split header: one item taken out of stock and split into components.
        TableDef{"jxc_cfd",
                 {
                     {"gl_djh", "varchar (16)"},
                     {"ck_sn", "varchar (8)"},
                     {"cf_cfrq", "varchar (16)"},
                     {"g_sn", "varchar (32)"},
                     {"cf_cbj", "money"},
                     {"cf_sl", "money"},
                     {"u_sn", "varchar (8)"},
                     {"a_name", "varchar (32)"},
                     {"cf_note", "varchar (128)"},
                 },
                 {},
                 true,
                 {{"g_sn", "cf_cfrq"}}},
        // Split component line (goods put into stock).
        TableDef{"jxc_cfsp",
                 {
                     {"gl_djh", "varchar (16)"},
                     {"g_sn", "varchar (32)"},
                     {"cf_dj", "money"},
                     {"cf_sl", "money"},
                     {"cf_zje", "money"},
                     {"ck_sn", "varchar (8)"},
                     {"a_name", "varchar (32)"},
                 },
                 {},
                 true,
                 {{"g_sn", "gl_djh", "cf_sl", "cf_dj", "cf_zje", "ck_sn"}}},
        // Bundle header: components combined into one item.
        TableDef{"jxc_kbd",
                 {
                     {"gl_djh", "varchar (16)"},
                     {"ck_sn", "varchar (8)"},
                     {"kb_kbrq", "varchar (16)"},
                     {"g_sn", "varchar (32)"},
                     {"kb_cbj", "money"},
                     {"kb_sl", "money"},
                     {"u_sn", "varchar (8)"},
                     {"a_name", "varchar (32)"},
                     {"kb_note", "varchar (128)"},
                 },
                 {},
                 true,
                 {{"g_sn", "kb_kbrq"}}},
        // Bundle component line (goods taken out of stock).
        TableDef{"jxc_kbsp",
                 {
                     {"gl_djh", "varchar (16)"},
                     {"g_sn", "varchar (32)"},
                     {"kb_dj", "money"},
                     {"kb_sl", "money"},
                     {"kb_zje", "money"},
                     {"ck_sn", "varchar (8)"},
                     {"a_name", "varchar (32)"},
                 },
                 {},
                 true,
                 {{"g_sn", "gl_djh", "kb_sl", "kb_dj", "kb_zje", "ck_sn"}}},
        // Scratch rows of the split/bundle and loss/overflow previews.
        TableDef{"jxc_cfsptmp",
                 {
                     {"g_sn", "varchar (32)"},
                     {"g_name", "varchar (64)"},
                     {"tmp_cksl", "money"},
                     {"tmp_ckje", "money"},
                     {"tmp_rksl", "money"},
                     {"tmp_rkje", "money"},
                     {"tmp_currkc", "money"},
                     {"tmp_kc", "money"},
                 },
                 {}},
        // One counted item of a stocktaking sheet.
        TableDef{"jxc_kcpd",
                 {
                     {"gl_djh", "varchar (16)"},
                     {"g_sn", "varchar (32)"},
                     {"pd_sl", "money"},
                     {"ck_sn", "varchar (8)"},
                     {"pd_rq", "varchar (16)"},
                     {"kc_sl", "money"},
                     {"pd_status", "bit not null"},
                     {"pd_note", "varchar (200)"},
                     {"a_name", "varchar (32)"},
                 },
                 {}},
        // Scratch rows of the stocktaking wizard, one per open sheet.
        TableDef{"jxc_kcpdtemp",
                 {
                     {"gl_djh", "varchar (16)"},
                     {"pd_sl", "money"},
                     {"sp_sl", "money"},
                     {"ck_name", "varchar (32)"},
                     {"pd_rq", "varchar (16)"},
                     {"pd_status", "bit not null"},
                     {"a_name", "varchar (32)"},
                 },
                 {}},
        // Reference list of goods to buy ("j") or return to suppliers ("t").
        TableDef{"jxc_ckjth",
                 {
                     {"g_sn", "varchar (32)"},
                     {"jt_sl", "money"},
                     {"ghs_name", "varchar (128)"},
                     {"jt_flag", "varchar (1)"},
                     {"jt_rq", "varchar (16)"},
                 },
                 {}},
    };
}

}  // namespace jxc::schema
