/*
 * Builds the small account set that the statistics tests read and gives them a base class to query
 * it. Both seeding functions write through InsertRow; goods movements pass through InsertMovement
 * first, which adds names and unit prices to the codes. Movement rows and bill header rows are
 * separate inserts tied only by bill number, and a movement holds the salesman's name where a
 * header holds his code, so both sides have to be changed together. StatisticsTest seeds the basic
 * rows in SetUp; SeedSalesRows changes and extends those rows, so it has to run after them.
 */
#pragma once
// One small set of posted rows as the postings store them, for the statistics tests: May
// 2024 with purchases (a receipt with a discount line, a return, opening stock, payments
// with an opening payable and one of 0), sales (a sale with a discount, a credited and a
// cash-refunded customer return, collections with an opening receivable, a prepayment and
// one of 0), a bill whose warehouse and handler rows are gone, and rows outside the month.

#include <QMap>
#include <QStringList>
#include <QVariant>

#include "../accounts/plan_check.h"
#include "datamodule.h"
#include "fixture.h"
#include "grid_totals_logic.h"
#include "helpers.h"

namespace jxc::test {

// Builds one parameterised insert from a column-to-value map. Table and column names become part
// of the SQL text, so they must be plain identifiers, while the values are bound to the question
// marks.
inline void InsertRow(const QString& table, const QMap<QString, QVariant>& row) {
    // One mark per column: a map of three columns gives "?,?,?".
    QStringList marks(row.size(), QStringLiteral("?"));
    // QMap returns keys() and values() in the same ascending key order, so the n-th value meets
    // the n-th column however the caller ordered the pairs.
    ExecSql(QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(table, row.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            row.values());
}

// A movement row: flag, bill number, date, goods, warehouse, partner, quantity, amount,
// profit, salesman.
struct Movement {
    // Rows are filled by position, so the field order here is the order of every initialiser
    // below. The pointers are not copies; they rely on being given string literals.
    const char *flag, *no, *date, *goods, *ck, *partner;
    double qty, amount, profit;
    // The salesman's name, not his code: it has to match a u_name in jxc_user. Opening stock
    // leaves it empty.
    const char* user;
};

// Shared by the goods rows and the movement rows so that both carry the same name. "00000000" is
// the code of discount lines and gets no row in jxc_goods. A code not listed yields an empty name.
inline const QMap<QString, QString>& GoodsNames() {
    static const QMap<QString, QString> names = {{"10000001", "尿素"},
                                                 {"10001001", "碳铵"},
                                                 {"11001001", "敌杀死"},
                                                 {"10010001", "玉米种"},
                                                 {"00000000", "优惠商品"}};
    return names;
}

// Writes one movement with its names and unit price filled in. The price is amount divided by
// quantity: 60 for 5 gives 12, and a return of -10 for -2 gives a positive 5. A discount line has
// quantity 0, so its price is set to 0 instead of dividing.
inline void InsertMovement(const Movement& m) {
    const QString partner = QString::fromUtf8(m.partner);
    // Suppliers and customers share one map because a movement has a single partner column pair. A
    // code missing here, such as 400009 or the empty one of opening stock, is stored with an empty
    // partner name.
    static const QMap<QString, QString> partnerNames = {
        {"200001", "甲供"}, {"200002", "乙供"}, {"400001", "客户甲"}, {"400002", "客户乙"}};
    // These names are written into the movement itself, so they have to agree with the names in
    // jxc_ckxx.
    static const QMap<QString, QString> ckNames = {{"100001", "主仓库"}, {"300002", "二号库"}};
    const QString goods = QString::fromUtf8(m.goods);
    InsertRow("jxc_goodslist", {{"gl_flag", m.flag},
                                {"gl_djh", m.no},
                                {"gl_kdrq", m.date},
                                {"g_sn", goods},
                                {"g_name", GoodsNames().value(goods)},
                                {"g_jm", goods == "10000001" ? QStringLiteral("NS") : QString()},
                                {"dw_name", "袋"},
                                {"gl_dj", m.qty == 0 ? 0.0 : m.amount / m.qty},
                                {"gl_sl", m.qty},
                                {"gl_zje", m.amount},
                                {"gl_lr", m.profit},
                                {"u_name", m.user},
                                {"a_name", "admin"},
                                {"ck_sn", m.ck},
                                {"ck_name", ckNames.value(QString::fromUtf8(m.ck))},
                                {"ghs_sn", partner},
                                {"ghs_name", partnerNames.value(partner)},
                                {"gg_name", ""},
                                {"color_name", ""}});
}

// Inserts the master rows first, then the movements, then the bill headers and vouchers. It does
// not look for existing rows, so it is meant to run once on a fresh account set. The window tests
// assert exact row counts and sums over these figures, so a row added in May usually changes their
// expectations.
inline void SeedStatisticsRows() {
    // Classes: 1000 with its subclass 1000100, 1001, and 1100100 under 1100, whose code
    // holds "1001" further on.
    int cid = 10;
    // gc_cid counts up from 10 in list order, so 1000 gets 10 and 1100 gets 13, which are the
    // gc_pid values of their subclasses. Reordering or inserting an entry means renumbering those
    // parents. Searching for "1001" anywhere in a code would also catch 1100100; a prefix search
    // would not.
    for (const auto& [sn, name, pid] :
         std::vector<std::tuple<QString, QString, int>>{{"1000", "化肥", 1},
                                                        {"1000100", "氮肥", 10},
                                                        {"1001", "种子", 1},
                                                        {"1100", "农药", 1},
                                                        {"1100100", "杀虫剂", 13}})
        InsertRow("jxc_goodsclass",
                  {{"gc_sn", sn}, {"gc_name", name}, {"gc_pid", pid}, {"gc_cid", cid++}});
    // Stock is a fixed 7 for each item and is not worked out from the movements, so a test can
    // tell the stored stock from a summed quantity.
    for (const auto& [sn, gc] : std::vector<std::pair<QString, QString>>{{"10000001", "1000"},
                                                                         {"10001001", "1000100"},
                                                                         {"11001001", "1100100"},
                                                                         {"10010001", "1001"}})
        InsertRow("jxc_goods", {{"g_sn", sn},
                                {"g_name", GoodsNames().value(sn)},
                                {"gc_sn", gc},
                                {"dw_name", "袋"},
                                {"g_kc", 7},
                                {"g_sccs", "厂"},
                                {"g_tjsp", 0},
                                {"g_jy", 0}});
    // Warehouse 100001, which the rows below also use, is not inserted here; it has to be in the
    // account set already.
    InsertRow("jxc_ckxx", {{"ck_sn", "300002"}, {"ck_name", "二号库"}, {"ck_pos", 0}});
    for (const auto& [sn, name] :
         std::vector<std::pair<QString, QString>>{{"200001", "甲供"}, {"200002", "乙供"}})
        InsertRow("jxc_ghsxx", {{"ghs_sn", sn},
                                {"ghs_name", name},
                                {"ghs_jm", sn == "200001" ? "JG" : "YG"},
                                {"ghs_default", 0},
                                {"ghs_forbid", 0}});
    for (const auto& [sn, name] :
         std::vector<std::pair<QString, QString>>{{"400001", "客户甲"}, {"400002", "客户乙"}})
        InsertRow("jxc_khxx",
                  {{"kh_sn", sn}, {"kh_name", name}, {"kh_default", 0}, {"kh_forbid", 0}});
    // The three salesmen cover a rate, a rate of 0 and a null rate. The commission test expects
    // 11.65 for 张三: 5 per cent of 233, which is 95 from his May sale, less 12 refunded, less 50
    // opening receivable, plus 200 prepaid.
    for (const auto& [sn, name, tc] : std::vector<std::tuple<QString, QString, QVariant>>{
             {"100101", "张三", 5.0}, {"100102", "李四", 0.0}, {"100103", "王五", QVariant()}})
        InsertRow(
            "jxc_user",
            {{"u_sn", sn}, {"u_name", name}, {"u_tc", tc}, {"u_cg", 0}, {"u_xs", 0}, {"u_kc", 0}});

    // Returns carry negative quantity, amount and profit, so plain sums give net figures. Opening
    // stock is a "cj" row told apart by its empty bill number, partner and salesman.
    const std::vector<Movement> rows = {
        // Receipt with a discount line, another receipt, a return, opening stock, June.
        {"cj", "CJ240501010001", "2024-05-01", "10000001", "100001", "200001", 10, 50, 0, "张三"},
        {"cj", "CJ240501010001", "2024-05-01", "10001001", "100001", "200001", 4, 40, 0, "张三"},
        {"cj", "CJ240501010001", "2024-05-01", "00000000", "100001", "200001", 0, -5, 0, "张三"},
        {"cj", "CJ240510010001", "2024-05-10", "11001001", "300002", "200002", 2, 30, 0, "李四"},
        {"cj", "CJ240510010001", "2024-05-10", "10010001", "300002", "200002", 1, 8, 0, "李四"},
        {"ct", "CT240515010001", "2024-05-15", "10000001", "100001", "200001", -2, -10, 0, "张三"},
        {"cj", "", "2024-05-02", "10000001", "100001", "", 100, 500, 0, ""},
        {"cj", "CJ240601010001", "2024-06-01", "10000001", "100001", "200001", 1, 5, 0, "张三"},
        // A sale with a discount, a sale on credit, a cash refund, a credited return, June.
        {"xs", "XS240502010001", "2024-05-02", "10000001", "100001", "400001", 5, 60, 35, "张三"},
        {"xs", "XS240502010001", "2024-05-02", "00000000", "100001", "400001", 0, -5, -5, "张三"},
        {"xs", "XS240506010001", "2024-05-06", "10010001", "300002", "400002", 2, 40, 10, "李四"},
        {"xt", "XT240512010001", "2024-05-12", "10000001", "100001", "400001", -1, -12, -7, "张三"},
        {"xt", "XT240513010001", "2024-05-13", "10010001", "300002", "400002", -1, -20, -5, "李四"},
        {"xs", "XS240603010001", "2024-06-03", "10000001", "100001", "400001", 1, 12, 7, "张三"},
    };
    for (const Movement& m : rows) InsertMovement(m);

    // Writes a receipt's header only; its goods lines are the movements with the same number.
    // j_yhje stays 0 even for the receipt with a discount, whose reduction is already inside yf.
    auto receipt = [](const char* no, const char* date, const char* ghs, const char* ck,
                      const char* usn, double yf, double sf) {
        InsertRow("jxc_jhd", {{"j_sn", no},
                              {"j_jhrq", date},
                              {"ghs_sn", ghs},
                              {"ck_sn", ck},
                              {"u_sn", usn},
                              {"j_yfje", yf},
                              {"j_sfje", sf},
                              {"j_yhje", 0},
                              {"j_note", "进货"},
                              {"a_name", "admin"},
                              {"j_qk", 0}});
    };
    // The 85 is the sum of this bill's movements, 50 + 40 - 5. With 80 as sf, 5 remains between
    // the two amounts.
    receipt("CJ240501010001", "2024-05-01", "200001", "100001", "100101", 85, 80);
    receipt("CJ240510010001", "2024-05-10", "200002", "300002", "100102", 38, 0);
    // Dated the first day after May, so a period whose end reaches one day too far picks it up.
    receipt("CJ240601010001", "2024-06-01", "200001", "100001", "100101", 5, 5);
    // Warehouse and handler rows gone: the bill stays listed with empty names.
    receipt("CJ240520010001", "2024-05-20", "200002", "999999", "999999", 12, 12);
    // The return keeps its number in gl_djh, unlike the receipt's j_sn, and its amounts are
    // negative like its movement.
    InsertRow("jxc_thd", {{"gl_djh", "CT240515010001"},
                          {"th_thrq", "2024-05-15"},
                          {"ghs_sn", "200001"},
                          {"ck_sn", "100001"},
                          {"u_sn", "100101"},
                          {"th_yfje", -10},
                          {"th_sfje", -10},
                          {"th_note", "退货"},
                          {"a_name", "admin"},
                          {"th_qk", 0}});
    // Stores the same amount in gf_fkje and gf_je, so these rows cannot show which of the two a
    // statement reads.
    auto payment = [](const char* no, const char* date, const char* ghs, const char* usn,
                      double amount, const char* way) {
        InsertRow("jxc_ghsfk", {{"gf_sn", no},
                                {"gf_fkrq", date},
                                {"ghs_sn", ghs},
                                {"u_sn", usn},
                                {"gf_fkje", amount},
                                {"gf_je", amount},
                                {"gf_fkfs", way},
                                {"gf_note", ""},
                                {"a_name", "admin"}});
    };
    payment("GF240503010001", "2024-05-03", "200001", "100101", 30, "现金");
    // An opening payable is stored as a negative payment and is recognised by its way text.
    payment("GF240504010001", "2024-05-04", "200002", "100102", -100, "期初应付");
    // The salesman purchase test counts three May bills for 张三: the receipt, the return and the
    // payment of 30. This payment of 0 is not among them.
    payment("GF240505010001", "2024-05-05", "200001", "100101", 0, "现金");

    // yh is the discount, passed separately from yf and sf.
    auto sale = [](const char* no, const char* date, const char* kh, const char* ck,
                   const char* usn, double yf, double sf, double yh) {
        InsertRow("jxc_lsxsd", {{"gl_djh", no},
                                {"ls_xsrq", date},
                                {"kh_sn", kh},
                                {"ck_sn", ck},
                                {"u_sn", usn},
                                {"ls_yfje", yf},
                                {"ls_sfje", sf},
                                {"ls_yhje", yh},
                                {"ls_note", "销售"},
                                {"a_name", "admin"},
                                {"ls_qk", 0}});
    };
    sale("XS240502010001", "2024-05-02", "400001", "100001", "100101", 95, 95, 5);
    // Nothing in sf makes this the sale on credit.
    sale("XS240506010001", "2024-05-06", "400002", "300002", "100102", 40, 0, 0);
    sale("XS240603010001", "2024-06-03", "400001", "100001", "100101", 12, 12, 0);
    // sf tells the two kinds of return apart: equal to yf for the cash refund, 0 for the credited
    // one.
    auto customerReturn = [](const char* no, const char* date, const char* kh, const char* ck,
                             const char* usn, double yf, double sf) {
        InsertRow("jxc_xsthd", {{"gl_djh", no},
                                {"th_xsrq", date},
                                {"kh_sn", kh},
                                {"ck_sn", ck},
                                {"u_sn", usn},
                                {"th_yfje", yf},
                                {"th_sfje", sf},
                                {"th_note", "退"},
                                {"a_name", "admin"},
                                {"th_qk", 0}});
    };
    customerReturn("XT240512010001", "2024-05-12", "400001", "100001", "100101", -12, -12);
    customerReturn("XT240513010001", "2024-05-13", "400002", "300002", "100102", -20, 0);
    // Like a payment, writes one amount to both amount columns.
    auto collection = [](const char* no, const char* date, const char* kh, const char* usn,
                         double amount, const char* way) {
        InsertRow("jxc_khfk", {{"kf_sn", no},
                               {"kf_fkrq", date},
                               {"kh_sn", kh},
                               {"u_sn", usn},
                               {"kf_fkje", amount},
                               {"kf_je", amount},
                               {"kf_fkfs", way},
                               {"kf_note", ""},
                               {"a_name", "admin"}});
    };
    collection("KF240520010001", "2024-05-20", "400002", "100102", 15, "现金");
    // An opening receivable is a negative collection, mirroring the opening payable.
    collection("KF240501010002", "2024-05-01", "400001", "100101", -50, "期初应收");
    collection("KF240521010001", "2024-05-21", "400001", "100101", 200, "预收款");
    // Unlike the payment of 0, this one is listed: the salesman sales test expects it among its
    // eight May bills, with a margin of 0.00.
    collection("KF240522010001", "2024-05-22", "400002", "100102", 0, "现金");
}

// More sales over the rows above: a disabled goods item sold, a gift sold for 0, goods
// without a supplier and one whose supplier moved, a barred supplier, customers with
// region and type, an item stocked in two warehouses at different costs.
inline void SeedSalesRows() {
    // 敌杀死 (11001001) is disabled; its sale and a gift of 碳铵 for 0; a sale to a
    // code that is no customer, in April.
    InsertMovement(
        {"xs", "XS240520010001", "2024-05-20", "11001001", "300002", "400002", 3, 45, 15, "李四"});
    // Amount 0 with quantity 1 gives price 0, and the profit of -3 leaves the gift as a pure loss.
    InsertMovement(
        {"xs", "XS240525010001", "2024-05-25", "10001001", "100001", "400001", 1, 0, -3, "张三"});
    // The day before May begins, so it tests the lower edge of the period. Its customer code is in
    // neither the name map nor jxc_khxx, which leaves the stored name empty.
    InsertMovement(
        {"xs", "XS240430010001", "2024-04-30", "10000001", "100001", "400009", 2, 24, 14, "张三"});
    // Only the goods row changes; the movements of the item stay as they were.
    ExecSql("update jxc_goods set g_jy=1 where g_sn='11001001'");
    // Suppliers of the goods: 碳铵 was bought from 甲供 and has since moved to 乙供;
    // 玉米种 has none.
    ExecSql("update jxc_goods set ghs_sn='200001' where g_sn='10000001'");
    ExecSql("update jxc_goods set ghs_sn='200002' where g_sn in ('10001001','11001001')");
    // Also gives this item a negative stock and a purchase price of its own.
    ExecSql("update jxc_goods set ghs_sn='',g_kc=-1,g_jj=10 where g_sn='10010001'");
    // No goods row or movement refers to this supplier.
    InsertRow("jxc_ghsxx",
              {{"ghs_sn", "200003"}, {"ghs_name", "丙供"}, {"ghs_default", 0}, {"ghs_forbid", 1}});
    // The region 西区 is also given to customer 400002 below, so suppliers and customers share a
    // region name.
    ExecSql("update jxc_ghsxx set z_name='西区',gt_name='厂家' where ghs_sn='200002'");
    ExecSql("update jxc_khxx set z_name='东区',kt_name='批发' where kh_sn='400001'");
    ExecSql("update jxc_khxx set z_name='西区',kt_name='零售' where kh_sn='400002'");
    // 尿素 is stocked in two warehouses; the row made first holds cost 4.
    InsertRow(
        "jxc_kcsp",
        {{"g_sn", "10000001"}, {"ck_sn", "300002"}, {"kc_sl", 1}, {"kc_cbj", 4}, {"kc_xssl", 0}});
    // Together the two rows hold 1 + 6 = 7, the item's g_kc. Their costs of 4 and 6 make it
    // visible which row a statement took its cost from, and a join on g_sn alone returns the item
    // twice.
    InsertRow(
        "jxc_kcsp",
        {{"g_sn", "10000001"}, {"ck_sn", "100001"}, {"kc_sl", 6}, {"kc_cbj", 6}, {"kc_xssl", 0}});
    // Sets four columns only and leaves the rest to the table's defaults, so these headers serve
    // for being found by number and date, not for their amounts.
    auto sale = [](const char* no, const char* date) {
        InsertRow("jxc_lsxsd",
                  {{"gl_djh", no}, {"ls_xsrq", date}, {"kh_sn", "400001"}, {"ls_qk", 0}});
    };
    sale("XS240520010001", "2024-05-20");
    sale("XS240525010001", "2024-05-25");
}

// A fresh account set with the rows above; rows() checks a statement's plan (no scan of
// the movement rows) before reading its rows.
class StatisticsTest : public AccountSetTest {
protected:
    // The base class comes first because the inserts need its account set. SeedSalesRows is not
    // called here; a test that wants its rows calls it afterwards.
    void SetUp() override {
        AccountSetTest::SetUp();
        SeedStatisticsRows();
    }
    static QStringList rows(const QString& sql, const Params& p, const QStringList& fields) {
        // Only jxc_goodslist is named, so a scan of a small master table does not fail the test.
        ExpectNoScanOf({QStringLiteral("jxc_goodslist")}, sql, p);
        return rowsOf(sql, p, fields);
    }
    // A list's count select (what its grid, read on demand, gives its footers from) counts
    // and sums the list's own rows: "count|sum1|sum2..." of each, to compare.
    static std::pair<QString, QString> totals(const QString& list, const Params& lp,
                                              const QString& count, const Params& cp,
                                              const QStringList& fields) {
        // Checks the plan of the count select alone; the list's own plan is checked when it is
        // read through rows().
        ExpectNoScanOf({QStringLiteral("jxc_goodslist")}, count, cp);
        // Wraps either statement in the same totals select, so both strings have the same layout
        // and can be compared directly.
        auto run = [&](const QString& sql, const Params& p) {
            QSqlQuery& q = OpenSelect(GridTotalsSql(sql, fields), p);
            QStringList values;
            // Column 0 is the count and the sums follow, hence the inclusive bound: two fields
            // give three values. Without a result row the string stays empty.
            if (q.next())
                for (int c = 0; c <= fields.size(); ++c) values << q.value(c).toString();
            // q refers to a query owned elsewhere, so its result is closed here once the values
            // are copied out.
            q.finish();
            return values.join(QLatin1Char('|'));
        };
        // A braced list is evaluated left to right, so the list's query is finished before the
        // count's is opened.
        return {run(list, lp), run(count, cp)};
    }
};

}  // namespace jxc::test
