#pragma once
// Quotes and reminders start from the posting seed with a second customer 100003 乙客户
// (YKH), a barred customer 100004 丙客户, a second supplier 100003 乙供货商 and a second
// quoting employee 100003 王五; the relations clock stands at 2026-03-10 (a Tuesday).

#include <QDate>

#include "books.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "helpers.h"
#include "relations_clock_logic.h"
#include "seeds.h"

namespace jxc::test {

class QuoteTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        seed::SeedPostingMasterData(seed::kSalesHandlerName);
        SetRelationsToday(QDate(2026, 3, 10));
        Transaction tx;
        ExecSql(
            "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_pl,kh_forbid) values "
            "('100003','乙客户','YKH',0,0,0,0),('100004','丙客户','BKH',0,0,0,1)");
        ExecSql(
            "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lwje,ghs_pl,ghs_forbid) values "
            "('100003','乙供货商','YGHS',0,0,0)");
        ExecSql(
            "insert into jxc_user (u_sn,u_name,u_cg,u_xs,u_kc,u_cgpl,u_xspl) values "
            "('100003','王五',1,1,1,0,0)");
        tx.commit();
        baseline_ = BooksBaseline::Take();
    }
    void TearDown() override {
        SetRelationsToday({});
        AccountSetTest::TearDown();
    }

    BooksBaseline baseline_;
};

}  // namespace jxc::test
