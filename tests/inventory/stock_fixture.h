#pragma once
// The fixture of the stock bill tests: the posting seed (handler 100002 with the stock flag,
// goods 10000001 at g_jj 5 and 10000002 at g_jj 8, warehouse 100001 主仓库) plus a second
// warehouse 100002 副仓库, and helpers that lay down stock rows with their goods totals.

#include <QDate>

#include "datamodule.h"
#include "posting_fixture.h"

namespace jxc::test {

inline const QString kSecondWarehouse = QStringLiteral("100002");
inline const QString kSecondWarehouseName = QStringLiteral("副仓库");

class StockBillTest : public PostingSeedTest {
protected:
    StockBillTest()
        : PostingSeedTest(
              QStringLiteral("王五"),
              {"jxc_kcsp", "jxc_goods", "jxc_kcjs", "jxc_kcdbd", "jxc_dbsp", "jxc_bsd", "jxc_bssp",
               "jxc_byd", "jxc_bysp", "jxc_yyfy", "jxc_log", "jxc_tempspxf"}) {}

    void SetUp() override {
        PostingSeedTest::SetUp();
        ExecSql(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name) values (?,?)"),
                {kSecondWarehouse, kSecondWarehouseName});
    }

    // A stock row with its quantity added to the goods' total, as a receipt leaves it.
    static void stock(const QString& ckSn, const QString& goodsSn, double qty, double cost) {
        ExecSql(QStringLiteral("insert into jxc_kcsp (kc_sl,kc_cbj,kc_xssl,g_sn,ck_sn) "
                               "values (?,?,0,?,?)"),
                {qty, cost, goodsSn, ckSn});
        ExecSql(QStringLiteral("update jxc_goods set g_kc=coalesce(g_kc,0)+? where g_sn=?"),
                {qty, goodsSn});
    }
    // "quantity|cost" of a stock row; empty when there is none.
    static QString stockRow(const QString& ckSn, const QString& goodsSn) {
        const QStringList r =
            rowOf(QStringLiteral("select kc_sl,kc_cbj from jxc_kcsp where ck_sn=? and g_sn=?"),
                  {ckSn, goodsSn});
        return r.isEmpty() ? QString() : r.join(QLatin1Char('|'));
    }
    static double goodsTotal(const QString& goodsSn) {
        return GetFirstValue(QStringLiteral("select g_kc from jxc_goods where g_sn=?"), {goodsSn})
            .toDouble();
    }
    // "js_sl|js_zje" of a warehouse's month row; empty when there is none.
    static QString monthRow(const QString& month, const QString& ckSn) {
        const QStringList r =
            rowOf(QStringLiteral("select js_sl,js_zje from jxc_kcjs where js_rq=? and ck_sn=?"),
                  {month, ckSn});
        return r.isEmpty() ? QString() : r.join(QLatin1Char('|'));
    }
    // A failing statement at the end of every save: the log line is written last.
    static void failLogWrites() {
        ExecSql(
            QStringLiteral("create trigger fail_log before insert on jxc_log "
                           "begin select raise(abort,'log refused'); end"));
    }
};

}  // namespace jxc::test
