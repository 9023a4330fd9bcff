#include "yhzh_logic.h"

#include <functional>

#include "accounts_fixture.h"
#include "datamodule.h"
#include "deletion_logic.h"
#include "fixture.h"
#include "fkfs_logic.h"
#include "helpers.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class YhzhTest : public AccountSetTest {};

QString snOf(const QString& name) {
    return GetFirstValue("select yh_sn from jxc_yhzh where yh_name=?", {name});
}

TEST_F(YhzhTest, AddModifyDeleteAndOpeningAmount) {
    EXPECT_EQ(AddAccount({"银行", "", 0, ""}), "账户名称必须填写！");
    EXPECT_EQ(AddAccount({"", "农行", 0, ""}), "账户类型必须填写！");
    // Postings find an account by name: a second account of a name is refused.
    EXPECT_EQ(AddAccount({"银行", "工行帐号", 0, ""}), "账户名称工行帐号已经存在！");
    EXPECT_EQ(AddAccount({" 银行 ", " 农行帐号 ", 250.5, "备用"}), "");
    EXPECT_EQ(
        rowOf("select yh_sn,yh_type,yh_name,yh_zje,yh_note from jxc_yhzh where yh_name='农行帐号'"),
        QStringList({"100004", "银行", "农行帐号", "250.5", "备用"}));
    const QString sn = snOf("农行帐号");
    EXPECT_EQ(ModifyAccount(sn, {"银行", "建行帐号", 0, ""}), "账户名称建行帐号已经存在！");
    EXPECT_EQ(ModifyAccount(sn, {"银行", "农行帐号", 300, "改"}), "");  // its own name is free
    EXPECT_EQ(ModifyAccount(snOf("现金"), {"现金", "现金", 1, ""}), "“现金”不能修改！");
    EXPECT_EQ(AccountDeleteRefusal(snOf("现金")), "“现金”不能删除！");

    EXPECT_EQ(OpeningAmountRefusal(sn), "");
    SetOpeningAmount(sn, 88);
    EXPECT_EQ(GetFirstValue("select yh_zje from jxc_yhzh where yh_sn=?", {sn}), "88");
    ExecSql("insert into jxc_xjyh (xj_rq,xj_je,xj_kmmc) values ('2024-03-01',0,'农行帐号')");
    EXPECT_EQ(OpeningAmountRefusal(sn), "该银行账户已有业务发生，不能建立期初帐！");

    // An account named by journal rows stays.
    EXPECT_EQ(AccountDeleteRefusal(sn), "该银行账户已有业务发生，不能删除！");
    DeleteAccount(sn);
    EXPECT_EQ(snOf("农行帐号"), sn);
    ExecSql("delete from jxc_xjyh");
    EXPECT_EQ(AccountDeleteRefusal(sn), "");
    DeleteAccount(sn);
    EXPECT_EQ(snOf("农行帐号"), "");
}

TEST_F(YhzhTest, PaymentMethods) {
    EXPECT_EQ(AddPaymentMethod("   "), "付款方式必须填写！");
    EXPECT_EQ(AddPaymentMethod("支票"), "");
    EXPECT_EQ(AddPaymentMethod("支票"), "");  // names need not be unique
    EXPECT_EQ(rowOf("select group_concat(fk_sn||':'||fk_name,',') from jxc_fkfs order by id"),
              QStringList({"100001:现金,100002:银行转帐,100003:支票,100004:支票"}));
    DeletePaymentMethod("100001");
    EXPECT_EQ(GetFirstValue("select count(*) from jxc_fkfs where fk_name='现金'"), "0");
}

// A renamed account takes its journal rows along; an account in use keeps its balance
// through the modify dialog and cannot be deleted.
class YhzhInUseTest : public AccountsTest {};

