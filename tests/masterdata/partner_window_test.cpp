/*
 * Drives the supplier and customer windows through their own widgets, with nested dialogs run by a
 * scripted modal handler instead of a user. A test installs the handler first and then clicks the
 * button that opens the dialog; whatever the dialog did is checked in the grid and in the database
 * after the click returns. The windows are globals, so the fixture destroys them after each test.
 * Message boxes are answered from a ScriptedPrompts queue, which also records their texts for
 * comparison.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>

#include "books.h"
#include "datagrid.h"
#include "fixture.h"
#include "ghsgl.h"
#include "ghstype.h"
#include "globals.h"
#include "helpers.h"
#include "khgl.h"
#include "khtype.h"
#include "modal.h"
#include "prompts.h"
#include "zone.h"

using namespace jxc;
using jxc::test::child;

namespace {

class PartnerWindowTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        curAdminName = QStringLiteral("admin");
        callerTag.clear();
    }
    void TearDown() override {
        // A handler may hold references to locals of the test body, which has already returned, so
        // it is dropped before any window is destroyed.
        SetModalHandler(nullptr);
        // Windows are kept for the run; each test starts with fresh ones.
        delete F_Ghsgl, F_Ghsgl = nullptr;
        // The comma runs the delete first and then clears the pointer, so no global is left
        // dangling for the next test.
        delete F_Ghsgl_Add, F_Ghsgl_Add = nullptr;
        delete F_Ghsgl_Modi, F_Ghsgl_Modi = nullptr;
        delete F_Ghsgl_Search, F_Ghsgl_Search = nullptr;
        delete F_Ghsgl_Copy, F_Ghsgl_Copy = nullptr;
        delete F_Khgl, F_Khgl = nullptr;
        delete F_Khgl_Add, F_Khgl_Add = nullptr;
        delete F_Khgl_Modi, F_Khgl_Modi = nullptr;
        delete F_Khgl_Search, F_Khgl_Search = nullptr;
        delete F_Khgl_Copy, F_Khgl_Copy = nullptr;
        delete F_Ghsgl_Type, F_Ghsgl_Type = nullptr;
        delete F_Khgl_Type, F_Khgl_Type = nullptr;
        delete F_Zone, F_Zone = nullptr;
        // The base fixture goes last, so the windows are gone before the account set they work on
        // is torn down.
        AccountSetTest::TearDown();
    }
    // Looks the code up by name, since a partner added through a window gets a code the test does
    // not choose. The column prefix follows from the table: "ghs" for jxc_ghsxx, "kh" for anything
    // else.
    QString code(const QString& table, const QString& name) {
        const QString p = table == "jxc_ghsxx" ? "ghs" : "kh";
        return GetFirstValue("select " + p + "_sn from " + table + " where " + p + "_name=?",
                             {name});
    }
    // A nested modal window is shown (so it sets itself up) and driven by fill.
    void onModal(std::function<void(QDialog*)> fill) {
        // fill is copied into the handler, which outlives this call, but locals that fill itself
        // captured by reference must still exist when the button is clicked. A dialog that fill
        // leaves open is rejected, so the opener gets an answer; one already closed by its OK
        // button keeps its result.
        SetModalHandler([fill](QDialog* d) {
            d->show();
            fill(d);
            if (d->isVisible()) d->reject();
            return d->result();
        });
    }
};

TEST_F(PartnerWindowTest, SupplierAddThroughTheListShowsInGridAndLocksOnModify) {
    TF_Ghsgl* list = EnsureGhsgl();
    list->show();
    ASSERT_EQ(list->grid()->rowCount(), 1);
    onModal([](QDialog* d) {
        // The spaces around the name must not reach the table: the code is looked up below by the
        // trimmed name.
        child<QLineEdit>(d, "tname")->setText(" 绿丰种业 ");
        child<QDoubleSpinBox>(d, "tlwje")->setValue(500);
        child<QComboBox>(d, "ctype")->setCurrentText("B级供货商");
        child<QPushButton>(d, "btnOK")->click();
    });
    child<QPushButton>(list, "btnAdd")->click();
    EXPECT_EQ(list->grid()->rowCount(), 2);
    const QString sn = code("jxc_ghsxx", "绿丰种业");
    ASSERT_FALSE(sn.isEmpty());
    EXPECT_EQ(GetFirstValue("select gt_name from jxc_ghsxx where ghs_sn=?", {sn}), "B级供货商");
    EXPECT_EQ(list->grid()->footerText(0), "合计：  2");

    // The modify window shows the payable and locks name and balance.
    ASSERT_TRUE(list->grid()->locate("ghs_sn", sn));
    bool nameEnabled = true, balanceEnabled = true;
    double shown = 0;
    onModal([&](QDialog* d) {
        nameEnabled = child<QLineEdit>(d, "tname")->isEnabled();
        balanceEnabled = child<QDoubleSpinBox>(d, "tlwje")->isEnabled();
        shown = child<QDoubleSpinBox>(d, "tlwje")->value();
        child<QLineEdit>(d, "tlxr")->setText("李");
        child<QPushButton>(d, "btnOK")->click();
    });
    child<QPushButton>(list, "btnModi")->click();
    EXPECT_FALSE(nameEnabled);
    EXPECT_FALSE(balanceEnabled);
    EXPECT_DOUBLE_EQ(shown, 500);
    // The balance is stored with the opposite sign: 500 entered in the window is -500.0 in
    // ghs_lwje, and the modify window turns it back into 500.
    EXPECT_EQ(GetFirstValue("select ghs_lxr||'|'||ghs_lwje from jxc_ghsxx where ghs_sn=?", {sn}),
              "李|-500.0");
    // Adding with a balance wrote one jxc_ghsfk row; saving the modify window must not write
    // another.
    EXPECT_EQ(count("jxc_ghsfk", "ghs_sn=?", {sn}), 1);
    EXPECT_BOOKS_BALANCED();
}

TEST_F(PartnerWindowTest, AddRefusalsKeepTheWindowOpen) {
    TF_Khgl* list = EnsureKhgl();
    list->show();
    test::ScriptedPrompts prompts;
    // One answer for each refused OK click: the first click comes with no name entered, the second
    // with a name already taken.
    prompts.answer(PromptAnswer::Ok);
    prompts.answer(PromptAnswer::Ok);
    bool stillOpen = false;
    onModal([&](QDialog* d) {
        child<QPushButton>(d, "btnOK")->click();
        // The spaces are trimmed before the comparison, so this collides with the existing
        // customer "普通客户".
        child<QLineEdit>(d, "tname")->setText(" 普通客户 ");
        child<QPushButton>(d, "btnOK")->click();
        // Visibility has to be read inside the handler, because onModal rejects a dialog that is
        // still open once this returns.
        stillOpen = d->isVisible();
    });
    child<QPushButton>(list, "btnAdd")->click();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(prompts.texts(), (QStringList{"客户名称必须填写！", "客户已经存在！"}));
    EXPECT_EQ(count("jxc_khxx"), 1);
}

TEST_F(PartnerWindowTest, DeleteRefusesBusinessThenBuiltInThenAsks) {
    ExecSql("insert into jxc_khxx (kh_sn,kh_name) values ('100002','甲')");
    ExecSql("insert into jxc_khxx (kh_sn,kh_name) values ('100003','乙')");
    // This purchase record carrying the customer's code is what makes 100002 count as having
    // business.
    ExecSql("insert into jxc_jhgl (gl_djh,kh_sn) values ('JH1','100002')");
    TF_Khgl* list = EnsureKhgl();
    list->show();
    struct Case {
        QString sn;
        QString text;
        PromptAnswer answer;
        int rowsAfter;
    };
    // The table starts with three customers, one preset and two inserted above. The last two cases
    // use the same customer: answering No keeps it, so it is still there for Yes to remove, going
    // from 3 rows to 2.
    const Case cases[] = {
        {"100002", "该客户已发生过业务，不能删除！", PromptAnswer::Ok, 3},
        {"100001", "该客户为系统内置客户，不能删除！", PromptAnswer::Ok, 3},
        {"100003", "您确定要删除当前客户吗！", PromptAnswer::No, 3},
        {"100003", "您确定要删除当前客户吗！", PromptAnswer::Yes, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.sn).toStdString());
        ASSERT_TRUE(list->grid()->locate("kh_sn", c.sn));
        // Created anew for each case, so texts() holds only the prompt of that one click.
        test::ScriptedPrompts prompts;
        prompts.answer(c.answer);
        child<QPushButton>(list, "btnDel")->click();
        EXPECT_EQ(prompts.texts(), QStringList{c.text});
        EXPECT_EQ(count("jxc_khxx"), c.rowsAfter);
        EXPECT_EQ(list->grid()->rowCount(), c.rowsAfter);
    }
    EXPECT_BOOKS_BALANCED();
}

TEST_F(PartnerWindowTest, BarringKeepsThePartnerListed) {
    TF_Ghsgl* list = EnsureGhsgl();
    list->show();
    ASSERT_TRUE(list->grid()->locate("ghs_sn", "100001"));
    list->doForbid(true);
    // No where clause is needed, as the grid check below shows a single supplier.
    EXPECT_EQ(GetFirstValue("select ghs_forbid from jxc_ghsxx"), "1");
    EXPECT_EQ(list->grid()->rowCount(), 1);
    // The grid must show the new flag as well, with its current row still on the barred supplier.
    EXPECT_EQ(list->grid()->value(list->grid()->currentRow(), "ghs_forbid").toInt(), 1);
    list->doForbid(false);
    EXPECT_EQ(GetFirstValue("select ghs_forbid from jxc_ghsxx"), "0");
}

TEST_F(PartnerWindowTest, SearchesAndPrintFollowTheFilter) {
    ExecSql(
        "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_tele,ghs_address) values "
        "('100002','绿丰','LF','555','北路')");
    ExecSql(
        "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_tele,ghs_address) values "
        "('100003','金穗','JS','666','南路')");
    TF_Ghsgl* list = EnsureGhsgl();
    list->show();
    // The lower-case key finds the supplier whose ghs_jm is "LF", so the search ignores case.
    child<QLineEdit>(list, "tkey")->setText("lf");
    list->quickSearch();
    EXPECT_EQ(list->grid()->rowCount(), 1);
    // Printing takes the filtered rows, not the whole table: one row here although three suppliers
    // exist.
    const ReportDataset printed = list->printRows();
    ASSERT_EQ(printed.rows.size(), 1);
    EXPECT_EQ(printed.rows[0][0], "绿丰");
    EXPECT_EQ(printed.captions[0], "供货商名称");
    EXPECT_TRUE(list->makeReport().html().contains("供货商信息"));

    // The third text is matched against the telephone. "金穗" does not match the earlier key "lf",
    // so finding it shows that the field filter replaces the quick search and is not combined with
    // it.
    list->fieldFilter({"", "", "666", ""});
    ASSERT_EQ(list->grid()->rowCount(), 1);
    EXPECT_EQ(list->grid()->value(list->grid()->visibleRows()[0], "ghs_name").toString(), "金穗");
    list->fieldFilter({"", "", "", ""});
    EXPECT_EQ(list->grid()->rowCount(), 3);

    // The search dialog hands its trimmed texts to the field filter.
    onModal([](QDialog* d) {
        // Trimmed to "北", this matches part of the address "北路", so only "绿丰" remains.
        child<QLineEdit>(d, "taddress")->setText(" 北 ");
        child<QPushButton>(d, "btnOK")->click();
    });
    child<QPushButton>(list, "btnSearch")->click();
    EXPECT_EQ(list->grid()->rowCount(), 1);
    // No import window is wired here: its button stays disabled.
    EXPECT_FALSE(child<QPushButton>(list, "btnImport")->isEnabled());
}

TEST_F(PartnerWindowTest, CopyWindowsSkipBarredAndRefuseTakenNames) {
    // The balance of 300 is there to show that a copied supplier does not take it over.
    ExecSql(
        "insert into jxc_khxx (kh_sn,kh_name,kh_lwje,kh_forbid) values ('100002','两栖',300,0)");
    ExecSql("insert into jxc_khxx (kh_sn,kh_name,kh_forbid) values ('100003','停用',1)");
    TF_Ghsgl* list = EnsureGhsgl();
    list->show();
    int offered = -1;
    onModal([&](QDialog* d) {
        auto* copy = static_cast<TF_Ghsgl_Copy*>(d);
        offered = copy->grid()->rowCount();
        ASSERT_TRUE(copy->grid()->locate("kh_sn", "100002"));
        child<QPushButton>(d, "btnOK")->click();
    });
    child<QPushButton>(list, "btnCopy")->click();
    // Three customers exist, but the barred one is not offered, which leaves the preset one and
    // 100002.
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(list->grid()->rowCount(), 2);
    const QString sn = code("jxc_ghsxx", "两栖");
    EXPECT_EQ(GetFirstValue("select ghs_lwje2 from jxc_ghsxx where ghs_sn=?", {sn}).toDouble(), 0);
    // The copy window lists customers, and their query must no longer be open once that window is
    // done.
    EXPECT_FALSE(PartnerQueryOpen(PartnerKind::Customer()));

    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Ok);
    bool stillOpen = false;
    onModal([&](QDialog* d) {
        auto* copy = static_cast<TF_Ghsgl_Copy*>(d);
        ASSERT_TRUE(copy->grid()->locate("kh_sn", "100002"));
        // Copies the same customer a second time. Its name is now taken among the suppliers, so
        // the copy is refused and the window stays open.
        copy->copyCurrent();
        stillOpen = d->isVisible();
    });
    child<QPushButton>(list, "btnCopy")->click();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(prompts.texts(), QStringList{"供货商已经存在！"});
    EXPECT_EQ(count("jxc_ghsxx"), 2);
}

// The type window refills its opener's list on "退出", not on Esc.
TEST_F(PartnerWindowTest, TypeWindowRefillsOpenerOnlyOnExit) {
    TF_Ghsgl_Add* add = EnsureGhsglAdd();
    add->show();
    const int before = add->typeBox()->count();
    SetModalHandler([](QDialog* d) {
        d->show();
        auto* w = static_cast<TF_Ghsgl_Type*>(d);
        // The tag tells the type window which window opened it. It must be set while the type
        // window runs and empty again after the click.
        EXPECT_EQ(callerTag, "ghsgl_add");
        w->doAdd();
        child<QLineEdit>(d, "tname")->setText("D级供货商");
        w->doConfirm();
        // The new type is already saved by doConfirm, so leaving with Esc skips only the refill of
        // the opener's list, not the save.
        w->reject();  // Esc
        return d->result();
    });
    child<QPushButton>(add, "btnType")->click();
    EXPECT_TRUE(callerTag.isEmpty());
    EXPECT_EQ(add->typeBox()->count(), before);

    // Nothing is added this time: the type saved in the first round is picked up by the refill,
    // hence one more entry than before.
    SetModalHandler([](QDialog* d) {
        d->show();
        auto* w = static_cast<TF_Ghsgl_Type*>(d);
        // The opener's box is expected to end up on the row located here.
        w->grid()->locate("gt_name", "D级供货商");
        child<QPushButton>(d, "btnExit")->click();
        return d->result();
    });
    child<QPushButton>(add, "btnType")->click();
    EXPECT_EQ(add->typeBox()->count(), before + 1);
    EXPECT_EQ(add->typeBox()->currentText(), "D级供货商");
}

TEST_F(PartnerWindowTest, RegionWindowRefusesNamesInUse) {
    // Only a customer holds this region, which is enough to refuse the delete.
    ExecSql("insert into jxc_khxx (kh_sn,kh_name,z_name) values ('100002','甲','其他区域')");
    TF_Zone* w = EnsureZone();
    w->show();
    ASSERT_TRUE(w->grid()->locate("z_name", "其他区域"));
    test::ScriptedPrompts prompts;
    prompts.answer(PromptAnswer::Ok);
    child<QPushButton>(w, "btnDel")->click();
    EXPECT_EQ(prompts.texts(), QStringList{"该地区供货商在使用，不能删除！"});
    EXPECT_EQ(count("jxc_zone"), 3);
}

}  // namespace

// Leaving the type window with "退出" without picking a row leaves the customer's type
// as it was; a row picked there (clicked) becomes the type.
TEST_F(PartnerWindowTest, TypeWindowLeftWithoutAChoiceKeepsTheOpenersType) {
    // Three rounds follow on the same add window: leaving with a type set, leaving with none, and
    // leaving after a click on another row.
    TF_Khgl_Add* add = EnsureKhglAdd();
    add->show();
    add->typeBox()->setCurrentText("B级客户");
    ASSERT_EQ(add->typeBox()->currentText(), "B级客户");
    onModal([](QDialog* d) {
        auto* w = static_cast<TF_Khgl_Type*>(d);
        // The grid opens on the customer's type, not on its first row.
        EXPECT_EQ(w->grid()->value(w->grid()->currentRow(), "kt_name").toString(), "B级客户");
        child<QPushButton>(d, "btnExit")->click();
    });
    child<QPushButton>(add, "btnType")->click();
    EXPECT_EQ(add->typeBox()->currentText(), "B级客户");

    add->typeBox()->setCurrentIndex(0);  // no type yet: the grid stands on its first row
    // The grid has a current row here too, so the exit must not take that row for a choice; the
    // opener stays without a type.
    onModal([](QDialog* d) { child<QPushButton>(d, "btnExit")->click(); });
    child<QPushButton>(add, "btnType")->click();
    EXPECT_EQ(add->typeBox()->currentText(), "");

    add->typeBox()->setCurrentText("B级客户");
    onModal([](QDialog* d) {
        auto* w = static_cast<TF_Khgl_Type*>(d);
        ASSERT_TRUE(w->grid()->locate("kt_name", "A级客户"));
        QTableView* view = w->grid()->view();
        // locate only moves the current row. The clicked signal is sent by hand to stand for the
        // user's mouse click, which makes the row a choice.
        emit view->clicked(view->currentIndex());
        child<QPushButton>(d, "btnExit")->click();
    });
    child<QPushButton>(add, "btnType")->click();
    EXPECT_EQ(add->typeBox()->currentText(), "A级客户");
}
