/*
 * Builds the sales data by writing the tables directly instead of calling the posting code, so the
 * rows of one bill agree only because the helpers here keep them in step. SetUp lays down the
 * master data first, then the bills. For each line, the sale and return helpers store a line row
 * and a matching movement row, summing the amounts as they go, and finish with a header that
 * carries the total. Dates are counted back from the current day, so the bills keep their distance
 * from today whenever the tests run.
 */
#pragma once
// A small set of posted sales and customer returns for the sales queries: two sales of
// today and yesterday for two customers in two warehouses by two operators, an old sale
// outside the opening period, and one customer return, written as their postings leave
// them (headers, lines, movement rows 'xs' and 'xt').

#include <QDate>
#include <initializer_list>
#include <tuple>

#include "datamodule.h"
#include "fixture.h"
#include "seeds.h"

namespace jxc::test {

class SalesQueryFixture : public AccountSetTest {
protected:
    static inline const QString kOtherCustomer = QStringLiteral("100003");
    static inline const QString kOtherCustomerName = QStringLiteral("乙农场");
    static inline const QString kOtherWarehouse = QStringLiteral("100002");
    // The bill numbers are fixed while the dates move with the current day, so the digits inside a
    // number say nothing about the date its bill is stored under.
    static inline const QString kOld = QStringLiteral("XS230101010001");
    static inline const QString kFirst = QStringLiteral("XS240301010001");
    static inline const QString kSecond = QStringLiteral("XS240301010002");
    static inline const QString kReturn = QStringLiteral("XT240301010001");

    static QString day(int daysAgo) {
        return QDate::currentDate().addDays(-daysAgo).toString(QStringLiteral("yyyy-MM-dd"));
    }

    void SetUp() override {
        AccountSetTest::SetUp();
        // Goods, customers and warehouses must exist before the first bill: movement() copies the
        // goods' name and looks up the other names at the moment it writes.
        seed::SeedPostingMasterData(seed::kSalesHandlerName);
        ExecSql(
            "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_pl,kh_forbid) "
            "values (?,?,'YNC',0,0,0,0)",
            {kOtherCustomer, kOtherCustomerName});
        ExecSql("insert into jxc_ckxx (ck_sn,ck_name) values (?,'二仓库')", {kOtherWarehouse});
        // Goods A costs 5: 15 sold for 100.00 is a profit of 25.00; goods B given away.
        sale(kOld, seed::kCustomer, seed::kWarehouse, day(100), "admin", {{seed::kGoodsA, 1, 7}});
        // This bill totals 100, all of it from goods A; B's line of 2 pieces at amount 0 gets
        // price 0.
        sale(kFirst, seed::kCustomer, seed::kWarehouse, day(0), "admin",
             {{seed::kGoodsA, 15, 100}, {seed::kGoodsB, 2, 0}});
        sale(kSecond, kOtherCustomer, kOtherWarehouse, day(1), "王五", {{seed::kGoodsA, 1, 7}});
        // Quantities and amounts are passed as positive numbers here too; customerReturn() turns
        // the signs where they are needed.
        customerReturn(kReturn, kOtherCustomer, kOtherWarehouse, day(0), {{seed::kGoodsA, 1, 7}});
    }

    static QString customerName(const QString& kh) {
        return GetFirstValue("select kh_name from jxc_khxx where kh_sn=?", {kh});
    }

    // Takes signed figures: a sale passes them positive, a return negative. The price is their
    // quotient, so it stays positive either way: -7 / -1 = 7. A quantity of 0 gives price 0
    // instead of a division by zero.
    static void movement(const char* flag, const QString& no, const QString& kh, const QString& ck,
                         const QString& date, const QString& op, const QString& g, double sl,
                         double zje) {
        // The row is selected from jxc_goods, so an unknown goods key inserts nothing and raises
        // no error. ck is bound twice, once as the key and once for the name lookup, and the
        // customer goes into the ghs_ columns.
        ExecSql(
            "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,gl_dj,gl_sl,"
            "gl_zje,a_name,ck_sn,ck_name,ghs_sn,ghs_name) select ?,?,?,g_sn,g_name,?,?,?,?,?,"
            "(select ck_name from jxc_ckxx where ck_sn=?),?,? from jxc_goods where g_sn=?",
            {QString::fromLatin1(flag), no, date, sl != 0 ? zje / sl : 0.0, sl, zje, op, ck, ck, kh,
             customerName(kh), g});
    }

    // Every line needs a quantity other than 0, because the line's price is zje / sl without a
    // guard.
    static void sale(const QString& no, const QString& kh, const QString& ck, const QString& date,
                     const QString& op,
                     std::initializer_list<std::tuple<QString, double, double>> lines) {
        double total = 0;
        for (const auto& [g, sl, zje] : lines) {
            ExecSql(
                "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,a_name,ls_dzl,"
                "ls_zhje) values (?,?,?,?,?,?,1,?)",
                {no, g, zje / sl, sl, zje, op, zje});
            movement("xs", no, kh, ck, date, op, g, sl, zje);
            total += zje;
        }
        // Written after the loop because the total is known only then. It fills both ls_yfje and
        // ls_sfje, with ls_qk 0, and u_sn is the same handler whichever operator is passed.
        ExecSql(
            "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,u_sn,"
            "ls_note,a_name,ls_yhje,ls_th,ls_qk) values (?,?,?,?,?,?,?,'',?,0,0,0)",
            {no, kh, ck, date, total, total, seed::kHandler, op});
    }

    // The signs differ by table: for kReturn the line row holds 1 and 7, the movement -1 and -7,
    // and the header -7. The operator is fixed to admin.
    static void customerReturn(const QString& no, const QString& kh, const QString& ck,
                               const QString& date,
                               std::initializer_list<std::tuple<QString, double, double>> lines) {
        double total = 0;
        for (const auto& [g, sl, zje] : lines) {
            ExecSql(
                "insert into jxc_xsthsp (gl_djh,g_sn,th_dj,th_sl,th_zje,a_name,th_dzl,"
                "th_zhje) values (?,?,?,?,?,'admin',1,?)",
                {no, g, zje / sl, sl, zje, zje});
            movement("xt", no, kh, ck, date, QStringLiteral("admin"), g, -sl, -zje);
            total += zje;
        }
        ExecSql(
            "insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,th_xsrq,th_yfje,th_sfje,u_sn,"
            "th_note,a_name,th_qk) values (?,?,?,?,?,?,?,'','admin',0)",
            {no, kh, ck, date, -total, -total, seed::kHandler});
    }
};

}  // namespace jxc::test
