// The member window by its controls' object names: its first showing, a member's counter
// sales with their footers, an exchange and a points reset through the window, the
// search, the exchange tab, and a member added through the dialog.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "counter_fixture.h"
#include "datagrid.h"
#include "hygl.h"
#include "hygl_add.h"
#include "import.h"
#include "jfsz.h"
#include "modal.h"
#include "prompts.h"
#include "workbook.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class MemberWindowTest : public CounterTest {
protected:
    void SetUp() override {
        CounterTest::SetUp();
        F_Hygl = new TF_Hygl;
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        for (QDialog* w : std::initializer_list<QDialog*>{F_Hygl, F_Hygl_Add, F_Hygl_Modi, F_Jfdh,
                                                          F_Jfsz, F_Hyfl, F_Hygl_Import})
            delete w;
        F_Hygl = nullptr, F_Hygl_Add = nullptr, F_Hygl_Modi = nullptr, F_Jfdh = nullptr;
        F_Jfsz = nullptr, F_Hyfl = nullptr, F_Hygl_Import = nullptr;
        CounterTest::TearDown();
    }
    static QString cell(DataGrid* g, const char* field) {
        return g->value(g->currentRow(), QLatin1String(field)).toString();
    }
};

TEST_F(MemberWindowTest, FirstShowingSalesExchangeResetAndSearch) {
    ScriptedPrompts prompts;
    // 王五 bought today for 95.3 with 0.3 rounded off and 5 change: 9 points.
    const QString no = DrawCounterBillNo();
    const qint64 id = line(no, seed::kGoodsA, 1);
    ASSERT_EQ(SetCounterLinePrice(no, id, 95.3), "");
    PostCounterSale(payment(no, CounterPayMode::Cash, 100, 0.3, "8001"));

    F_Hygl->show();
    EXPECT_EQ(F_Hygl->windowTitle(), "会员管理");
    EXPECT_EQ(F_Hygl->tabs->currentIndex(), 0);
    for (QDateEdit* d : {F_Hygl->dtp1, F_Hygl->dtp2, F_Hygl->dtp3, F_Hygl->dtp4})
        EXPECT_EQ(d->date(), QDate::currentDate()) << d->objectName().toStdString();
    // Newest first: 钱七 under the cursor, with 5 points.
    EXPECT_EQ(F_Hygl->gridHy->rowCount(), 3);
    EXPECT_EQ(F_Hygl->gridHy->footerText(0), "记录数：3");
    EXPECT_EQ(F_Hygl->lhyname->text(), "钱七");
    EXPECT_TRUE(F_Hygl->btnJfql->isEnabled());
    EXPECT_EQ(F_Hygl->gridXs->rowCount(), 0);

    // 王五 chosen: his sale of today with what he tendered.
    ASSERT_TRUE(F_Hygl->gridHy->locate("hy_sn", "100001"));
    EXPECT_EQ(F_Hygl->lhyname->text(), "王五");
    ASSERT_EQ(F_Hygl->gridXs->rowCount(), 1);
    EXPECT_EQ(cell(F_Hygl->gridXs, "gl_djh"), no);
    EXPECT_DOUBLE_EQ(F_Hygl->gridXs->value(0, "zje").toDouble(), 100);
    EXPECT_EQ(F_Hygl->gridXs->footerValue(F_Hygl->gridXs->columnOf("pos_yfje")).toDouble(), 95.3);
    EXPECT_EQ(F_Hygl->gridXs->footerValue(F_Hygl->gridXs->columnOf("pos_bcjf")).toDouble(), 9);

    // An exchange of 10 through the dialog: the list shows 99 at once, 王五 still chosen.
    SetModalHandler([](QDialog* d) {
        EXPECT_EQ(d, F_Jfdh);
        d->show();
        EXPECT_EQ(F_Jfdh->lhyname->text(), "王五");
        EXPECT_EQ(F_Jfdh->lkyjf->text(), "109");
        EXPECT_EQ(F_Jfdh->tjf->text(), "0");
        F_Jfdh->tjf->setText("10");
        F_Jfdh->save();
        d->hide();
        return d->result();
    });
    F_Hygl->btnJfdhClick();
    EXPECT_EQ(cell(F_Hygl->gridHy, "hy_sn"), "100001");
    EXPECT_DOUBLE_EQ(F_Hygl->gridHy->value(F_Hygl->gridHy->currentRow(), "hy_jf").toDouble(), 99);

    // "积分清零" asked and answered Yes: 0 points, the button disabled.
    prompts.answer(PromptAnswer::Yes);
    F_Hygl->btnJfqlClick();
    EXPECT_EQ(prompts.texts().last(), "您确定要将当前会员积分清零吗！");
    EXPECT_EQ(GetFirstValue("select hy_jf from jxc_hyxx where hy_sn='100001'"), "0");
    EXPECT_FALSE(F_Hygl->btnJfql->isEnabled());

    // The search box: 赵六, without points.
    F_Hygl->tkey->setText("赵");
    F_Hygl->searchMembers();
    EXPECT_EQ(F_Hygl->gridHy->rowCount(), 1);
    EXPECT_EQ(F_Hygl->lhyname->text(), "赵六");
    EXPECT_FALSE(F_Hygl->btnJfql->isEnabled());

    // The exchange tab searches as it comes up.
    F_Hygl->tabs->setCurrentIndex(1);
    ASSERT_EQ(F_Hygl->gridJf->rowCount(), 1);
    EXPECT_EQ(F_Hygl->gridJf->value(0, "hy_bh").toString(), "8001");
    EXPECT_EQ(F_Hygl->gridJf->footerText(0), "数量：1");
    EXPECT_BOOKS_BALANCED(baseline_);
}

