// Finance and relations: expenses and income, fixed assets, quotations,
// contracts, contact records, goods lent and reminders; the retail counter with
// its settings and shift handover; members, points and redemptions.

#include "schema_def.h"

namespace jxc::schema {

std::vector<TableDef> FinanceRetailTables() {
    return {
        // Expense and other-income entries; stock bills also post their cost
        // differences here. Expenses are negative, income positive.
        TableDef{"jxc_yyfy",
                 {
                     {"fy_rq", "varchar (16)"},
                     {"fy_lx", "varchar (64)"},
                     {"fy_je", "money"},
                     {"u_sn", "varchar (8)"},
                     {"fy_note", "varchar (64)"},
                     {"a_name", "varchar (32)"},
                     {"fy_sc", "varchar (16)"},
                 },
                 {}},

        // Expense and income types (fy_fx 0 expense, 1 income).
        TableDef{"jxc_fylx",
                 {
                     {"fy_lx", "varchar (64)"},
                     {"fy_fx", "int"},
                     {"fy_note", "varchar (200)"},
                 },
                 {}},

        // Fixed assets: opening amount and running total, one row.
        TableDef{"jxc_gdzc",
                 {
                     {"zc_qcje", "money"},
                     {"zc_ljje", "money"},
                 },
                 {
                     Row{{"zc_qcje", 0.0}, {"zc_ljje", 0.0}},
                 }},

        // Fixed-asset movements; decreases are negative.
        TableDef{"jxc_zcmx",
                 {
                     {"zc_rq", "varchar (16)"},
                     {"zc_je", "money"},
                     {"zc_lx", "varchar (32)"},
                     {"zc_note", "varchar (200)"},
                     {"u_name", "varchar (32)"},
                     {"a_name", "varchar (32)"},
                 },
                 {}},

        // Quotations received from suppliers.
        TableDef{"jxc_ghsbj",
                 {
                     {"g_sn", "varchar (32)"},
                     {"gb_bj", "money"},
                     {"ghs_sn", "varchar (8)"},
                     {"gb_bjrq", "varchar (16)"},
                     {"u_sn", "varchar (8)"},
                     {"a_name", "varchar (32)"},
                     {"gb_note", "varchar (200)"},
                 },
                 {}},

        // Quotations given to customers.
        TableDef{"jxc_khbj",
                 {
                     {"g_sn", "varchar (32)"},
                     {"kb_bj", "money"},
                     {"kh_sn", "varchar (8)"},
                     {"kb_bjrq", "varchar (16)"},
                     {"u_sn", "varchar (8)"},
                     {"a_name", "varchar (32)"},
                     {"kb_note", "varchar (200)"},
                 },
                 {}},

        // Contracts with suppliers.
        TableDef{"jxc_htgl",
                 {
                     {"ht_sn", "varchar (8)"},
                     {"ht_rq", "varchar (16)"},
                     {"ht_name", "varchar (64)"},
                     {"ht_path", "varchar (128)"},
                     {"ht_jm", "varchar (32)"},
                     {"u_sn", "varchar (8)"},
                     {"ghs_sn", "varchar (8)"},
                 },
                 {}},

        // Contracts with customers.
        TableDef{"jxc_khhtgl",
                 {
                     {"ht_sn", "varchar (8)"},
                     {"ht_rq", "varchar (16)"},
                     {"ht_name", "varchar (64)"},
                     {"ht_path", "varchar (128)"},
                     {"ht_jm", "varchar (32)"},
                     {"u_sn", "varchar (8)"},
                     {"kh_sn", "varchar (8)"},
                 },
                 {}},

        // Contact records with suppliers.
        TableDef{"jxc_ghslx",
                 {
                     {"lx_rq", "varchar (16)"},
                     {"lx_note", "text"},
                     {"u_sn", "varchar (8)"},
                     {"ghs_sn", "varchar (8)"},
                 },
                 {}},

        // Contact records with customers.
        TableDef{"jxc_khlx",
                 {
                     {"lx_rq", "varchar (16)"},
                     {"lx_note", "text"},
                     {"u_sn", "varchar (8)"},
                     {"kh_sn", "varchar (8)"},
                 },
                 {}},

        // Goods lent to customers ("j") and given back ("h").
        TableDef{"jxc_jhgl",
                 {
                     {"kh_sn", "varchar (8)"},
                     {"jh_rq", "varchar (16)"},
                     {"gl_djh", "varchar (16)"},
                     {"g_sn", "varchar (32)"},
                     {"jh_dj", "money"},
                     {"jh_sl", "money"},
                     {"ck_sn", "varchar (8)"},
                     {"u_sn", "varchar (8)"},
                     {"a_name", "varchar (32)"},
                     {"jh_note", "varchar (200)"},
                     {"jh_flag", "varchar (2)"},
                 },
                 {},
                 true,
                 // The lending lists read a period of lend rows (or of give-backs).
                 {{"jh_flag", "jh_rq"}}},

        // Goods reminders.
        TableDef{"jxc_tx",
                 {
                     {"tx_dx", "varchar (8)"},
                     {"tx_fs", "int"},
                     {"tx_sj", "varchar (64)"},
                     {"tx_note", "text"},
                     {"tx_tjsj", "varchar (16)"},
                     {"a_name", "varchar (32)"},
                     {"tx_lb", "int"},
                     {"g_sn", "varchar (32)"},
                 },
                 {},
                 true,
                 // The reminder lists read the reminders added in a period.
                 {{"tx_tjsj"}}},

        // Counter sales (header); each is also a sales bill under the same number.
        TableDef{"jxc_posxsd",
                 {
                     {"gl_djh", "varchar (16)"},   {"hy_sn", "varchar (8)"},
                     {"pos_xsrq", "varchar (32)"}, {"kh_sn", "varchar (8)"},
                     {"ck_sn", "varchar (8)"},     {"pos_yfje", "money"},
                     {"pos_sfje", "money"},        {"pos_mlje", "money"},
                     {"a_name", "varchar (32)"},   {"u_sn", "varchar (8)"},
                     {"pos_note", "text"},         {"pos_zffs", "int"},
                     {"pos_xj", "money"},          {"pos_czk", "money"},
                     {"pos_yhk", "money"},         {"pos_djq", "money"},
                     {"pos_rjid", "varchar (50)"}, {"pos_bcjf", "money"},
                     {"pos_jfye", "money"},        {"pos_zlje", "money"},
                     {"pos_zjf", "money"},
                 },
                 {}},

        // Counter sale lines.
        TableDef{"jxc_posxssp",
                 {
                     {"gl_djh", "varchar (16)"},
                     {"g_sn", "varchar (32)"},
                     {"pos_dj", "money"},
                     {"pos_sl", "money"},
                     {"pos_zje", "money"},
                     {"a_name", "varchar (32)"},
                     {"pos_dzl", "money"},
                     {"pos_zhje", "money"},
                 },
                 {}},

        // Counter returns (header). Nothing writes it; it exists so that the
        // period deletion of the data clearing finds it. Only the bill number and
        // the date-time column, as in the counter sale header.
        TableDef{"jxc_posthd",
                 {
                     {"gl_djh", "varchar (16)"},
                     {"pos_xsrq", "varchar (32)"},
                 },
                 {}},

        // Counter return lines, keyed by bill number like the sale lines; kept
        // for the same reason as the header.
        TableDef{"jxc_posthsp",
                 {
                     {"gl_djh", "varchar (16)"},
                 },
                 {}},

        // Function keys of the retail counter (name, virtual-key code).
        TableDef{"jxc_gnb",
                 {
                     {"gn_name", "varchar (32)"},
                     {"gn_jz", "int"},
                 },
                 {
                     Row{{"gn_name", QStringLiteral("F5付款")}, {"gn_jz", 116}},
                     Row{{"gn_name", QStringLiteral("F2会员")}, {"gn_jz", 113}},
                     Row{{"gn_name", QStringLiteral("F7修改单价")}, {"gn_jz", 118}},
                     Row{{"gn_name", QStringLiteral("付款")}, {"gn_jz", 114}},
                     Row{{"gn_name", QStringLiteral("数量")}, {"gn_jz", 191}},
                     Row{{"gn_name", QStringLiteral("钱箱")}, {"gn_jz", 117}},
                     Row{{"gn_name", QStringLiteral("挂单")}, {"gn_jz", 119}},
                     Row{{"gn_name", QStringLiteral("解挂")}, {"gn_jz", 120}},
                     Row{{"gn_name", QStringLiteral("删除")}, {"gn_jz", 46}},
                     Row{{"gn_name", QStringLiteral("全清")}, {"gn_jz", 34}},
                     Row{{"gn_name", QStringLiteral("已选商品数量")}, {"gn_jz", 115}},
                     Row{{"gn_name", QStringLiteral("锁机")}, {"gn_jz", 121}},
                 }},

        // Receipt settings, one row written whole by the receipt settings window.
        TableDef{"jxc_posprint",
                 {
                     {"pp_zjdy", "bit"},
                     {"pp_dkqx", "bit"},
                     {"pp_zdqz", "bit"},
                     {"pp_dyfs", "int"},
                     {"pp_dyj", "int"},
                     {"pp_bt1", "varchar (64)"},
                     {"pp_bt2", "varchar (64)"},
                     {"pp_jz1", "varchar (64)"},
                     {"pp_jz2", "varchar (64)"},
                     {"pp_xfjf", "bit"},
                     {"pp_fkfs", "bit"},
                     {"pp_jedx", "bit"},
                     {"pp_bzxx", "bit"},
                 },
                 {}},

        // Font size of the counter's goods grid, one row.
        TableDef{"jxc_posfont",
                 {
                     {"font_size", "varchar (32)"},
                 },
                 {
                     Row{{"font_size", QStringLiteral("14")}},
                 }},

        // Shift handovers.
        TableDef{"jxc_jbgl",
                 {
                     {"jb_time", "varchar (32)"},
                     {"jb_curruser", "varchar (32)"},
                     {"jb_nextuser", "varchar (32)"},
                     {"jb_jjzje", "money"},
                     {"jb_bbskzje", "money"},
                     {"jb_sjyyk", "money"},
                     {"jb_xfyyk", "money"},
                     {"jb_note", "varchar (200)"},
                     // Where each source of the shift figures stood at the handover: the
                     // highest row id of jxc_jhd, jxc_thd, jxc_lsxsd, jxc_xsthd, jxc_xjyh
                     // (its deleted rows included) and jxc_xjyhsc. The next shift of the
                     // operator counts the rows above them.
                     {"jb_jhdid", "int"},
                     {"jb_thdid", "int"},
                     {"jb_lsxsdid", "int"},
                     {"jb_xsthdid", "int"},
                     {"jb_xjyhid", "int"},
                     {"jb_xjyhscid", "int"},
                 },
                 {}},

        // Member classes with their discount factor.
        TableDef{"jxc_hyfl",
                 {
                     {"hl_sn", "varchar (8)"},
                     {"hl_name", "varchar (32)"},
                     {"hl_zk", "money"},
                 },
                 {}},

        // Members.
        TableDef{"jxc_hyxx",
                 {
                     {"hy_sn", "varchar (8) not null"},
                     {"hy_bh", "varchar (16)"},
                     {"hy_name", "varchar (32)"},
                     {"hy_status", "bit not null"},
                     {"hl_zk", "money"},
                     {"hl_name", "varchar (32)"},
                     {"hy_jf", "money"},
                     {"hy_tele", "varchar (50)"},
                     {"hy_jrrq", "varchar (16)"},
                     {"hy_dqrq", "varchar (16)"},
                     {"hy_sj", "bit not null"},
                     {"hy_qx", "bit not null"},
                     {"hy_note", "text"},
                     {"hy_zje", "money"},
                     {"hy_ye", "money"},
                     {"hy_cs", "int"},
                     {"hy_zhje", "money"},
                     {"hy_cg", "bit not null"},
                     {"hy_sr", "varchar (16)"},
                     {"hy_mm", "varchar (16)"},
                 },
                 {},
                 true,
                 {{"hy_bh"}, {"hy_name"}}},

        // Member levels; created with the schema, not used by any window.
        TableDef{"jxc_hyjbxx",
                 {
                     {"hj_sn", "varchar (8)"},
                     {"hj_jbid", "varchar (16)"},
                     {"hj_jbmc", "varchar (32)"},
                     {"hj_zkl", "money"},
                     {"hj_jfxx", "money"},
                     {"hj_jfsx", "money"},
                 },
                 {}},

        // Points rule, one row written whole by the points window; no row means
        // the counter earns no points.
        TableDef{"jxc_jfsz",
                 {
                     {"jf_ksje", "money"},
                     {"jf_mfje", "money"},
                     {"jf_yelj", "bit not null"},
                 },
                 {}},

        // Redemptions of member points.
        TableDef{"jxc_jfdh",
                 {
                     {"hy_sn", "varchar (8)"},
                     {"jf_xfjf", "money"},
                     {"jf_rq", "varchar (16)"},
                     {"a_name", "varchar (50)"},
                     {"jf_note", "text"},
                 },
                 {}},
    };
}

}  // namespace jxc::schema
