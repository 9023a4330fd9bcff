#pragma once
// The counter's logic tests start from the posting seed with stock in the main warehouse,
// two member classes with three members, a points rule of 10 per point and a rounding
// limit of 1 for the operator.

#include <QDate>
#include <QTime>

#include "books.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "posxs_fk_logic.h"
#include "posxs_logic.h"
#include "seeds.h"

namespace jxc::test {

class CounterTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        seed::SeedPostingMasterData(seed::kSalesHandlerName);
        Transaction tx;
        seed::SeedStockToSell(100);
        ExecSql(
            "insert into jxc_hyfl (hl_sn,hl_name,hl_zk) values ('100001','金卡',0.9),"
            "('100002','银卡',0.8)");
        ExecSql(
            "insert into jxc_hyxx (hy_sn,hy_bh,hy_name,hy_status,hl_zk,hl_name,hy_jf,hy_sj,"
            "hy_qx,hy_cg,hy_zje,hy_cs) values "
            "('100001','8001','王五',1,0.9,'金卡',100,0,0,0,0,0),"
            "('100002','8002','赵六',1,0.8,'银卡',0,0,0,0,0,0),"
            // A disabled card, past its end date, with the longest card number.
            "('100003','1234567890123456','钱七',0,0.8,'银卡',5,0,1,0,0,0)");
        ExecSql("update jxc_hyxx set hy_dqrq='2020-01-01' where hy_sn='100003'");
        ExecSql("insert into jxc_jfsz (jf_ksje,jf_mfje,jf_yelj) values (0,10,0)");
        ExecSql("update jxc_admin set a_zreoje=1 where a_name='admin'");
        tx.commit();
        baseline_ = BooksBaseline::Take();
    }

    static QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

    // A payment of the sale by the seed's guide from the main warehouse, today.
    static CounterPayment payment(const QString& billNo, CounterPayMode mode, double paid,
                                  double rounding = 0, const QString& member = {}) {
        CounterPayment p;
        p.billNo = billNo;
        p.memberCardNo = member;
        p.ckSn = seed::kWarehouse;
        p.userSn = seed::kHandler;
        p.mode = mode;
        p.paid = paid;
        p.rounding = rounding;
        p.note = QStringLiteral(" 备注 ");
        p.date = today();
        p.time = QStringLiteral("09:05:01");
        return p;
    }

    static double cash() {
        return GetFirstValue("select yh_zje from jxc_yhzh where yh_name='现金'").toDouble();
    }

    // A line of the goods item, asserted to be added; returns its id.
    static qint64 line(const QString& billNo, const QString& goods, double qty, double factor = 1) {
        qint64 id = 0;
        const QString why = AddCounterLine(billNo, goods, qty, factor, &id);
        EXPECT_TRUE(why.isEmpty()) << why.toStdString();
        return id;
    }

    BooksBaseline baseline_;
};

}  // namespace jxc::test