// A shop with thousands of members: the list shows its first rows while the count and the
// total spent cover every member, and a member far down the list is found again after an
// exchange reopens it.
TEST_F(MemberWindowTest, LongMemberListIsReadAsItScrolls) {
    ScriptedPrompts prompts;
    ExecSql(
        "with recursive n(i) as (select 0 union all select i+1 from n where i+1<2000) "
        "insert into jxc_hyxx (hy_sn,hy_bh,hy_name,hy_status,hl_zk,hl_name,hy_jf,hy_zje,hy_cs,"
        "hy_qx,hy_jrrq) select 300000+i,9100000000+i,'会员'||i,1,0.9,'金卡',0,(i%97)*1.25,0,0,"
        "'2024-01-01' from n");
    const int members = GetFirstValue("select count(*) from jxc_hyxx").toInt();
    const double spent = GetFirstValue("select sum(hy_zje) from jxc_hyxx").toDouble();
    const int points = GetFirstValue("select hy_jf from jxc_hyxx where hy_sn='100001'").toInt();

    F_Hygl->show();
    EXPECT_EQ(F_Hygl->gridHy->rowCount(), members);
    EXPECT_EQ(F_Hygl->gridHy->footerText(0), QString("记录数：%1").arg(members));
    EXPECT_DOUBLE_EQ(F_Hygl->gridHy->footerValue(F_Hygl->gridHy->columnOf("hy_zje")).toDouble(),
                     spent);
    EXPECT_LT(F_Hygl->gridHy->model()->rowCount(), members) << "every member was read";

    // 王五 is among the oldest members, far below the first rows.
    ASSERT_TRUE(F_Hygl->gridHy->locate("hy_sn", "100001"));
    EXPECT_EQ(F_Hygl->lhyname->text(), "王五");
    SetModalHandler([](QDialog* d) {
        d->show();
        F_Jfdh->tjf->setText("10");
        F_Jfdh->save();
        d->hide();
        return d->result();
    });
    F_Hygl->btnJfdhClick();
    EXPECT_EQ(cell(F_Hygl->gridHy, "hy_sn"), "100001");
    EXPECT_EQ(F_Hygl->gridHy->value(F_Hygl->gridHy->currentRow(), "hy_jf").toInt(), points - 10);
    EXPECT_EQ(F_Hygl->gridHy->rowCount(), members);
    EXPECT_BOOKS_BALANCED(baseline_);
}

