// Tables written by postings besides the bills themselves: movement rows,
// the goods movement journal, daily figures, the monthly stock settlement,
// stock rows per warehouse, the money journal with its accounts, and the
// payment and collection rows with their allocations and methods.

#include "schema_def.h"

namespace jxc::schema {

std::vector<TableDef> PostingTables() {
    return {
        // One denormalised movement row per posted bill line, read by statistics.
        TableDef{"jxc_goodslist",
                 {
                     {"gl_flag", "varchar (8)"},
                     {"gl_djh", "varchar (16)"},
                     {"gl_kdrq", "varchar (16)"},
                     {"g_sn", "varchar (32)"},
                     {"g_name", "varchar (64)"},
                     {"g_jm", "varchar (32)"},
                     {"dw_name", "varchar (16)"},
                     {"gl_dj", "money"},
                     {"gl_sl", "money"},
                     {"gl_zje", "money"},
                     {"gl_lr", "money"},
                     {"u_name", "varchar (32)"},
                     {"a_name", "varchar (32)"},
                     {"ck_sn", "varchar (8)"},
                     {"ck_name", "varchar (64)"},
                     {"ghs_sn", "varchar (8)"},
                     {"ghs_name", "varchar (64)"},
                     {"gg_name", "varchar (64)"},
                     {"color_name", "varchar (8)"},
                     {"gl_sysl", "money"},
                     {"gl_fdmc", "varchar (64)"},
                     {"gl_dqkc", "money"},
                 },
                 {},
                 true,
                 // The account windows read a partner's or a goods item's rows by period,
                 // sales statistics sum them goods by goods; statistics and
                 // statements group one kind's rows over a period; the salesman's bill
                 // lists sum each bill's profit.
                 {{"ghs_sn", "gl_kdrq"},
                  {"g_sn", "gl_kdrq", "gl_flag", "gl_sl", "gl_zje", "gl_lr"},
                  {"gl_flag", "gl_kdrq", "g_sn", "ck_sn", "gl_sl", "gl_zje", "gl_lr"},
                  {"gl_djh", "gl_lr"}},
                 // Every posted line writes a row here: the partner, goods and bill number
                 // are read through the indexes above, which lead with them.
                 {"ghs_sn", "g_sn", "gl_djh"}},
        // Goods movement journal: quantity in the column of its kind.
        TableDef{"jxc_tempspbd",
                 {
                     {"t_rq", "varchar (16)"},
                     {"g_sn", "varchar (32)"},
                     {"g_name", "varchar (64)"},
                     {"t_cg", "money"},
                     {"t_ct", "money"},
                     {"t_cj", "money"},
                     {"t_xs", "money"},
                     {"t_xt", "money"},
                     {"t_xj", "money"},
                     {"a_name", "varchar (32)"},
                 },
                 {}},
        // Business figures of one day.
        TableDef{"jxc_tempyyfx",
                 {
                     {"yy_rq", "varchar (16)"},
                     {"yy_cgsl", "money"},
                     {"yy_cgje", "money"},
                     {"yy_xssl", "money"},
                     {"yy_xsje", "money"},
                     {"yy_xscb", "money"},
                     {"yy_xslr", "money"},
                     {"a_name", "varchar (32)"},
                 },
                 {}},
        // Monthly stock settlement per warehouse.
        TableDef{"jxc_kcjs",
                 {
                     {"js_rq", "varchar (16)"},
                     {"js_sl", "money"},
                     {"js_zje", "money"},
                     {"js_xssl", "money"},
                     {"js_xsje", "money"},
                     {"js_cgsl", "money"},
                     {"js_cgje", "money"},
                     {"js_xslr", "money"},
                     {"js_xscb", "money"},
                     {"ck_sn", "varchar (8)"},
                     // The stock at the start of the month (version 19).
                     {"js_qcsl", "money"},
                     {"js_qczje", "money"},
                 },
                 {},
                 true,
                 // A posting moves the later months of its warehouse, and a new month row
                 // starts from the warehouse's nearest later one: by warehouse, then month.
                 {{"ck_sn", "js_rq"}},
                 {"ck_sn"}},
        // Stock of one goods item in one warehouse.
        TableDef{"jxc_kcsp",
                 {
                     {"kc_sl", "money"},
                     {"kc_cbj", "money"},
                     {"kc_xssl", "money"},
                     {"g_sn", "varchar (32)"},
                     {"ck_sn", "varchar (8)"},
                 },
                 {},
                 true,
                 // Postings find the stock row by warehouse and goods together.
                 {{"ck_sn", "g_sn"}}},
        // Money journal: one row per movement on a cash or bank account.
        TableDef{"jxc_xjyh",
                 {
                     {"xj_rq", "varchar (16)"},
                     {"gl_djh", "varchar (16)"},
                     {"xj_dlx", "varchar (32)"},
                     {"xj_je", "money"},
                     {"u_name", "varchar (32)"},
                     {"ghs_name", "varchar (128)"},
                     {"ghs_sn", "varchar (8)"},
                     {"ck_name", "varchar (64)"},
                     {"xj_kmmc", "varchar (64)"},
                     {"xj_note", "varchar (200)"},
                     {"a_name", "varchar (32)"},
                 },
                 {},
                 true,
                 // The cash and bank window reads one account's journal over a period; the
                 // balance sheet sums an account's amounts up to or after a day.
                 {{"xj_kmmc", "xj_rq"}, {"xj_kmmc", "xj_rq", "xj_je"}}},
        // Money journal rows taken out by a bill's deletion: the row as it stood (xj_id its
        // id in jxc_xjyh), the operator who deleted it and when. The shift handover counts the
        // money a row moved in its own operator's shift and the money its deletion moved in
        // the deleting operator's shift.
        TableDef{"jxc_xjyhsc",
                 {
                     {"xj_id", "int"},
                     {"xj_rq", "varchar (16)"},
                     {"gl_djh", "varchar (16)"},
                     {"xj_dlx", "varchar (32)"},
                     {"xj_je", "money"},
                     {"xj_kmmc", "varchar (64)"},
                     {"a_name", "varchar (32)"},
                     {"sc_name", "varchar (32)"},
                     {"sc_time", "varchar (32)"},
                 },
                 {},
                 true,
                 {{"sc_name"}, {"xj_id"}}},
        // Cash and bank accounts; the type texts end in one space.
        TableDef{"jxc_yhzh",
                 {
                     {"yh_sn", "varchar (8)"},
                     {"yh_type", "varchar (32)"},
                     {"yh_name", "varchar (32)"},
                     {"yh_zje", "money"},
                     {"yh_note", "varchar (128)"},
                 },
                 {
                     Row{{"yh_sn", QStringLiteral("100001")},
                         {"yh_type", QStringLiteral("现金 ")},
                         {"yh_name", QStringLiteral("现金")},
                         {"yh_zje", 0}},
                     Row{{"yh_sn", QStringLiteral("100002")},
                         {"yh_type", QStringLiteral("全部银行合计 ")},
                         {"yh_name", QStringLiteral("工行帐号")},
                         {"yh_zje", 0}},
                     Row{{"yh_sn", QStringLiteral("100003")},
                         {"yh_type", QStringLiteral("全部银行合计 ")},
                         {"yh_name", QStringLiteral("建行帐号")},
                         {"yh_zje", 0}},
                 },
                 true,
                 // Postings move an account's balance by its name.
                 {{"yh_name"}}},
        // Supplier payment rows.
        TableDef{"jxc_ghsfk",
                 {
                     {"gf_sn", "varchar (16)"},
                     {"gf_fkrq", "varchar (32)"},
                     {"gf_fkfs", "varchar (32)"},
                     {"gf_fkje", "money"},
                     {"gf_note", "varchar (200)"},
                     {"gl_djh", "varchar (16)"},
                     {"gf_je", "money"},
                     {"u_sn", "varchar (8)"},
                     {"a_name", "varchar (32)"},
                     {"ghs_sn", "varchar (8)"},
                 },
                 {},
                 true,
                 // A supplier's payments by date, and the account summary's sums.
                 {{"ghs_sn", "gf_fkrq", "gf_fkje", "gf_je"}}},
        // Customer collection rows.
        TableDef{"jxc_khfk",
                 {
                     {"kf_sn", "varchar (16)"},
                     {"kf_fkrq", "varchar (32)"},
                     {"kf_fkfs", "varchar (32)"},
                     {"kf_fkje", "money"},
                     {"kf_note", "varchar (200)"},
                     {"gl_djh", "varchar (16)"},
                     {"kf_je", "money"},
                     {"kf_fdmc", "varchar (32)"},
                     {"u_sn", "varchar (8)"},
                     {"a_name", "varchar (32)"},
                     {"kh_sn", "varchar (8)"},
                 },
                 {},
                 true,
                 // A customer's collections by date, and the account summary's sums.
                 {{"kh_sn", "kf_fkrq", "kf_fkje", "kf_je"}}},
        // Allocation of part of a collection or payment to one bill: the money credited
        // (fk_je), the part of the bill written off with it (fk_yhje, since version 18) and
        // the reminder date the bill had before the collection set its own (fk_ckrq, since
        // version 22; NULL where the collection set none).
        TableDef{"jxc_fkmx",
                 {
                     {"fk_sn", "varchar (16)"},
                     {"gl_djh", "varchar (16)"},
                     {"fk_je", "money"},
                     {"fk_lx", "bit"},
                     {"fk_yhje", "money"},
                     {"fk_ckrq", "varchar (16)"},
                 },
                 {}},
        // Payment methods offered in the collection and payment windows.
        TableDef{
            "jxc_fkfs",
            {
                {"fk_sn", "varchar (8)"},
                {"fk_name", "varchar (32)"},
            },
            {
                Row{{"fk_sn", QStringLiteral("100001")}, {"fk_name", QStringLiteral("现金")}},
                Row{{"fk_sn", QStringLiteral("100002")}, {"fk_name", QStringLiteral("银行转帐")}},
            }},
    };
}

}  // namespace jxc::schema