TEST_F(YhzhInUseTest, RenameCarriesRowsBalanceGateAndDeleteGuard) {
    const QString sn = snOf("工行帐号");
    SetOpeningAmount(sn, 40);
    const BooksBaseline baseline = BooksBaseline::Take();
    SalesBill sale = saleOf(kS1, seed::kGoodsA, 10, 3, 30, "qk", kSaleDate);
    sale.account = QStringLiteral("工行帐号");
    PostSale(sale);
    EXPECT_EQ(GetFirstValue("select yh_zje from jxc_yhzh where yh_sn=?", {sn}), "70");
    EXPECT_BOOKS_BALANCED(baseline);

    // Renamed with a balance typed over: the name and its rows move, the balance stays.
    EXPECT_EQ(ModifyAccount(sn, {"银行", " 农行帐号 ", 999, "改名"}), "");
    EXPECT_EQ(rowOf("select yh_type,yh_name,yh_zje,yh_note from jxc_yhzh where yh_sn=?", {sn}),
              QStringList({"银行", "农行帐号", "70", "改名"}));
    EXPECT_EQ(GetFirstValue("select group_concat(distinct xj_kmmc) from jxc_xjyh"), "农行帐号");
    EXPECT_TRUE(AccountInUse(sn));
    EXPECT_EQ(OpeningAmountRefusal(sn), "该银行账户已有业务发生，不能建立期初帐！");
    EXPECT_EQ(AccountDeleteRefusal(sn), "该银行账户已有业务发生，不能删除！");
    // The balance less its journal is still the opening amount, now under the new name.
    const BooksBaseline renamed = BooksBaseline::Take();
    EXPECT_EQ(renamed.account("农行帐号"), 40);
    EXPECT_EQ(renamed.account("工行帐号"), 0);

    // A later deletion of the sale reverses into the renamed account.
    DeleteDocument(CustomerSide(), kS1, QStringLiteral("开错单"));
    EXPECT_EQ(GetFirstValue("select yh_zje from jxc_yhzh where yh_sn=?", {sn}), "40");
    EXPECT_BOOKS_BALANCED(renamed);

    // An account with no journal row takes the balance typed.
    const QString other = snOf("建行帐号");
    EXPECT_FALSE(AccountInUse(other));
    EXPECT_EQ(ModifyAccount(other, {"银行", "建行帐号", 12.5, ""}), "");
    EXPECT_EQ(GetFirstValue("select yh_zje from jxc_yhzh where yh_sn=?", {other}), "12.5");
}

// Any row that keeps an account's name keeps the account (the rows a rename carries its
// name into): a pending bill that will book onto it, a journal row, a journal row kept
// from a deletion. Deleted, the pending bill's approval would be refused as naming no
// account, and an account given the name later would take those rows over.
TEST_F(YhzhInUseTest, AnAccountAnyRowNamesStays) {
    const QString kept = QStringLiteral("该银行账户已有业务发生，不能删除！");
    struct Case {
        const char* name;
        std::function<void()> hold;  // makes a row keep the name 农行帐号
        bool kept;
    };
    const Case cases[] = {
        {"a pending sale",
         [] {
             SalesBill sale = saleOf(kS1, seed::kGoodsA, 10, 3, 30, "qk", kSaleDate);
             sale.account = QStringLiteral("农行帐号");
             SavePendingSale(sale);
         },
         true},
        {"a journal row",
         [] {
             ExecSql("insert into jxc_xjyh (xj_rq,xj_je,xj_kmmc) values (?,0,'农行帐号')",
                     {kSaleDate});
         },
         true},
        {"a journal row kept from a deletion",
         [] {
             ExecSql(
                 "insert into jxc_xjyhsc (xj_id,xj_rq,xj_je,xj_kmmc,sc_name) "
                 "values (1,?,0,'农行帐号','admin')",
                 {kSaleDate});
         },
         true},
        {"rows of another account only",
         [] {
             SalesBill sale = saleOf(kS1, seed::kGoodsA, 10, 3, 30, "qk", kSaleDate);
             sale.account = QStringLiteral("建行帐号");
             SavePendingSale(sale);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onFreshSet([&] {
            const BooksBaseline baseline = BooksBaseline::Take();
            ASSERT_EQ(AddAccount({"银行", "农行帐号", 0, ""}), "");
            const QString sn = snOf("农行帐号");
            c.hold();
            EXPECT_EQ(AccountDeleteRefusal(sn), c.kept ? kept : QString());
            DeleteAccount(sn);
            EXPECT_EQ(snOf("农行帐号"), c.kept ? sn : QString());
            // A pending bill still finds its account when approved, and books onto it.
            if (GetFirstValue("select sh_kmmc from jxc_shdj where gl_djh=?", {kS1}) ==
                QLatin1String("农行帐号")) {
                EXPECT_TRUE(ApprovePendingSale(kS1, 30, QString(), QString(), QString()));
                EXPECT_EQ(GetFirstValue("select yh_zje from jxc_yhzh where yh_sn=?", {sn}), "30");
            }
            EXPECT_BOOKS_BALANCED(baseline);
        });
    }
}

}  // namespace
