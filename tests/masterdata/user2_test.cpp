/*
 * Drives the employee picker TF_User2 through its grid and buttons and checks what it does to the
 * combo box of the window that called it. The global callerTag says which window that is; the tag
 * leads to a registered box, which OK refills with the employees allowed for that kind of work.
 * The usual path is pick(): set the tag, activate the picker, locate a name, click OK. Adding and
 * renaming run through modal handlers that fill the dialog in place of a user. Both callerTag and
 * the registered box are shared state, so the tag has to be right before a button is clicked.
 */
#include "user2.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "datagrid.h"
#include "fixture.h"
#include "globals.h"
#include "keyedcombo.h"
#include "modal.h"
#include "prompts.h"
#include "user.h"

using namespace jxc;
using jxc::test::AccountSetTest;

namespace {

class HandlerPickerTest : public AccountSetTest {
protected:
    // The base fixture goes first because the inserts need its account set. The three employees
    // have one flag each, so a box filled by the wrong flag shows a wrong name.
    void SetUp() override {
        AccountSetTest::SetUp();
        // 采购员 only buys, 销售员 only sells, 库管 only keeps stock.
        ExecSql(
            "insert into jxc_user (u_sn,u_name,u_jm,u_duty,u_cg,u_xs,u_kc) values "
            "('200001','采购员','CGY','张经理',1,0,0)");
        ExecSql(
            "insert into jxc_user (u_sn,u_name,u_jm,u_cg,u_xs,u_kc) values "
            "('200002','销售员','XSY',0,1,0)");
        ExecSql(
            "insert into jxc_user (u_sn,u_name,u_jm,u_cg,u_xs,u_kc) values "
            "('200003','库管','KG',0,0,1)");
        // These tags share one box, so a test tells them apart by the list they produce.
        for (const char* tag : {"jh", "th", "xs", "xsth", "xshh", "thxs", "kcdb", "bsby"})
            RegisterHandlerBox(tag, [this] { return &box_; });
        picker_ = new TF_User2;
        picker_->runActivate();
    }
    // The picker goes before the account set it reads from. callerTag is a global and would
    // otherwise carry over into the next test.
    void TearDown() override {
        delete picker_;
        callerTag.clear();
        AccountSetTest::TearDown();
    }
    QStringList items() const {
        QStringList out;
        for (int i = 0; i < box_.count(); ++i) out << box_.itemText(i);
        return out;
    }
    void pick(const QString& tag, const QString& name) {
        callerTag = tag;
        picker_->runActivate();  // each showing opens the list again
        // A failed ASSERT in a helper leaves just the helper: OK is then not clicked, and the
        // calling test goes on with an unchanged box.
        ASSERT_TRUE(picker_->findChild<DataGrid*>("cxGrid1")->locate("u_name", name));
        picker_->findChild<QPushButton*>("btnOK")->click();
    }
    QComboBox box_;
    TF_User2* picker_ = nullptr;
};

// The seeded flags show the grouping: jh and th list by u_cg, the four sales tags by u_xs, kcdb
// and bsby by u_kc.
TEST_F(HandlerPickerTest, CallerTagChoosesWhichEmployeesTheBoxLists) {
    struct Case {
        const char* tag;
        const char* picked;
        QStringList listed;
        const char* selected;  // empty: no selection
    };
    const QString extra = "新增经办人.....";
    const Case cases[] = {
        {"jh", "采购员", {"采购员", extra}, "采购员"},
        {"th", "采购员", {"采购员", extra}, "采购员"},
        {"xs", "销售员", {"销售员", extra}, "销售员"},
        {"xsth", "销售员", {"销售员", extra}, "销售员"},
        {"xshh", "销售员", {"销售员", extra}, "销售员"},
        {"thxs", "销售员", {"销售员", extra}, "销售员"},
        {"kcdb", "库管", {"库管", extra}, "库管"},
        {"bsby", "库管", {"库管", extra}, "库管"},
        // The employee lacks the flag: the box is refilled but left without a selection.
        {"jh", "销售员", {"采购员", extra}, ""},
        {"kcdb", "采购员", {"库管", extra}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.picked);
        // Neighbouring cases expect the same list, so without this a refill that did not happen
        // would pass on the items of the case before.
        box_.clear();
        pick(c.tag, c.picked);
        EXPECT_EQ(items(), c.listed);
        EXPECT_EQ(box_.currentText(), QString::fromUtf8(c.selected));
        // The last two cases end at index -1, where there is no key to ask for. Otherwise the
        // selection must be an employee and not the extra entry.
        if (box_.currentIndex() >= 0) {
            EXPECT_NE(GetComboKey(&box_, box_.currentIndex()), kExtraItemKey);
        }
    }
}

TEST_F(HandlerPickerTest, UnknownCallerOrCancelLeavesTheBoxAlone) {
    box_.addItem("原来的");
    pick("unknown", "采购员");
    EXPECT_EQ(items(), QStringList{"原来的"});
    // This tag does have a box, so here it is the cancel button that keeps the old item in place.
    callerTag = "jh";
    picker_->findChild<QPushButton*>("btnCancel")->click();
    EXPECT_EQ(items(), QStringList{"原来的"});
}

TEST_F(HandlerPickerTest, SearchAndAddedEmployeeIsListedAtOnce) {
    auto* grid = picker_->findChild<DataGrid*>("cxGrid1");
    EXPECT_EQ(grid->rowCount(), 3);
    picker_->findChild<QLineEdit*>("tkey")->setText("张");  // the post contains it
    EXPECT_EQ(grid->rowCount(), 1);
    picker_->findChild<QLineEdit*>("tkey")->setText("");
    EXPECT_EQ(grid->rowCount(), 3);

    // The handler runs instead of showing the dialog, so it activates the dialog itself before it
    // fills the fields.
    SetModalHandler([](QDialog* d) {
        auto* add = qobject_cast<TF_User_Add*>(d);
        EXPECT_NE(add, nullptr);
        add->runActivate();
        add->tname->setText("新人");
        // The sales flag stays as the dialog set it; it has to be on for the "xs" box below to
        // select him.
        add->chkCg->setChecked(false);
        add->saveValue();
        return d->result();
    });
    picker_->btnAddClick();
    SetModalHandler({});
    // The new row must be there without the picker being activated again.
    EXPECT_EQ(grid->rowCount(), 4);
    pick("xs", "新人");
    EXPECT_EQ(box_.currentText(), "新人");
}

// The employee the box had chosen is renamed in the picker and the picker closed with Esc:
// the box shows him under his new name, still by his code. Without a change, Esc leaves
// the box as it was.
TEST_F(HandlerPickerTest, ABoxLeftOnARenamedEmployeeFollowsHim) {
    pick("jh", "采购员");
    ASSERT_EQ(box_.currentText(), "采购员");
    callerTag = "jh";
    picker_->runActivate();
    auto* grid = picker_->findChild<DataGrid*>("cxGrid1");
    ASSERT_TRUE(grid->locate("u_name", "采购员"));
    SetModalHandler([](QDialog* d) {
        auto* modi = qobject_cast<TF_User_Modi*>(d);
        EXPECT_NE(modi, nullptr);
        modi->runActivate();
        modi->tname->setText("采购主管");
        modi->saveValue();
        return d->result();
    });
    picker_->btnModiClick();
    SetModalHandler({});
    picker_->findChild<QPushButton*>("btnCancel")->click();
    EXPECT_EQ(box_.currentText(), "采购主管");
    ASSERT_GE(box_.currentIndex(), 0);
    EXPECT_EQ(GetComboKey(&box_, box_.currentIndex()), "200001");
    // The new name replaces the old one; a list with both would have three items.
    EXPECT_EQ(items(), (QStringList{"采购主管", "新增经办人....."}));

    // Shown again and closed without a change: the box stays as it is.
    box_.setCurrentIndex(-1);
    // The cleared selection is the marker: a refill that selected an employee again would move the
    // index off -1.
    picker_->runActivate();
    picker_->findChild<QPushButton*>("btnCancel")->click();
    EXPECT_EQ(box_.currentIndex(), -1);
}

}  // namespace
