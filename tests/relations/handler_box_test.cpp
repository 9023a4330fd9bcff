// The contact and contract modify dialogs of the partner overviews show the record's own
// handler or none: a record whose handler is not in the handler list (an employee whose
// name is empty) opens with no handler chosen, and saving it is refused until the clerk
// chooses one, instead of storing the list's first employee. The handler is found by the
// code the record stores, not by a name two employees may share. A record whose handler is
// no longer an employee is listed all the same, with no handler.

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
#include "htgl.h"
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
        delete F_Htgl;
        F_Htgl = nullptr;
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

// The four record kinds of the overviews, each written for the shown partner with the
// handler code given.
struct RecordCase {
    const char* name;
    bool supplier;
    bool contract;
};
const RecordCase kRecordCases[] = {
    {"supplier contact", true, false},
    {"customer contact", false, false},
    {"supplier contract", true, true},
    {"customer contract", false, true},
};

QString WriteRecord(const RecordCase& c, const QString& handlerSn) {
    const QString shown = c.supplier ? seed::kSupplier : seed::kCustomer;
    const QString p = c.supplier ? "ghs" : "kh";
    const ContractKind& kind = c.supplier ? SupplierContracts() : CustomerContracts();
    const QString table = c.contract ? kind.table : "jxc_" + p + "lx";
    if (c.contract)
        ExecSql("insert into " + table + " (ht_sn,ht_rq,ht_name,ht_path,ht_jm,u_sn," +
                    kind.partnerColumn +
                    ") values ('100001','2024-03-01','年度合同','/nowhere/年度合同.pdf',"
                    "'NDHT',?,?)",
                {handlerSn, shown});
    else
        ExecSql("insert into " + table + " (lx_rq,lx_note,u_sn," + p +
                    "_sn) values ('2024-03-01','电话联系',?,?)",
                {handlerSn, shown});
    return table;
}

PartnerOverview* ShowOverview(const RecordCase& c) {
    if (!F_GhsZhgl) F_GhsZhgl = new TF_GhsZhgl;
    if (!F_Khzhgl) F_Khzhgl = new TF_Khzhgl;
    PartnerOverview* w = c.supplier ? static_cast<PartnerOverview*>(F_GhsZhgl) : F_Khzhgl;
    w->show();
    w->showPartner(c.supplier ? seed::kSupplier : seed::kCustomer);
    w->tabs()->setCurrentIndex(c.contract ? 2 : 1);
    QApplication::processEvents();
    return w;
}

// Two employees of one name (an older account set): the record of the second opens on the
// second and is saved with him, untouched.
TEST_F(HandlerBoxTest, ARecordOpensOnItsOwnHandlerAmongNamesakes) {
    ExecSql(
        "insert into jxc_user (u_sn,u_name,u_cg,u_xs,u_kc,u_cgpl,u_xspl) values "
        "('100005','王五',1,1,1,0,0)");
    for (const RecordCase& c : kRecordCases) {
        SCOPED_TRACE(c.name);
        const QString table = WriteRecord(c, "100005");
        PartnerOverview* w = ShowOverview(c);
        ScriptedPrompts prompts;
        QString shownKey = "?";
        SetModalHandler([&](QDialog* d) {
            d->show();
            QApplication::processEvents();
            shownKey = d->findChild<QComboBox*>("comUser")->currentData().toString();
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
        EXPECT_EQ(shownKey, "100005");
        EXPECT_EQ(GetFirstValue("select u_sn from " + table), "100005");
        EXPECT_EQ(prompts.texts(), QStringList());
        w->hide();
    }
}

// A record whose handler was deleted from the employees is listed with an empty handler:
// the overviews list it under the partner, and 合同管理 lists the contract its count names.
TEST_F(HandlerBoxTest, ARecordWhoseHandlerIsGoneIsListedWithNoHandler) {
    for (const RecordCase& c : kRecordCases) {
        SCOPED_TRACE(c.name);
        WriteRecord(c, "100077");
        PartnerOverview* w = ShowOverview(c);
        if (c.contract) {
            ASSERT_EQ(w->contracts()->rowCount(), 1);
            EXPECT_EQ(w->contracts()->cell(0, 2), "");  // 经办人
        } else {
            ASSERT_EQ(w->contacts()->rowCount(), 1);
            EXPECT_EQ(ValueText(w->contacts()->value(0, "u_name")), "");
        }
        w->hide();
        if (!c.contract) continue;

        delete F_Htgl;
        F_Htgl = new TF_Htgl;
        F_Htgl->show();
        ContractListView* contracts = F_Htgl->list();
        F_Htgl->open(c.supplier ? 0 : 1);
        int row = -1;
        for (int r = 0; r < contracts->rowCount(); ++r)
            if (contracts->cell(r, 2) == (c.supplier ? seed::kSupplier : seed::kCustomer)) row = r;
        ASSERT_GE(row, 0);
        EXPECT_EQ(contracts->cell(row, 1), "1");
        F_Htgl->open(row);
        EXPECT_EQ(contracts->rowCount(), 1) << "the contract its partner's count names";
        F_Htgl->hide();
    }
}

}  // namespace
