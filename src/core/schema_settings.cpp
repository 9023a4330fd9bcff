// Settings and administration: skin, company, operators and roles, the
// operation log, system parameters, backup and start-up switches, tips of the
// day, branch and year-end records, barcode labels, the importable field list
// and the scratch tables of dialogs and imports; plus the account-set list of
// the separate account-set database.

#include "schema_def.h"

namespace jxc::schema {

namespace {

// Rights strings of the built-in administrator role: every position granted.
QString AllRights()
{
    // The fill constructor repeats one character, giving a string of 32 ones. The same value goes
    // into the six rights columns of role 100001 in jxc_role, and the built-in operator reaches
    // that role through its own r_sn of 100001. Each flag is identified by its position alone, so
    // the length has to cover the highest position in use. The columns are varchar (64), so 32
    // characters fill half of them. A group that grew to 40 entries would still fit its column,
    // but positions 33 to 40 would have no flag until the count here is raised as well.
    return QString(32, QLatin1Char('1'));
}

// One tip of the day, not shown yet.
Row Tip(const QString& text)
{
    // The text has to fit mr_ts, which is varchar (200), so count the characters before adding a
    // longer tip. The state and the date start out the same for every tip, so neither sets one new
    // tip apart from another. The date is text without zero padding: compared as strings,
    // "2011-10-1" sorts before "2011-2-1", so code that needs date order must parse mr_rq first.
    // The row names all three columns of jxc_mryt, which leaves none of them empty in a seeded
    // tip.
    return Row{{"mr_ts", text}, {"mr_state", QStringLiteral("0")}, {"mr_rq", QStringLiteral("2011-1-1")}};
}

// One importable field: target column, caption matched against sheet headers,
// target table.
Row ImportField(const char* column, const QString& caption, const char* table)
{
    // Column and table names are plain ASCII, so Latin-1 conversion is enough for them, while
    // captions hold Chinese text and must arrive as a QString. A caption alone does not identify a
    // field: "备注" is listed for four tables and "联系电话" for three, so a lookup has to include
    // i_tablename. The column alone is ambiguous too, as g_sn is listed for both jxc_goods and
    // jxc_dbsp. The field id need not be a column of the named table either: jxc_dbsp stores g_sn
    // and db_sl, but not the g_name, dw_name, gg_name or color_name listed for it.
    return Row{{"i_fieldid", QString::fromLatin1(column)},
               {"i_fieldname", caption},
               {"i_tablename", QString::fromLatin1(table)}};
}

}  // namespace

// Builds the whole list afresh on each call and returns it by value, so a caller may alter its
// copy without affecting the next call. Each entry gives a table name, its column names with SQL
// types, and its default rows; an empty last list means the table starts without rows. A default
// row names its columns, so its order is free, but each name must match the column list exactly.
// Columns may be left out of a row, such as c_address or fd_dcrq. A new "bit not null" column in a
// table with a default row needs a value in that row too: jxc_xtcs sets all eleven of its own.
std::vector<TableDef> SettingsTables()
{
    // Values that depend on each other have to change together. On the default label the bars
    // start at 22 and are 50 high, so they end at 72; the footer starts at 94, which leaves 22 px
    // for the digits and 19 px from there to the paper's edge at 113. A different tm_height
    // therefore means working out these offsets again. In jxc_txdisp the two switches have
    // opposite senses, so the seeded pair "1" and "1" shows the tip but hides the reminders. The
    // key 100001 recurs in several tables, but of these rows only the operator's r_sn refers to
    // another one, the role.
    return {
        // Skin in use, one row. Its id carries no key constraint.
        TableDef{"jxc_skin",
                 {
                     {"skin_name", "varchar (64)"},
                 },
                 {
                     Row{{"skin_name", QStringLiteral("Blue")}},
                 },
                 false},

        // The dealer's own data, one row; placeholders until the set-up guide
        // or the system settings overwrite them.
        TableDef{"jxc_company",
                 {
                     {"c_sn", "varchar (8)"},
                     {"c_name", "varchar (32)"},
                     {"c_jc", "varchar (32)"},
                     {"c_tele", "varchar (32)"},
                     {"c_address", "varchar (128)"},
                 },
                 {
                     Row{{"c_sn", QStringLiteral("100001")},
                         {"c_name", QStringLiteral("Tarvex农资经营部")},
                         {"c_jc", QStringLiteral("Tarvex农资")},
                         {"c_tele", QStringLiteral("0000-0000000")}},
                 }},

        // Operators (login users); "admin" is built in with an empty password.
        // The password is stored as empty text, not null, so that the login's
        // comparison with the typed empty password matches.
        TableDef{"jxc_admin",
                 {
                     {"a_sn", "varchar (8)"},
                     {"a_name", "varchar (32)"},
                     {"r_sn", "varchar (8)"},
                     {"a_zreoje", "money"},
                     {"a_pwd", "varchar (128)"},
                     {"a_fdmc", "varchar (64)"},
                 },
                 {
                     Row{{"a_sn", QStringLiteral("100001")},
                         {"a_name", QStringLiteral("admin")},
                         {"r_sn", QStringLiteral("100001")},
                         {"a_pwd", QStringLiteral("")},
                         {"a_zreoje", 0.0}},
                 }},

        // Roles with one rights string per menu group ("1" granted).
        TableDef{"jxc_role",
                 {
                     {"r_sn", "varchar (8)"},
                     {"r_name", "varchar (32)"},
                     {"cggl", "varchar (64)"},
                     {"xsgl", "varchar (64)"},
                     {"kcgl", "varchar (64)"},
                     {"tjgl", "varchar (64)"},
                     {"rcgl", "varchar (64)"},
                     {"qtcz", "varchar (64)"},
                 },
                 {
                     Row{{"r_sn", QStringLiteral("100001")},
                         {"r_name", QStringLiteral("系统管理员")},
                         {"cggl", AllRights()},
                         {"xsgl", AllRights()},
                         {"kcgl", AllRights()},
                         {"tjgl", AllRights()},
                         {"rcgl", AllRights()},
                         {"qtcz", AllRights()}},
                 }},

        // Operation log.
        TableDef{"jxc_log",
                 {
                     {"log_time", "varchar (32)"},
                     {"a_name", "varchar (32)"},
                     {"log_note", "varchar (200)"},
                 },
                 {}},

        // System parameters, one row; columns without a default stay empty.
        TableDef{"jxc_xtcs",
                 {
                     {"cs_cgdj", "int"},
                     {"cs_xsdj", "int"},
                     {"cs_xgdj", "bit not null"},
                     {"cs_kc", "bit not null"},
                     {"cs_ysdh", "bit not null"},
                     {"cs_spbh", "bit not null"},
                     {"cs_ct", "bit not null"},
                     {"cs_xt", "bit not null"},
                     {"cs_cgyh", "int"},
                     {"cs_xsyh", "int"},
                     {"cs_shdj", "bit not null"},
                     {"cs_xjyh", "bit not null"},
                     {"cs_cbjs", "int"},
                     {"cs_xsws", "int"},
                     {"cs_posdj", "bit not null"},
                     {"cs_xsjgts", "int"},
                     {"cs_djsh", "int"},
                     {"cs_djzddy", "bit not null"},
                     {"cs_djzddysl", "int"},
                     {"cs_tmzdsc", "bit not null"},
                     {"cs_tmscff", "int"},
                 },
                 {
                     Row{{"cs_cgdj", 0},
                         {"cs_xsdj", 0},
                         {"cs_xgdj", 1},
                         {"cs_kc", 1},
                         {"cs_ysdh", 0},
                         {"cs_spbh", 1},
                         {"cs_ct", 1},
                         {"cs_xt", 1},
                         {"cs_shdj", 1},
                         {"cs_xjyh", 0},
                         {"cs_cbjs", 0},
                         {"cs_posdj", 0},
                         {"cs_djzddy", 0},
                         {"cs_djzddysl", 1},
                         {"cs_tmzdsc", 0},
                         {"cs_tmscff", 0}},
                 }},

        // Backup settings, one row written whole by the backup windows; no row
        // means no timed or exit backup.
        TableDef{"jxc_backup",
                 {
                     {"back_auto", "bit not null"},
                     {"back_sj", "int"},
                     {"back_path", "varchar (200)"},
                     {"back_exit", "bit not null"},
                 },
                 {}},

        // Start-up switches: tip of the day ("1" show), today's reminders ("0" show).
        TableDef{"jxc_txdisp",
                 {
                     {"t_mryt", "varchar (1)"},
                     {"t_sjtx", "varchar (1)"},
                 },
                 {
                     Row{{"t_mryt", QStringLiteral("1")}, {"t_sjtx", QStringLiteral("1")}},
                 }},

        // Tips of the day.
        TableDef{"jxc_mryt",
                 {
                     {"mr_ts", "varchar (200)"},
                     {"mr_state", "varchar (1)"},
                     {"mr_rq", "varchar (16)"},
                 },
                 {
                     Tip(QStringLiteral("同一个操作员不可以同时在不同的机器上登录，因为系统要记录下一些操作的操作员。单据的单号中也有操作员的编号，如果同时登录可能会造成单据号的重复。")),
                     Tip(QStringLiteral("新增商品时，系统可以按商品所属的类别自动生成8位数字的商品编号，生成的编号可以修改。如不需要自动编号，可以在系统参数设置中关闭。")),
                     Tip(QStringLiteral("系统内置了默认仓库、默认供货商和默认客户，开单时会自动选中默认项，可以在相应的基本信息中重新指定默认项。")),
                     Tip(QStringLiteral("普通供货商为一些零碎的、不固定的商品供货商，这类供货商不必逐一建立资料，进货时选择普通供货商即可。")),
                     Tip(QStringLiteral("普通客户为一些零散的、不固定的客户，这类客户不必逐一建立资料，零售或临时销售时选择普通客户即可。")),
                     Tip(QStringLiteral("单据中的经办人和业务员都取自员工信息，同一名员工既可以作为经办人，也可以作为业务员参与业绩统计。")),
                     Tip(QStringLiteral("系统正式使用前，请先录入商品的期初库存，这样库存数量和商品成本才能准确。")),
                     Tip(QStringLiteral("为了数据安全，请及时修改操作员密码，在系统维护中可以修改当前操作员的密码。")),
                     Tip(QStringLiteral("建议以商品的最小单位作为商品的单位，例如以“瓶”而不是“箱”作为单位，便于进货、销售和库存的准确计算。")),
                     Tip(QStringLiteral("供货商和客户的期初金额只能在发生业务之前录入，往来单位一旦发生了业务，期初金额就不能再修改。")),
                     Tip(QStringLiteral("系统对商品成本价，采用加权平均算法! ")),
                     Tip(QStringLiteral("\"在统计报表中点击\"\"供货商供货统计\"\",可以查询不同时间段内各供货商的供货情况,包括进货,退货和付款等! ")),
                     Tip(QStringLiteral("\"在统计报表中点击\"\"客户销售统计\"\",可以查询不同时间段内各客户的消费情况,包括销售,退货和回款等! ")),
                     Tip(QStringLiteral("\"在统计报表中点击\"\"商品销售统计\"\",可以查询不同时间段内各商品的销售数量,销售金额和利润等! ")),
                     Tip(QStringLiteral("\"在统计报表中点击\"\"商品销售排行\"\",可以查看不同时间段内商品按销售数量或销售金额的排行! ")),
                     Tip(QStringLiteral("\"在统计报表中点击\"\"营业分析\"\",可以查询不同时间段内的营业状况,包括商品的采购,销售,调拨,报损报溢等! ")),
                 }},

        // This branch, one row.
        TableDef{"jxc_fd",
                 {
                     {"fd_sn", "varchar (8)"},
                     {"fd_name", "varchar (64)"},
                     {"fd_dcrq", "varchar (16)"},
                 },
                 {
                     Row{{"fd_sn", QStringLiteral("100001")}, {"fd_name", QStringLiteral("Tarvex旗舰店")}},
                 }},

        // Branch list; created with the schema, not used by any window.
        TableDef{"jxc_lsfdxx",
                 {
                     {"fd_sn", "varchar (8) not null"},
                     {"fd_name", "varchar (64)"},
                     {"fd_lxr", "varchar (32)"},
                     {"fd_tele", "varchar (32)"},
                     {"fd_address", "varchar (128)"},
                     {"fd_note", "text"},
                 },
                 {}},

        // Year-end settlements with the year's counts, quantities and amounts.
        TableDef{"jxc_nj",
                 {
                     {"nj_jsrq", "varchar (16)"},
                     {"nj_year", "varchar (4)"},
                     {"nj_cgds", "int"},
                     {"nj_cgthds", "int"},
                     {"nj_cgsl", "money"},
                     {"nj_cgje", "money"},
                     {"nj_cgthsl", "money"},
                     {"nj_cgthje", "money"},
                     {"nj_xsds", "int"},
                     {"nj_xsthds", "int"},
                     {"nj_xssl", "int"},
                     {"nj_xsje", "money"},
                     {"nj_xsthsl", "money"},
                     {"nj_xsthje", "money"},
                     {"nj_dbds", "int"},
                     {"nj_dbsl", "money"},
                     {"nj_bsds", "int"},
                     {"nj_byds", "int"},
                     {"nj_bssl", "money"},
                     {"nj_bsje", "money"},
                     {"nj_bysl", "money"},
                     {"nj_byje", "money"},
                 },
                 {}},

        // Barcode label print queue, one row per goods item.
        TableDef{"jxc_tm",
                 {
                     {"g_sn", "varchar (32)"},
                     {"tm_sl", "money"},
                 },
                 {}},

        // Barcode label layout, one row.
        TableDef{"jxc_tmdy",
                 {
                     {"tm_width", "int"},
                     {"tm_height", "int"},
                     {"tm_num", "int"},
                     {"tm_padding", "int"},
                     {"tm_titledisp", "bit not null"},
                     {"tm_title", "varchar (64)"},
                     {"tm_titleleft", "int"},
                     {"tm_titletop", "int"},
                     {"tm_titlepadding", "int"},
                     {"tm_titlealign", "int"},
                     {"tm_code", "varchar (64)"},
                     {"tm_codeleft", "int"},
                     {"tm_codetop", "int"},
                     {"tm_codeheight", "int"},
                     {"tm_codetype", "int"},
                     {"tm_codedisp", "bit"},
                     {"tm_footdisp", "bit"},
                     {"tm_foot", "varchar (64)"},
                     {"tm_footleft", "int"},
                     {"tm_foottop", "int"},
                     {"tm_footpadding", "int"},
                     {"tm_footalign", "int"},
                 },
                 {
                     Row{{"tm_width", 100},
                         {"tm_height", 30},
                         {"tm_num", 1},
                         {"tm_padding", 150},
                         {"tm_titledisp", 1},
                         {"tm_title", QStringLiteral("Tarvex软件标题")},
                         {"tm_titleleft", 2},
                         {"tm_titletop", 2},
                         {"tm_titlepadding", 2},
                         {"tm_titlealign", 0},
                         {"tm_code", QStringLiteral("1234567890")},
                         {"tm_codeleft", 2},
                         // The title above the bars and the digits above the footer,
                         // all within the 30 mm (113 px) of the paper.
                         {"tm_codetop", 22},
                         {"tm_codeheight", 50},
                         {"tm_codetype", 14},
                         {"tm_codedisp", 1},
                         {"tm_footdisp", 1},
                         {"tm_foot", QStringLiteral("Tarvex软件脚注")},
                         {"tm_footleft", 2},
                         {"tm_foottop", 94},
                         {"tm_footpadding", 2},
                         {"tm_footalign", 0}},
                 }},

        // Fields the Excel import can fill, fixed.
        TableDef{"jxc_import",
                 {
                     {"i_fieldid", "varchar (32)"},
                     {"i_fieldname", "varchar (32)"},
                     {"i_tablename", "varchar (32)"},
                 },
                 {
                     ImportField("g_sn", QStringLiteral("商品编号"), "jxc_goods"),
                     ImportField("g_name", QStringLiteral("商品名称"), "jxc_goods"),
                     ImportField("dw_name", QStringLiteral("单位"), "jxc_goods"),
                     ImportField("gg_name", QStringLiteral("规格型号"), "jxc_goods"),
                     ImportField("color_name", QStringLiteral("颜色"), "jxc_goods"),
                     ImportField("g_sptm", QStringLiteral("商品条码"), "jxc_goods"),
                     ImportField("g_zdkc", QStringLiteral("最低库存"), "jxc_goods"),
                     ImportField("g_jj", QStringLiteral("预设进价"), "jxc_goods"),
                     ImportField("g_sj", QStringLiteral("预设售价"), "jxc_goods"),
                     ImportField("g_sccs", QStringLiteral("生产厂商"), "jxc_goods"),
                     ImportField("g_bz", QStringLiteral("备注"), "jxc_goods"),
                     ImportField("ghs_name", QStringLiteral("供货商名称"), "jxc_ghsxx"),
                     ImportField("ghs_lxr", QStringLiteral("联系人"), "jxc_ghsxx"),
                     ImportField("ghs_tele", QStringLiteral("联系电话"), "jxc_ghsxx"),
                     ImportField("gt_name", QStringLiteral("供货商类型"), "jxc_ghsxx"),
                     ImportField("z_name", QStringLiteral("所属地区"), "jxc_ghsxx"),
                     ImportField("ghs_address", QStringLiteral("联系地址"), "jxc_ghsxx"),
                     ImportField("ghs_note", QStringLiteral("备注"), "jxc_ghsxx"),
                     ImportField("kh_name", QStringLiteral("客户名称"), "jxc_khxx"),
                     ImportField("kh_lxr", QStringLiteral("联系人"), "jxc_khxx"),
                     ImportField("kh_tele", QStringLiteral("联系电话"), "jxc_khxx"),
                     ImportField("kt_name", QStringLiteral("客户类型"), "jxc_khxx"),
                     ImportField("z_name", QStringLiteral("所属地区"), "jxc_khxx"),
                     ImportField("kh_address", QStringLiteral("联系地址"), "jxc_khxx"),
                     ImportField("kh_note", QStringLiteral("备注"), "jxc_khxx"),
                     ImportField("hy_bh", QStringLiteral("会员编号"), "jxc_hyxx"),
                     ImportField("hy_name", QStringLiteral("会员名称"), "jxc_hyxx"),
                     ImportField("hy_jf", QStringLiteral("会员积分"), "jxc_hyxx"),
                     ImportField("hy_tele", QStringLiteral("联系电话"), "jxc_hyxx"),
                     ImportField("hy_jrrq", QStringLiteral("加入日期"), "jxc_hyxx"),
                     ImportField("hy_note", QStringLiteral("备注"), "jxc_hyxx"),
                     ImportField("g_sn", QStringLiteral("商品编号"), "jxc_dbsp"),
                     ImportField("g_name", QStringLiteral("名称"), "jxc_dbsp"),
                     ImportField("dw_name", QStringLiteral("单位"), "jxc_dbsp"),
                     ImportField("gg_name", QStringLiteral("规格型号"), "jxc_dbsp"),
                     ImportField("color_name", QStringLiteral("颜色"), "jxc_dbsp"),
                     ImportField("db_sl", QStringLiteral("数量"), "jxc_dbsp"),
                 }},

        // Scratch: the import wizard's column mapping.
        TableDef{"jxc_importchk",
                 {
                     {"i_excelfield", "varchar (64)"},
                     {"i_fieldid", "varchar (32)"},
                     {"i_sele", "bit"},
                     {"i_image", "int"},
                 },
                 {}},

        // Scratch: the import wizard's preview rows.
        TableDef{"jxc_importdata",
                 {
                     {"id_exceldata", "varchar (128)"},
                     {"id_status", "varchar (64)"},
                     {"id_sele", "bit"},
                     {"id_image", "int"},
                 },
                 {}},

        // Scratch: goods codes and names listed by the goods entry window and
        // the counter's price panel.
        TableDef{"jxc_goodstmp",
                 {
                     {"g_sn", "varchar (32)"},
                     {"g_name", "varchar (64)"},
                 },
                 {}},

        // Scratch: goods lines of the line dialogs and imports; statistics
        // windows fill it with rows of their own.
        TableDef{"jxc_tempspxf",
                 {
                     {"g_sn", "varchar (32)"},
                     {"ts_dj", "money"},
                     {"ts_sl", "money"},
                     {"ts_zje", "money"},
                     {"a_name", "varchar (32)"},
                     {"ts_dzl", "money"},
                     {"ts_note", "varchar (200)"},
                     {"ghs_sn", "varchar (8)"},
                 },
                 {}},
    };
}

// Returned on its own and not as part of SettingsTables(), so code that creates an ordinary
// account-set database from that list does not get this table. The seeded row marks its set as the
// default and as not forbidden; both flags are "bit not null" and are therefore written out, while
// zt_note is left out. zt_dbname holds a file name without a folder. zt_dbpwd is kept beside it
// and has to match the password of that database file, so changing one means changing the other,
// within the 16 characters of the column. The number 100001 is unrelated to the same number in the
// operator, role, company and branch rows.
TableDef AccountSetListTable()
{
    // The list of account sets; the built-in set "100001" uses jxc.mdb.
    return TableDef{"jxc_xtzt",
                    {
                        {"zt_sn", "varchar (8)"},
                        {"zt_name", "varchar (64)"},
                        {"zt_default", "bit not null"},
                        {"zt_forbid", "bit not null"},
                        {"zt_note", "varchar (64)"},
                        {"zt_dbname", "varchar (64)"},
                        {"zt_dbpwd", "varchar (16)"},
                    },
                    {
                        Row{{"zt_sn", QStringLiteral("100001")},
                            {"zt_name", QStringLiteral("系统默认帐套")},
                            {"zt_default", 1},
                            {"zt_forbid", 0},
                            {"zt_dbname", QStringLiteral("jxc.mdb")},
                            {"zt_dbpwd", QStringLiteral("qvr417")}},
                    }};
}

}  // namespace jxc::schema
