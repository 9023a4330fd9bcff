#pragma once
// One bill of every kind for the business analysis and the bill query, as the postings
// store them, in May 2024 over two warehouses ("100001" 主仓库, "300002" 二号库):
// a receipt with a discount line and another one, a purchase return, supplier payments
// (one counted, an opening payable, one in June), two sales (one with a discount line),
// a customer return, collections (one with an opening receivable), transfers both ways,
// a loss and an overflow; the sales' movement rows; stock rows with an average cost,
// stock summing to 0, negative stock, a disabled item and the discount item; and a sale
// with a collection dated today. Quantities carry decimals whose rounding would change
// the net totals.

#include <QDate>
#include <QMap>
#include <QStringList>
#include <QVariant>

#include "datamodule.h"
#include "stat_fixture.h"

namespace jxc::test {

inline QString YyfxToday() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

inline void SeedYyfxRows() {
    InsertRow("jxc_ckxx", {{"ck_sn", "300002"}, {"ck_name", "二号库"}, {"ck_pos", 0}});
    // G1 尿素 and G2 碳铵 enabled, G3 disabled, G4 with negative stock.
    for (const auto& [sn, name, jj, jy] :
         std::vector<std::tuple<QString, QString, double, int>>{{"10000001", "尿素", 9, 0},
                                                                {"10000002", "碳铵", 11, 0},
                                                                {"10000003", "敌杀死", 3, 1},
                                                                {"10000004", "玉米种", 8, 0}})
        InsertRow("jxc_goods", {{"g_sn", sn},
                                {"g_name", name},
                                {"dw_name", "袋"},
                                {"gg_name", "50kg"},
                                {"color_name", "白"},
                                {"g_jj", jj},
                                {"g_sj", jj + 2},
                                {"g_kc", 0},
                                {"g_tjsp", 0},
                                {"g_jy", jy}});
    InsertRow("jxc_ghsxx",
              {{"ghs_sn", "200001"}, {"ghs_name", "甲供"}, {"ghs_default", 0}, {"ghs_forbid", 0}});
    InsertRow("jxc_khxx",
              {{"kh_sn", "400001"}, {"kh_name", "客户甲"}, {"kh_default", 0}, {"kh_forbid", 0}});
    InsertRow("jxc_user",
              {{"u_sn", "100101"}, {"u_name", "张三"}, {"u_cg", 0}, {"u_xs", 0}, {"u_kc", 0}});

    const auto header = [](const char* table, const char* noCol, const char* no,
                           const char* dateCol, const QString& date, const char* ck,
                           const QMap<QString, QVariant>& more) {
        QMap<QString, QVariant> row = more;
        row.insert(noCol, no);
        row.insert(dateCol, date);
        row.insert("ck_sn", ck);
        row.insert("u_sn", "100101");
        row.insert("a_name", "admin");
        InsertRow(table, row);
    };
    const auto line = [](const char* table, const char* noCol, const char* no, const char* g,
                         const char* qtyCol, double qty, const char* amountCol, double amount) {
        QMap<QString, QVariant> row{{noCol, no}, {"g_sn", g}, {qtyCol, qty}, {"a_name", "admin"}};
        if (amountCol) row.insert(amountCol, amount);
        InsertRow(table, row);
    };
    // Receipts: 2.5 bags for 25 less a discount of 5 (20 due, 15 paid), and 4 for 40.
    header("jxc_jhd", "j_sn", "CJ240502010001", "j_jhrq", "2024-05-02", "100001",
           {{"ghs_sn", "200001"},
            {"j_yfje", 20},
            {"j_sfje", 15},
            {"j_yhje", 5},
            {"j_qk", 0},
            {"j_sn2", "P-77"},
            {"j_note", "春耕备货"}});
    line("jxc_jhsp", "j_sn", "CJ240502010001", "10000001", "jh_sl", 2.5, "jh_zje", 25);
    line("jxc_jhsp", "j_sn", "CJ240502010001", "00000000", "jh_sl", 0, "jh_zje", -5);
    header("jxc_jhd", "j_sn", "CJ240503010001", "j_jhrq", "2024-05-03", "300002",
           {{"ghs_sn", "200001"},
            {"j_yfje", 40},
            {"j_sfje", 40},
            {"j_yhje", 0},
            {"j_qk", 0},
            {"j_sn2", ""},
            {"j_note", "补货100％到齐"}});
    line("jxc_jhsp", "j_sn", "CJ240503010001", "10000002", "jh_sl", 4, "jh_zje", 40);
    // A purchase return of 1.5 bags (header amounts negative).
    header("jxc_thd", "gl_djh", "CT240504010001", "th_thrq", "2024-05-04", "100001",
           {{"ghs_sn", "200001"},
            {"th_yfje", -15},
            {"th_sfje", -15},
            {"th_qk", 0},
            {"th_note", "破包退回"}});
    line("jxc_thsp", "gl_djh", "CT240504010001", "10000001", "th_sl", 1.5, "th_zje", 15);
    // Payments: 30 counted; an opening payable (0 allocated) and one in June are not.
    const auto payment = [](const char* no, const char* date, double amount, double je,
                            const char* way) {
        InsertRow("jxc_ghsfk", {{"gf_sn", no},
                                {"gf_fkrq", date},
                                {"ghs_sn", "200001"},
                                {"u_sn", "100101"},
                                {"gf_fkje", amount},
                                {"gf_je", je},
                                {"gf_fkfs", way},
                                {"gf_note", "付货款"},
                                {"a_name", "admin"}});
    };
    payment("GF240505010001", "2024-05-05", 30, 30, "现金");
    payment("GF240501010001", "2024-05-01", -100, 0, "期初应付");
    payment("GF240601010001", "2024-06-01", 7, 7, "现金");
    // Sales: 1.5 bags for 30 less 2 (28 due, 20 paid), and 3 for 45.
    header("jxc_lsxsd", "gl_djh", "XS240506010001", "ls_xsrq", "2024-05-06", "100001",
           {{"kh_sn", "400001"},
            {"ls_yfje", 28},
            {"ls_sfje", 20},
            {"ls_yhje", 2},
            {"ls_qk", 0},
            {"gl_djh2", "ab_cd"},
            {"ls_note", "赊销"}});
    line("jxc_lsxssp", "gl_djh", "XS240506010001", "10000001", "ls_sl", 1.5, "ls_zje", 30);
    line("jxc_lsxssp", "gl_djh", "XS240506010001", "00000000", "ls_sl", 0, "ls_zje", -2);
    header("jxc_lsxsd", "gl_djh", "XS240507010001", "ls_xsrq", "2024-05-07", "300002",
           {{"kh_sn", "400001"},
            {"ls_yfje", 45},
            {"ls_sfje", 45},
            {"ls_yhje", 0},
            {"ls_qk", 0},
            {"gl_djh2", "abXcd"},
            {"ls_note", "现款"}});
    line("jxc_lsxssp", "gl_djh", "XS240507010001", "10000002", "ls_sl", 3, "ls_zje", 45);
    // A customer return of half a bag for 10.
    header("jxc_xsthd", "gl_djh", "XT240508010001", "th_xsrq", "2024-05-08", "100001",
           {{"kh_sn", "400001"},
            {"th_yfje", -10},
            {"th_sfje", -10},
            {"th_qk", 0},
            {"th_note", "Cj退回"}});
    line("jxc_xsthsp", "gl_djh", "XT240508010001", "10000001", "th_sl", 0.5, "th_zje", 10);
    // Collections: 15, and an opening receivable of -50 (0 allocated): both count.
    const auto collection = [](const char* no, const QString& date, double amount, double je,
                               const char* way) {
        InsertRow("jxc_khfk", {{"kf_sn", no},
                               {"kf_fkrq", date},
                               {"kh_sn", "400001"},
                               {"u_sn", "100101"},
                               {"kf_fkje", amount},
                               {"kf_je", je},
                               {"kf_fkfs", way},
                               {"kf_note", "回款"},
                               {"a_name", "admin"}});
    };
    collection("KF240509010001", "2024-05-09", 15, 15, "现金");
    collection("KF240501010001", "2024-05-01", -50, 0, "期初应收");
    // Transfers: 3 bags out of 主仓库, a quarter bag back.
    const auto transfer = [](const char* no, const char* date, const char* out, const char* in) {
        InsertRow("jxc_kcdbd", {{"gl_djh", no},
                                {"db_dbrq", date},
                                {"ck_out", out},
                                {"ck_in", in},
                                {"u_sn", "100101"},
                                {"db_note", "调货"},
                                {"a_name", "admin"}});
    };
    transfer("DB240510010001", "2024-05-10", "100001", "300002");
    line("jxc_dbsp", "gl_djh", "DB240510010001", "10000001", "db_sl", 1, nullptr, 0);
    line("jxc_dbsp", "gl_djh", "DB240510010001", "10000002", "db_sl", 2, nullptr, 0);
    transfer("DB240511010001", "2024-05-11", "300002", "100001");
    line("jxc_dbsp", "gl_djh", "DB240511010001", "10000002", "db_sl", 0.25, nullptr, 0);
    // A loss in 二号库 and an overflow in 主仓库.
    header("jxc_bsd", "gl_djh", "BS240512010001", "bs_bsrq", "2024-05-12", "300002",
           {{"bs_note", "受潮"}});
    line("jxc_bssp", "gl_djh", "BS240512010001", "10000002", "bs_sl", 1, "bs_zje", 10);
    header("jxc_byd", "gl_djh", "BY240513010001", "by_byrq", "2024-05-13", "100001",
           {{"by_note", "盘盈"}});
    line("jxc_bysp", "gl_djh", "BY240513010001", "10000001", "by_sl", 2, "by_zje", 20);
    // The sales' movement rows (the customer return's negative), with their profit.
    for (const Movement& m :
         std::vector<Movement>{{"xs", "XS240506010001", "2024-05-06", "10000001", "100001",
                                "400001", 1.5, 30, 12, "张三"},
                               {"xs", "XS240506010001", "2024-05-06", "00000000", "100001",
                                "400001", 0, -2, -2, "张三"},
                               {"xs", "XS240507010001", "2024-05-07", "10000002", "300002",
                                "400001", 3, 45, 15, "张三"},
                               {"xt", "XT240508010001", "2024-05-08", "10000001", "100001",
                                "400001", -0.5, -10, -4, "张三"},
                               {"cj", "CJ240502010001", "2024-05-02", "10000001", "100001",
                                "200001", 2.5, 25, 0, "张三"}})
        InsertMovement(m);
    // Stock: G1 3 at 10.2 and 1 at 9 (average 9.9); G2 2 and -2 (0 in all); G3 disabled;
    // G4 -1 valued at its preset price 8; the discount item left out.
    for (const auto& [g, ck, qty, cost] :
         std::vector<std::tuple<QString, QString, double, double>>{{"10000001", "100001", 3, 10.2},
                                                                   {"10000001", "300002", 1, 9},
                                                                   {"10000002", "300002", 2, 10},
                                                                   {"10000002", "100001", -2, 10},
                                                                   {"10000003", "100001", 5, 3},
                                                                   {"10000004", "100001", -1, 7},
                                                                   {"00000000", "100001", 1, 1}})
        InsertRow("jxc_kcsp",
                  {{"g_sn", g}, {"ck_sn", ck}, {"kc_sl", qty}, {"kc_cbj", cost}, {"kc_xssl", 0}});
    // Today: a sale of one bag for 12 (profit 2), paid, and a collection of 5.
    const QString today = YyfxToday();
    const QString todayNo = QStringLiteral("XS") +
                            QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
                            QStringLiteral("010001");
    InsertRow("jxc_lsxsd", {{"gl_djh", todayNo},
                            {"ls_xsrq", today},
                            {"kh_sn", "400001"},
                            {"ck_sn", "100001"},
                            {"u_sn", "100101"},
                            {"ls_yfje", 12},
                            {"ls_sfje", 12},
                            {"ls_yhje", 0},
                            {"ls_qk", 0},
                            {"a_name", "admin"},
                            {"ls_note", ""}});
    InsertRow("jxc_lsxssp", {{"gl_djh", todayNo},
                             {"g_sn", "10000001"},
                             {"ls_sl", 1},
                             {"ls_zje", 12},
                             {"a_name", "admin"}});
    InsertRow("jxc_goodslist", {{"gl_flag", "xs"},
                                {"gl_djh", todayNo},
                                {"gl_kdrq", today},
                                {"g_sn", "10000001"},
                                {"gl_sl", 1},
                                {"gl_zje", 12},
                                {"gl_lr", 2},
                                {"ck_sn", "100001"}});
    collection("KF000000000001", today, 5, 5, "现金");
}

}  // namespace jxc::test
