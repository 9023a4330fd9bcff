// Master data: goods and their classes and attributes, warehouses, suppliers
// and customers with their types and regions, employees with their diary, and
// the remark texts for bills.

#include "schema_def.h"

namespace jxc::schema {

// Builds the definitions of the master data tables as plain values and returns them; no statement
// runs here and no state is kept, so each call makes a fresh, equal list. The tables refer to each
// other only through matching column values, since a TableDef has no field for a foreign key. Some
// links go by number, as when the built-in goods item names supplier "100001", the default row of
// jxc_ghsxx, while others copy a name, such as gt_name and z_name in the partner tables. Changing
// a built-in number therefore means changing it in every row that refers to it.
std::vector<TableDef> MasterDataTables()
{
    // The braces fill TableDef by position: name, columns, rows, keyConstraint, indexes. A table
    // with an extra index must therefore spell out true first, as jxc_goods does before
    // {{"g_sptm"}}; the others stop after the rows and take the defaults. Names in a Row are plain
    // strings the compiler can't match against the columns, so a renamed column must be renamed in
    // its rows too. Default rows set each "bit not null" column explicitly, with 0 or 1, and give
    // money as 0.0. Item numbers are text, which keeps all eight zeros of "00000000"; as an
    // integer it would be just 0.
    return {
        // Goods class tree; the root node (cid 1) is built in.
        TableDef{"jxc_goodsclass",
                 {
                     {"gc_sn", "varchar (16)"},
                     {"gc_name", "varchar (64)"},
                     {"gc_jm", "varchar (32)"},
                     {"gc_pid", "int"},
                     {"gc_cid", "int"},
                 },
                 {
                     Row{{"gc_name", QStringLiteral("所有类别")}, {"gc_pid", 0}, {"gc_cid", 1}},
                 }},

        // Goods items; the built-in "00000000" item balances bill totals on discounts.
        TableDef{"jxc_goods",
                 {
                     {"g_sn", "varchar (32)"},
                     {"g_name", "varchar (64)"},
                     {"g_jm", "varchar (32)"},
                     {"g_jj", "money"},
                     {"g_sj", "money"},
                     {"g_zdkc", "int"},
                     {"g_tjsp", "bit not null"},
                     {"g_sccs", "varchar (64)"},
                     {"g_bz", "varchar (64)"},
                     {"g_kc", "money"},
                     {"g_scjj", "money"},
                     {"g_jzq", "varchar (64)"},
                     {"g_cbj", "money"},
                     {"g_cgpl", "int"},
                     {"g_xspl", "int"},
                     {"g_jy", "bit not null"},
                     {"bl", "int"},
                     {"g_sptm", "varchar (64)"},
                     {"g_pjjj", "money"},
                     {"gc_cid", "int"},
                     {"gc_sn", "varchar (16)"},
                     {"dw_name", "varchar (16)"},
                     {"gg_name", "varchar (64)"},
                     {"color_name", "varchar (8)"},
                     {"ghs_sn", "varchar (8)"},
                 },
                 {
                     Row{{"g_sn", QStringLiteral("00000000")},
                         {"g_name", QStringLiteral("优惠商品")},
                         {"g_jm", QStringLiteral("YHSP")},
                         {"g_jj", 0.0},
                         {"g_sj", 0.0},
                         {"g_zdkc", 0},
                         {"g_tjsp", 0},
                         {"g_bz", QStringLiteral("在销售或进货有优惠时,平衡商品总额!")},
                         {"g_kc", 0.0},
                         {"g_scjj", 0.0},
                         {"g_cbj", 0.0},
                         {"g_cgpl", 0},
                         {"g_xspl", 0},
                         {"g_jy", 1},
                         {"g_pjjj", 0.0},
                         {"ghs_sn", QStringLiteral("100001")},
                         {"gc_cid", 2}},
                 },
                 true,
                 // Barcode entry in the bill windows finds the goods item by its barcode.
                 {{"g_sptm"}}},

        // Named sale prices of a goods item.
        TableDef{"jxc_goodsprice",
                 {
                     {"gp_name", "varchar (32)"},
                     {"gp_price", "money"},
                     {"g_sn", "varchar (32)"},
                 },
                 {}},

        // Colours, units and models (规格型号) offered when goods are entered.
        TableDef{"jxc_color",
                 {
                     {"color_sn", "varchar (8)"},
                     {"color_name", "varchar (64)"},
                 },
                 {
                     Row{{"color_sn", QStringLiteral("100001")}, {"color_name", QStringLiteral("透明")}},
                     Row{{"color_sn", QStringLiteral("100002")}, {"color_name", QStringLiteral("绿")}},
                     Row{{"color_sn", QStringLiteral("100003")}, {"color_name", QStringLiteral("橙")}},
                     Row{{"color_sn", QStringLiteral("100004")}, {"color_name", QStringLiteral("白")}},
                 }},

        TableDef{"jxc_dw",
                 {
                     {"dw_sn", "varchar (8)"},
                     {"dw_name", "varchar (64)"},
                 },
                 {
                     Row{{"dw_sn", QStringLiteral("100001")}, {"dw_name", QStringLiteral("张")}},
                     Row{{"dw_sn", QStringLiteral("100002")}, {"dw_name", QStringLiteral("盒")}},
                     Row{{"dw_sn", QStringLiteral("100003")}, {"dw_name", QStringLiteral("袋")}},
                     Row{{"dw_sn", QStringLiteral("100004")}, {"dw_name", QStringLiteral("箱")}},
                     Row{{"dw_sn", QStringLiteral("100005")}, {"dw_name", QStringLiteral("瓶")}},
                 }},

        TableDef{"jxc_ggxh",
                 {
                     {"gg_sn", "varchar (8)"},
                     {"gg_name", "varchar (64)"},
                 },
                 {
                     Row{{"gg_sn", QStringLiteral("100001")}, {"gg_name", QStringLiteral("500ml")}},
                     Row{{"gg_sn", QStringLiteral("100002")}, {"gg_name", QStringLiteral("100ml")}},
                     Row{{"gg_sn", QStringLiteral("100003")}, {"gg_name", QStringLiteral("100g*24袋")}},
                 }},

        // Warehouses; "100001" is built in.
        TableDef{"jxc_ckxx",
                 {
                     {"ck_sn", "varchar (8)"},
                     {"ck_name", "varchar (64)"},
                     {"ck_jm", "varchar (32)"},
                     {"ck_fzr", "varchar (32)"},
                     {"ck_tele", "varchar (32)"},
                     {"ck_address", "varchar (64)"},
                     {"ck_note", "varchar (128)"},
                     {"ck_default", "bit"},
                     {"ck_pos", "bit not null"},
                 },
                 {
                     Row{{"ck_sn", QStringLiteral("100001")},
                         {"ck_name", QStringLiteral("主仓库")},
                         {"ck_jm", QStringLiteral("ZCK")},
                         {"ck_fzr", QStringLiteral("仓库管理员")},
                         {"ck_default", 1},
                         {"ck_note", QStringLiteral("各种商品(主要为食品)")},
                         {"ck_pos", 0}},
                 }},

        // Suppliers; "100001" is built in.
        TableDef{"jxc_ghsxx",
                 {
                     {"ghs_sn", "varchar (8)"},
                     {"ghs_name", "varchar (128)"},
                     {"ghs_jm", "varchar (128)"},
                     {"ghs_lxr", "varchar (32)"},
                     {"ghs_tele", "varchar (64)"},
                     {"ghs_address", "varchar (128)"},
                     {"ghs_note", "text"},
                     {"ghs_lwje", "money"},
                     {"ghs_default", "bit not null"},
                     {"ghs_pl", "int"},
                     {"ghs_forbid", "bit not null"},
                     {"ghs_lwje2", "money"},
                     {"gt_name", "varchar (32)"},
                     {"z_name", "varchar (32)"},
                 },
                 {
                     Row{{"ghs_sn", QStringLiteral("100001")},
                         {"ghs_name", QStringLiteral("普通供货商")},
                         {"ghs_jm", QStringLiteral("PTGHS")},
                         {"ghs_note", QStringLiteral("普通供货商为一些零碎的,不固定的商品供货商")},
                         {"ghs_lwje", 0.0},
                         {"ghs_default", 1},
                         {"ghs_pl", 0},
                         {"ghs_forbid", 0},
                         {"ghs_lwje2", 0.0}},
                 }},

        // Customers; "100001" is built in.
        TableDef{"jxc_khxx",
                 {
                     {"kh_sn", "varchar (8)"},
                     {"kh_name", "varchar (128)"},
                     {"kh_jm", "varchar (128)"},
                     {"kh_lxr", "varchar (32)"},
                     {"kh_tele", "varchar (64)"},
                     {"kh_address", "varchar (128)"},
                     {"kh_note", "text"},
                     {"kh_lwje", "money"},
                     {"kh_default", "bit not null"},
                     {"kh_pl", "int"},
                     {"kh_forbid", "bit not null"},
                     {"kt_name", "varchar (32)"},
                     {"z_name", "varchar (32)"},
                 },
                 {
                     Row{{"kh_sn", QStringLiteral("100001")},
                         {"kh_name", QStringLiteral("普通客户")},
                         {"kh_jm", QStringLiteral("PTKH")},
                         {"kh_lwje", 0.0},
                         {"kh_default", 1},
                         {"kh_pl", 0},
                         {"kh_forbid", 0}},
                 }},

        // Supplier types, customer types and regions; partners hold the name.
        TableDef{"jxc_ghstype",
                 {
                     {"gt_sn", "varchar (8)"},
                     {"gt_name", "varchar (32)"},
                     {"gt_default", "bit not null"},
                 },
                 {
                     Row{{"gt_sn", QStringLiteral("100001")}, {"gt_name", QStringLiteral("A级供货商")}, {"gt_default", 0}},
                     Row{{"gt_sn", QStringLiteral("100002")}, {"gt_name", QStringLiteral("B级供货商")}, {"gt_default", 0}},
                     Row{{"gt_sn", QStringLiteral("100003")}, {"gt_name", QStringLiteral("C级供货商")}, {"gt_default", 0}},
                 }},

        TableDef{"jxc_khtype",
                 {
                     {"kt_sn", "varchar (8)"},
                     {"kt_name", "varchar (32)"},
                     {"kt_default", "bit not null"},
                 },
                 {
                     Row{{"kt_sn", QStringLiteral("100001")}, {"kt_name", QStringLiteral("A级客户")}, {"kt_default", 0}},
                     Row{{"kt_sn", QStringLiteral("100002")}, {"kt_name", QStringLiteral("B级客户")}, {"kt_default", 0}},
                     Row{{"kt_sn", QStringLiteral("100003")}, {"kt_name", QStringLiteral("C级客户")}, {"kt_default", 0}},
                 }},

        TableDef{"jxc_zone",
                 {
                     {"z_sn", "varchar (8)"},
                     {"z_name", "varchar (32)"},
                     {"z_default", "bit not null"},
                 },
                 {
                     Row{{"z_sn", QStringLiteral("100001")}, {"z_name", QStringLiteral("省会地区")}, {"z_default", 0}},
                     Row{{"z_sn", QStringLiteral("100002")}, {"z_name", QStringLiteral("地市区域")}, {"z_default", 0}},
                     Row{{"z_sn", QStringLiteral("100003")}, {"z_name", QStringLiteral("其他区域")}, {"z_default", 0}},
                 }},

        // Employees (handlers and salesmen); the built-in one has no name.
        TableDef{"jxc_user",
                 {
                     {"u_sn", "varchar (8)"},
                     {"u_name", "varchar (32)"},
                     {"u_jm", "varchar (32)"},
                     {"u_duty", "varchar (32)"},
                     {"u_tele", "varchar (32)"},
                     {"u_address", "varchar (128)"},
                     {"u_note", "text"},
                     {"u_tc", "money"},
                     {"u_cgpl", "int"},
                     {"u_xspl", "int"},
                     {"u_cg", "bit not null"},
                     {"u_xs", "bit not null"},
                     {"u_kc", "bit not null"},
                     {"u_fdmc", "varchar (64)"},
                 },
                 {
                     Row{{"u_sn", QStringLiteral("100001")},
                         {"u_tc", 0.0},
                         {"u_cgpl", 0},
                         {"u_xspl", 0},
                         {"u_cg", 1},
                         {"u_xs", 1},
                         {"u_kc", 1}},
                 }},

        // Employees' diary.
        TableDef{"jxc_ywyrz",
                 {
                     {"rz_rq", "varchar (16)"},
                     {"rz_note", "text"},
                     {"u_sn", "varchar (8)"},
                 },
                 {}},

        // Remark texts that can be copied into a bill's note.
        TableDef{"jxc_djbz",
                 {
                     {"dj_sn", "varchar (8)"},
                     {"dj_name", "varchar (32)"},
                     {"dj_pl", "integer"},
                 },
                 {}},

        // Created with the others but never written or read.
        TableDef{"jxc_goodsremind",
                 {
                     {"gr_mode", "varchar (1)"},
                     {"gr_date", "varchar (64)"},
                     {"gr_note", "text"},
                     {"gr_time", "datetime"},
                     {"gr_obj", "varchar (8)"},
                     {"a_name", "varchar (32)"},
                     {"g_sn", "varchar (32)"},
                 },
                 {}},
    };
}

}  // namespace jxc::schema
