// The contact and contract modify dialogs of the partner overviews show the record's own
// handler or none: a record whose handler is not in the handler list (an employee whose
// name is empty) opens with no handler chosen, and saving it is refused until the clerk
// chooses one, instead of storing the list's first employee.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

#include "datagrid.h"
#include "fixture.h"
#include "ghslx.h"
#include "globals.h"
#include "helpers.h"
#include "htgl_add.h"
#include "htgl_files_logic.h"
#include "htgl_list.h"
#include "modal.h"
#include "prompts.h"
#include "seeds.h"
#include "zhgl.h"

using namespace jxc;
using namespace jxc::test;

namespace {

class HandlerBoxTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        seed::SeedPostingMasterData(seed::kPurchaseHandlerName);
        // 张三 (100002) heads the handler list; 100009 has no name and is not in it.
        ExecSql(
            "insert into jxc_user (u_sn,u_name,u_cg,u_xs,u_kc,u_cgpl,u_xspl) values "
            "('100009','',1,1,1,0,0),('100004','王五',1,1,1,0,0)");
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        delete F_GhsZhgl;
        F_GhsZhgl = nullptr;
        delete F_Khzhgl;
        F_Khzhgl = nullptr;
        AccountSetTest::TearDown();
    }
};

TEST_F(HandlerBoxTest, ARecordWhoseHandlerIsNotListedOpensWithNone) {
    struct Case {
        const char* name;
        bool supplier;
        bool contract;
    } cases[] = {
        {"supplier contact", true, false},
        {"customer contact", false, false},
        {"supplier contract", true, true},
        {"customer contract", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = c.supplier ? seed::kSupplier : seed::kCustomer;
        const QString p = c.supplier ? "ghs" : "kh";
        const ContractKind& kind = c.supplier ? SupplierContracts() : CustomerContracts();
        const QString table = c.contract ? kind.table : "jxc_" + p + "lx";
        if (c.contract)
            ExecSql("insert into " + table + " (ht_sn,ht_rq,ht_name,ht_path,ht_jm,u_sn," +
                        kind.partnerColumn +
                        ") values ('100001','2024-03-01','年度合同','/nowhere/年度合同.pdf',"
                        "'NDHT','100009',?)",
                    {shown});
        else
            ExecSql("insert into " + table + " (lx_rq,lx_note,u_sn," + p +
                        "_sn) values ('2024-03-01','电话联系','100009',?)",
                    {shown});

        if (!F_GhsZhgl) F_GhsZhgl = new TF_GhsZhgl;
        if (!F_Khzhgl) F_Khzhgl = new TF_Khzhgl;
        PartnerOverview* w = c.supplier ? static_cast<PartnerOverview*>(F_GhsZhgl) : F_Khzhgl;
        w->show();
        w->showPartner(shown);
        w->tabs()->setCurrentIndex(c.contract ? 2 : 1);
        QApplication::processEvents();

        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        QString shownHandler = "?";
        int shownIndex = -2;
        bool stayedOpen = false;
        SetModalHandler([&](QDialog* d) {
            d->show();
            QApplication::processEvents();
            auto* box = d->findChild<QComboBox*>("comUser");
            shownIndex = box->currentIndex();
            shownHandler = box->currentText();
            d->findChild<QPushButton*>("btnOK")->click();
            stayedOpen = d->isVisible();
            // The clerk then chooses 王五 and saves.
            box->setCurrentIndex(box->findText("王五"));
            d->findChild<QPushButton*>("btnOK")->click();
            d->hide();
            return d->result();
        });
        if (c.contract) {
            ASSERT_EQ(w->contracts()->rowCount(), 1);
            w->contracts()->setCurrentRow(0);
            w->findChild<QAction*>("popModi")->trigger();
        } else {
            ASSERT_EQ(w->contacts()->rowCount(), 1);
            click(w, "btnModiLx");
        }
        SetModalHandler(nullptr);
        EXPECT_EQ(shownIndex, -1);
        EXPECT_EQ(shownHandler, "");
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(prompts.texts(), QStringList{"请选择经办人！"});
        EXPECT_EQ(GetFirstValue("select u_sn from " + table), "100004");
        w->hide();
    }
}

}  // namespace
