// Members name their class by its name: a class name names one class. Adding or renaming
// a class to a name another class has is refused; and in an account set that holds two
// classes of one name from before, 修改会员 shows each member his own class (the one of his
// name and discount), so that saving him unchanged leaves the discount the counter gives.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "counter_fixture.h"
#include "datagrid.h"
#include "hygl.h"
#include "hygl_add.h"
#include "hygl_logic.h"
#include "keyedcombo.h"
#include "modal.h"
#include "posxs_logic.h"
#include "prompts.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class MemberClassNameTest : public CounterTest {
protected:
    void TearDown() override {
        SetModalHandler(nullptr);
        for (QDialog* w : std::initializer_list<QDialog*>{F_Hygl, F_Hygl_Modi}) delete w;
        F_Hygl = nullptr, F_Hygl_Modi = nullptr;
        CounterTest::TearDown();
    }
};

// The fixture's classes are 金卡 (100001, 0.9) and 银卡 (100002, 0.8).
TEST_F(MemberClassNameTest, ASecondClassOfOneNameIsRefused) {
    struct Case {
        const char* name;
        const char* classSn;  // empty: a new class
        const char* className;
        const char* refusal;
    } cases[] = {
        {"new, taken", "", "银卡", "分类名称不能重复！"},
        {"new, taken once trimmed", "", " 银卡 ", "分类名称不能重复！"},
        {"renamed to another's", "100001", "银卡", "分类名称不能重复！"},
        {"renamed to its own", "100002", "银卡", ""},
        {"new, free", "", "铜卡", ""},
        {"renamed, free", "100001", "白金卡", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString sn = QString::fromUtf8(c.classSn);
        const QString got = sn.isEmpty()
                                ? AddMemberClass(QString::fromUtf8(c.className), "0.7")
                                : ModifyMemberClass(sn, QString::fromUtf8(c.className), "0.7");
        EXPECT_EQ(got, QString::fromUtf8(c.refusal));
    }
    EXPECT_EQ(rowsOf("select hl_sn||':'||hl_name as c from jxc_hyfl order by id", {}, {"c"}),
              (QStringList{"100001:白金卡", "100002:银卡", "100003:铜卡"}));
}

// An account set from before holds 银卡 twice: 100002 at 0.8 (赵六) and 100004 at 0.7 (孙八,
// saved when 100004 was 0.7). Each member's dialog shows his own class and discount, and
// saving him unchanged keeps what the counter reads. A member whose discount neither class
// has any more keeps his class as stored.
TEST_F(MemberClassNameTest, ModifyShowsTheMembersOwnClassOfASharedName) {
    ExecSql("insert into jxc_hyfl (hl_sn,hl_name,hl_zk) values ('100004','银卡',0.7)");
    ExecSql(
        "insert into jxc_hyxx (hy_sn,hy_bh,hy_name,hy_status,hl_zk,hl_name,hy_jf,hy_sj,hy_qx,"
        "hy_cg,hy_zje,hy_cs) values ('100004','8004','孙八',1,0.7,'银卡',0,0,0,0,0,0),"
        "('100005','8005','周九',1,0.75,'银卡',0,0,0,0,0,0)");
    struct Case {
        const char* member;
        const char* card;
        const char* shownKey;  // the class the dialog selects; empty: none
        const char* shownText;
        const char* shownDiscount;
        const char* discountAfter;  // the counter's discount once saved unchanged
    } cases[] = {
        {"100002", "8002", "100002", "银卡", "0.80", "0.8"},
        {"100004", "8004", "100004", "银卡", "0.70", "0.7"},
        {"100005", "8005", "", "", "0.75", "0.75"},
    };
    ScriptedPrompts prompts;
    F_Hygl = new TF_Hygl;
    F_Hygl->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        ASSERT_TRUE(F_Hygl->gridHy->locate("hy_sn", QString::fromUtf8(c.member)));
        QString key = "?", text = "?", discount = "?", placeholder = "?";
        SetModalHandler([&](QDialog* d) {
            d->show();
            QComboBox* box = F_Hygl_Modi->comHyfl;
            key = box->currentIndex() < 0 ? QString() : GetComboKey(box, box->currentIndex());
            text = box->currentText();
            placeholder = box->placeholderText();
            discount = F_Hygl_Modi->thlzk->text();
            F_Hygl_Modi->saveValue();
            d->hide();
            return d->result();
        });
        F_Hygl->btnModiClick();
        SetModalHandler(nullptr);
        EXPECT_EQ(key, QString::fromUtf8(c.shownKey));
        EXPECT_EQ(text, QString::fromUtf8(c.shownText));
        if (!*c.shownKey) {
            EXPECT_EQ(placeholder, "银卡") << "the stored class name, greyed";
        }
        EXPECT_EQ(discount, QString::fromUtf8(c.shownDiscount));
        CounterMember m;
        ASSERT_TRUE(FindCounterMember(QString::fromUtf8(c.card), &m));
        EXPECT_EQ(m.className, "银卡");
        EXPECT_EQ(m.discount, QString::fromUtf8(c.discountAfter));
    }
    EXPECT_EQ(prompts.texts(), QStringList{});
}

}  // namespace
