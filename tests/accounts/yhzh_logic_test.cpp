#include "yhzh_logic.h"

#include "datamodule.h"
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

}  // namespace