TEST_F(MemberWindowTest, AddingAMemberThroughTheDialog) {
    ScriptedPrompts prompts;
    F_Hygl->show();
    SetModalHandler([&prompts](QDialog* d) {
        EXPECT_EQ(d, F_Hygl_Add);
        d->show();
        // Opening: the first class with its discount, the card enabled, no end date.
        EXPECT_EQ(F_Hygl_Add->comHyfl->currentText(), "金卡");
        EXPECT_EQ(F_Hygl_Add->thlzk->text(), "0.90");
        EXPECT_TRUE(F_Hygl_Add->chkStatus->isChecked());
        EXPECT_FALSE(F_Hygl_Add->dtpDqrq->isEnabled());
        EXPECT_EQ(F_Hygl_Add->thyjf->text(), "0");
        // A card in use is refused and the dialog stays.
        F_Hygl_Add->thybh->setText("8001");
        F_Hygl_Add->thyname->setText("周九");
        prompts.answer(PromptAnswer::Ok);
        F_Hygl_Add->saveValue();
        EXPECT_TRUE(d->isVisible());
        F_Hygl_Add->thybh->setText("9009");
        F_Hygl_Add->comHyfl->setCurrentIndex(2);  // 银卡
        F_Hygl_Add->saveValue();
        d->hide();
        return d->result();
    });
    F_Hygl->btnAddClick();
    EXPECT_EQ(prompts.texts(), QStringList{"会员编号不能重复！"});
    EXPECT_EQ(F_Hygl->gridHy->rowCount(), 4);
    EXPECT_EQ(rowOf("select hy_name,hl_name,hl_zk from jxc_hyxx where hy_bh='9009'"),
              (QStringList{"周九", "银卡", "0.8"}));
}

TEST_F(MemberWindowTest, ImportWizardFromClassToMembers) {
    ScriptedPrompts prompts;
    const QString path =
        WriteWorkbook(programDir(), "新会员.xls", {"会员名称", "会员积分", "备注"},
                      {{"周九", 3, "团购"}, {QVariant(), 1}, {"吴十", QVariant()}});
    F_Hygl_Import = new TF_Hygl_Import;
    F_Hygl_Import->show();
    EXPECT_EQ(F_Hygl_Import->windowTitle(), "导入会员信息");
    EXPECT_EQ(F_Hygl_Import->currentPage(), TF_ImportWizard::PageClass);
    EXPECT_EQ(child<QLabel>(F_Hygl_Import, "lblClassName")->text(), "金卡");
    EXPECT_EQ(F_Hygl_Import->classSn(), "100001");
    auto* autoCode = child<QCheckBox>(F_Hygl_Import, "chkAutoCode");
    EXPECT_TRUE(autoCode->isChecked());
    clickEnabled(F_Hygl_Import, "btnNext2");
    EXPECT_EQ(F_Hygl_Import->currentPage(), TF_ImportWizard::PageFields);
    F_Hygl_Import->openWorkbook(path);

    // Numbered from the sheet without a card-number column: refused, the step stays.
    autoCode->setChecked(false);
    prompts.answer(PromptAnswer::Ok);
    clickEnabled(F_Hygl_Import, "btnNext3");
    EXPECT_EQ(prompts.texts().last(), "请选择会员编号对应的Excel字段！");
    EXPECT_EQ(F_Hygl_Import->currentPage(), TF_ImportWizard::PageFields);

    // Numbered automatically: the named rows listed, imported, the wizard closes.
    autoCode->setChecked(true);
    clickEnabled(F_Hygl_Import, "btnNext3");
    EXPECT_EQ(F_Hygl_Import->currentPage(), TF_ImportWizard::PageData);
    EXPECT_EQ(child<QLabel>(F_Hygl_Import, "lblDataTitle")->text(),
              "选择要导入的 会员资料（共2条记录）");
    prompts.answer(PromptAnswer::Ok);
    clickEnabled(F_Hygl_Import, "btnImport");
    EXPECT_TRUE(prompts.texts().last().startsWith("导入完毕"));
    EXPECT_FALSE(F_Hygl_Import->isVisible());
    EXPECT_EQ(
        rowsOf("select hy_bh,hy_name,hl_name,hy_jf,hy_note from jxc_hyxx where id>3 order by id",
               {}, {"hy_bh", "hy_name", "hl_name", "hy_jf", "hy_note"}),
        (QStringList{"1234567890123457|周九|金卡|3|团购", "1234567890123458|吴十|金卡|0|"}));
    EXPECT_BOOKS_BALANCED(baseline_);
}

}  // namespace
