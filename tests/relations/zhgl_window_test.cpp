// The partner overviews and the contract window through their controls: the first
// showing with the figures and prints, the partner kept while the account window moves
// the partner global, and the contract window's levels, search, back and deletions.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include "books.h"
#include "capitals.h"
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
#include "report.h"
#include "seeds.h"
#include "shell_open.h"
#include "zhgl.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// Drives the partner overviews and the contract window through their own controls and reads the
// outcome back from labels, grids and the database. A test builds its windows on the heap and
// stores them in F_GhsZhgl, F_Khzhgl or F_Htgl, so TearDown can delete them even when an ASSERT
// leaves the test early. Files are not handed to the desktop: the shell opener is replaced by one
// that records paths in opened_. Dialogs are answered by a modal handler and message boxes by
// ScriptedPrompts, both of which must be in place before the click that raises them.
class OverviewWindowTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        seed::SeedPostingMasterData(seed::kPurchaseHandlerName);
        companyShortName = QStringLiteral("农资");
        // Returning true reports the file as opened, so the windows raise no message about a
        // missing program. The lambda holds this, which is why TearDown has to replace it before
        // the fixture goes away.
        SetShellOpener([this](const QString& p) {
            opened_ << p;
            return true;
        });
    }
    // The windows are bound to this test's data module: each test builds its own.
    void TearDown() override {
        // Goes first because a handler set by a test captures that test's locals by reference.
        // After an early ASSERT those are already gone, and a dialog raised during the deletions
        // below would reach them.
        SetModalHandler(nullptr);
        // Deleting a null pointer does nothing, so a test may build just the windows it needs. The
        // reset to null keeps a later test from seeing a dead window.
        delete F_GhsZhgl;
        F_GhsZhgl = nullptr;
        delete F_Khzhgl;
        F_Khzhgl = nullptr;
        delete F_Htgl;
        F_Htgl = nullptr;
        SetShellOpener({});
        AccountSetTest::TearDown();
    }
    // The event goes straight to the given widget, whatever has the focus, and sendEvent returns
    // after it is handled, so the effect can be checked on the next line.
    static void press(QWidget* w, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static QString text(QWidget* w, const char* label) { return child<QLabel>(w, label)->text(); }
    QStringList opened_;
};

TEST_F(OverviewWindowTest, FirstShowingFiguresLinesAndPrints) {
    // A purchase of 300 with 100 paid; its one goods line is 30 at 10.
    ExecSql(
        "insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn) "
        "values ('CJ240301010001',?,?,'2024-03-01',300,100,?)",
        {seed::kSupplier, seed::kWarehouse, seed::kHandler});
    ExecSql(
        "insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje) "
        "values ('CJ240301010001',?,10,30,300)",
        {seed::kGoodsA});
    // The return's header keeps its amounts negative (-120), while its goods line below keeps 10
    // at 12 as a positive 120. The header sign is what lowers the partner's totals.
    ExecSql(
        "insert into jxc_thd (gl_djh,ghs_sn,ck_sn,th_thrq,th_yfje,th_sfje,u_sn) "
        "values ('CT240302010001',?,?,'2024-03-02',-120,-120,?)",
        {seed::kSupplier, seed::kWarehouse, seed::kHandler});
    ExecSql(
        "insert into jxc_thsp (gl_djh,g_sn,th_dj,th_sl,th_zje) "
        "values ('CT240302010001',?,12,10,120)",
        {seed::kGoodsB});
    ExecSql(
        "insert into jxc_ghsfk (gf_sn,ghs_sn,gf_fkrq,gf_fkje,gf_je,gf_fkfs,u_sn,a_name) "
        "values ('GF240303010001',?,'2024-03-03',1234.5,1234.5,'现金',?,'admin')",
        {seed::kSupplier, seed::kHandler});

    auto* w = new TF_GhsZhgl;
    F_GhsZhgl = w;
    w->show();
    // The first showing: the first supplier not barred, without bills.
    const QString builtIn =
        GetFirstValue("select ghs_name from jxc_ghsxx where ghs_forbid=0 order by id limit 1");
    EXPECT_EQ(text(w, "lname"), builtIn);
    // The built-in supplier has no bills, so all sums are 0. The caption ends in a full-width
    // colon here but has none once a partner with bills is shown, and both forms are compared
    // exactly.
    EXPECT_EQ(QStringList({text(w, "lyf"), text(w, "lsf"), text(w, "lceCaption"), text(w, "lce")}),
              QStringList({"0", "0", "我方预支：", "0"}));
    EXPECT_TRUE(child<QPushButton>(w, "btnViewZw")->isVisible());
    EXPECT_EQ(w->tabs()->currentIndex(), 0);
    EXPECT_FALSE(w->picker().isOpen());

    // Typed in the search box: the picker filters; F5 shows the partner.
    auto* search = child<QLineEdit>(w, "tcx");
    search->setText(QStringLiteral("jghs"));
    // QLineEdit does not emit textEdited on setText, so the signal is sent by hand to stand for
    // typing.
    emit search->textEdited(search->text());
    ASSERT_TRUE(w->picker().isOpen());
    // One match is left, so F5 has exactly one partner to take.
    EXPECT_EQ(w->picker().grid->visibleRows().size(), 1);
    press(w, Qt::Key_F5);
    EXPECT_FALSE(w->picker().isOpen());
    EXPECT_EQ(text(w, "lname"), seed::kSupplierName);
    EXPECT_EQ(w->shownCode(), seed::kSupplier);
    EXPECT_EQ(w->records()->rowCount(), 3);
    EXPECT_EQ(ValueText(w->lines()->value(0, "g_sn")), seed::kGoodsA);  // the first bill's lines
    // Due is 300 - 120 = 180. Paid is 100 - 120 + 1234.5 = 1214.5, the return's refund counting as
    // negative. Paid exceeds due by 1034.5, so the caption names it as our advance.
    EXPECT_EQ(QStringList({text(w, "lyf"), text(w, "lsf"), text(w, "lceCaption"), text(w, "lce")}),
              QStringList({"180", "1214.5", "我方预支", "1034.5"}));

    // The return prints its amounts in words without a minus; the payment fills the cells.
    w->records()->setCurrentRow(1);
    w->showLines(1);
    EXPECT_EQ(ValueText(w->lines()->value(0, "g_sn")), seed::kGoodsB);
    std::optional<Report> ret = w->recordReport();
    ASSERT_TRUE(ret.has_value());
    // The stored amount is -120, and the words are those of 120.
    EXPECT_EQ(ret->variable("yf"), AmountToCapitals(120));
    EXPECT_FALSE(ret->variable("sf").contains(QStringLiteral("负")));
    w->records()->setCurrentRow(2);
    w->showLines(2);
    // A payment has no goods lines, so the lines of the return shown before must be cleared.
    EXPECT_EQ(w->lines()->rowCount(), 0);
    std::optional<Report> voucher = w->recordReport();
    ASSERT_TRUE(voucher.has_value());
    // The title starts with the company short name set in SetUp.
    EXPECT_EQ(voucher->variable("bTitle"), "农资付款单");
    EXPECT_EQ(voucher->variable("sf"), AmountToCapitals(1234.5));
    const QStringList cells = {"fen", "jiao", "yuan", "shi", "bai", "qian", "wan", "shiwan"};
    QStringList shown;
    for (const QString& c : cells) shown << voucher->variable(c);
    // 1234.5 is spread from the right: fen 0, jiao 5, yuan 4, shi 3, bai 2, qian 1. The currency
    // sign takes the cell just left of the highest digit, and the cell beyond it stays empty.
    EXPECT_EQ(shown, QStringList({"0", "5", "4", "3", "2", "1", "￥", ""}));
    // Off the bills tab "查看单据" does nothing.
    w->tabs()->setCurrentIndex(1);
    EXPECT_FALSE(w->recordReport().has_value());
    // Esc hides the picker first, then closes.
    w->showPicker();
    press(w, Qt::Key_Escape);
    EXPECT_FALSE(w->picker().isOpen());
    EXPECT_TRUE(w->isVisible());
    press(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(OverviewWindowTest, NoteContactAndContractLandOnTheShownPartner) {
    QTemporaryDir sources;
    const QString file = sources.filePath(QStringLiteral("供货 合同.pdf"));
    {
        // The inner block closes the file at its end, so the content is on disk before the
        // contract dialog is given its path.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("contract");
    }
    for (const bool supplier : {true, false}) {
        SCOPED_TRACE(supplier ? "supplier" : "customer");
        // Both windows share the base PartnerOverview. The cast gives the two branches of the
        // conditional one pointer type, and the assignment inside hands the window to TearDown.
        PartnerOverview* w = supplier ? static_cast<PartnerOverview*>(F_GhsZhgl = new TF_GhsZhgl)
                                      : (F_Khzhgl = new TF_Khzhgl);
        const QString shown = supplier ? seed::kSupplier : seed::kCustomer;
        // A reference to the global itself, so the handler below can move it as another window
        // would.
        QString& global = supplier ? currentSupplierCode : currentCustomerCode;
        const QString table = supplier ? "jxc_ghsxx" : "jxc_khxx";
        const QString p = supplier ? "ghs" : "kh";
        // Read before anything is saved, to prove later that the note did not land on partner
        // 100001. The coalesce makes a null note and an empty one compare equal.
        const QVariant builtInNote = GetFirstValue("select coalesce(" + p + "_note,'') from " +
                                                   table + " where " + p + "_sn='100001'");
        w->show();
        w->showPartner(shown);
        // The account window (and the partner list) move the global to the built-in partner.
        QString preset;
        // Stands in for running a modal dialog: it gets the dialog, works its controls and returns
        // the result code. It captures this pass's locals by reference, so it is removed again
        // before the pass ends.
        SetModalHandler([&](QDialog* d) {
            const QString name = d->objectName();
            if (name != "F_WlzwGhs" && name != "F_WlzwKh") {
                d->show();  // a dialog fills its lists when it is shown
                QApplication::processEvents();
            }
            if (name == "F_WlzwGhs" || name == "F_WlzwKh") {
                // The account window is expected to open on the shown partner's name. The handler
                // then leaves the global on 100001, the state in which the following commands must
                // still find the right partner.
                preset = presetText;
                global = QStringLiteral("100001");
                return int(QDialog::Rejected);
            }
            if (name.endsWith("lx_Add")) {
                // The account window left the global on 100001, so this holds only if the overview
                // puts its own partner back before opening the contact dialog.
                EXPECT_EQ(global, shown);
                d->findChild<QPlainTextEdit*>("tnote")->setPlainText(QStringLiteral("电话联系"));
                d->findChild<QPushButton*>("btnOK")->click();
                return d->result();
            }
            if (name == "F_Htgl_Add") {
                // The contract dialog learns its partner from currentBillNo, as "gs" or "kh"
                // followed by the code, the same form the contract window uses for its level.
                EXPECT_EQ(currentBillNo, (supplier ? "gs" : "kh") + shown);
                d->findChild<QLineEdit*>("tname")->setText(QStringLiteral("年度合同"));
                d->findChild<QLineEdit*>("tpath")->setText(file);
                d->findChild<QPushButton*>("btnOK")->click();
                return d->result();
            }
            // An unforeseen dialog fails the test but is still answered, so the run does not hang
            // waiting for input.
            ADD_FAILURE() << "unexpected window " << name.toStdString();
            return int(QDialog::Rejected);
        });
        // Moves the global before the note is saved, so a save that used the global would write to
        // 100001.
        click(w, "btnZw");
        EXPECT_EQ(preset, supplier ? seed::kSupplierName : seed::kCustomerName);
        w->tabs()->setCurrentIndex(1);
        child<QPlainTextEdit>(w, "memoNote")->setPlainText(QStringLiteral(" 月结 "));
        click(w, "btnSaveNote");
        // The note was entered with a blank on both sides and is stored trimmed.
        EXPECT_EQ(
            GetFirstValue("select " + p + "_note from " + table + " where " + p + "_sn=?", {shown}),
            "月结");
        // The built-in partner keeps the note it came with.
        EXPECT_EQ(GetFirstValue("select coalesce(" + p + "_note,'') from " + table + " where " + p +
                                "_sn='100001'"),
                  builtInNote);

        click(w, "btnViewZw");
        click(w, "btnAddLx");
        EXPECT_EQ(rowOf("select " + p + "_sn,lx_note from jxc_" + p + "lx"),
                  QStringList({shown, "电话联系"}));
        EXPECT_EQ(w->contacts()->rowCount(), 1);

        // Moves the global away once more, this time before a contract is added.
        click(w, "btnZw");
        w->tabs()->setCurrentIndex(2);
        w->findChild<QAction*>("popAdd")->trigger();
        const ContractKind& kind = supplier ? SupplierContracts() : CustomerContracts();
        // The stored path is not the source file but its place in the program folder, under the
        // kind's folder and the partner's code, with the file name kept, blank included.
        EXPECT_EQ(rowOf("select " + kind.partnerColumn + ",ht_name,ht_path from " + kind.table),
                  QStringList(
                      {shown, "年度合同",
                       QDir(programDir()).filePath(kind.folder + "/" + shown + "/供货 合同.pdf")}));
        ASSERT_EQ(w->contracts()->rowCount(), 1);
        w->openContract(0);
        // opened_ is not cleared between the passes, so the customer pass counts the supplier's
        // opening too.
        EXPECT_EQ(opened_.size(), supplier ? 1 : 2);

        // Deleted from the tab: row and file go.
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Yes);
        w->contracts()->setCurrentRow(0);
        w->findChild<QAction*>("popDele")->trigger();
        EXPECT_EQ(prompts.texts(), QStringList{"您确定要删除该合同吗！"});
        EXPECT_EQ(count(kind.table), 0);
        EXPECT_EQ(w->contracts()->rowCount(), 0);
        EXPECT_FALSE(QFileInfo::exists(
            QDir(programDir()).filePath(kind.folder + "/" + shown + "/供货 合同.pdf")));
        // The handler refers to locals that end with this pass.
        SetModalHandler(nullptr);
        w->hide();
    }
    EXPECT_BOOKS_BALANCED();
}

// A contract file the desktop has no program for is not passed over in silence: both
// windows that open contract files name the file and its folder.
TEST_F(OverviewWindowTest, ContractFileWithoutAProgramIsReportedWithItsFolder) {
    QTemporaryDir sources;
    ASSERT_TRUE(sources.isValid());
    QFile src(sources.filePath("供货合同.xyz"));
    ASSERT_TRUE(src.open(QIODevice::WriteOnly));
    src.write("x");
    // Closed before AddContract so that the content is written out when the file is taken over.
    src.close();
    QString code;
    // AddContract answers with a refusal text; an empty one means the contract was added.
    ASSERT_EQ(AddContract(SupplierContracts(), seed::kSupplier,
                          {"2026-03-10", "年度合同", src.fileName(), seed::kHandler}, &code),
              "");
    const QString folder =
        QDir::toNativeSeparators(QDir(programDir()).filePath("ghsht/" + seed::kSupplier));
    const QString expected =
        "无法打开文件：供货合同.xyz，系统中没有能打开该文件的程序！\n文件所在目录：" + folder;
    bool opens = false;
    // Replaces the opener from SetUp. It still records the path first, so failed attempts count as
    // well, and reads opens by reference, so the test can switch the outcome between calls.
    SetShellOpener([&](const QString& p) {
        opened_ << p;
        return opens;
    });

    auto* w = new TF_Htgl;
    F_Htgl = w;
    w->show();
    w->open(0);  // 供货商
    ContractListView* list = w->list();
    int row = -1;
    // Column 2 holds the partner's code, which finds the row whatever the sort order.
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->cell(r, 2) == seed::kSupplier) row = r;
    ASSERT_GE(row, 0);
    w->open(row);
    ASSERT_EQ(list->rowCount(), 1);
    // The same contract is opened twice: a failed opening gives one message, a successful one
    // gives none.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "opened" : "no program");
        opens = ok;
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        w->open(0);
        EXPECT_EQ(prompts.texts(), ok ? QStringList() : QStringList{expected});
    }
    w->hide();

    auto* overview = new TF_GhsZhgl;
    F_GhsZhgl = overview;
    overview->show();
    overview->showPartner(seed::kSupplier);
    overview->tabs()->setCurrentIndex(2);
    ASSERT_EQ(overview->contracts()->rowCount(), 1);
    opens = false;
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        overview->openContract(0);
        EXPECT_EQ(prompts.texts(), QStringList{expected});
    }
    // Two openings from the contract window and one from the overview.
    EXPECT_EQ(opened_.size(), 3);
    EXPECT_EQ(QFileInfo(opened_.value(0)).fileName(), "供货合同.xyz");
}

// A click on an item fills the captions beside the list; the list keeps its place and
// its scroll position in every view, also for a long contract name.
TEST_F(OverviewWindowTest, ContractListKeepsItsPlaceOnAClick) {
    // The path stays empty because this contract is clicked but not opened.
    ExecSql(
        "insert into jxc_htgl (ht_sn,ht_rq,ht_name,ht_path,ht_jm,u_sn,ghs_sn) values "
        "('100001','2026-03-01','二〇二六年度化肥农药种子统一采购供货框架合同','','',?,?)",
        {seed::kHandler, seed::kSupplier});
    auto* w = new TF_Htgl;
    F_Htgl = w;
    w->show();
    w->resize(760, 460);
    QApplication::processEvents();
    ContractListView* list = w->list();
    w->open(0);
    int seedRow = -1;
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->cell(r, 2) == seed::kSupplier) seedRow = r;
    w->open(seedRow);
    ASSERT_EQ(list->rowCount(), 1);
    for (ContractListView::Mode mode : {ContractListView::LargeIcons, ContractListView::SmallIcons,
                                        ContractListView::List, ContractListView::Details}) {
        SCOPED_TRACE(int(mode));
        list->setMode(mode);
        // Returns to the root, so that the two openings below walk down to the contract again in
        // this view mode.
        w->runActivate();
        w->open(0);
        w->open(seedRow);
        list->setMode(mode);
        QApplication::processEvents();
        const QRect before = list->geometry();
        // The visible page differs by mode; the common base class gives access to the model, the
        // item rectangle and the scroll bar in all four.
        auto* view = qobject_cast<QAbstractItemView*>(list->currentWidget());
        ASSERT_NE(view, nullptr);
        const int scroll = view->horizontalScrollBar()->value();
        const QPoint at = view->visualRect(view->model()->index(0, 0)).center();
        // visualRect gives viewport coordinates, so the events go to the viewport and not to the
        // view. This local hides the fixture's press helper inside the loop.
        QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &press);
        // The last button argument is NoButton because the left button is no longer held at
        // release.
        QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &release);
        // Lets any layout or scrolling queued by the click happen before place and scroll position
        // are compared.
        QApplication::processEvents();
        EXPECT_EQ(text(w, "lTitle2"),
                  QStringLiteral("二〇二六年度化肥农药种子统一采购供货框架合同"));
        EXPECT_EQ(text(w, "lNote1"), QStringLiteral("加入日期：2026-03-01"));
        EXPECT_EQ(list->geometry(), before);
        EXPECT_EQ(view->horizontalScrollBar()->value(), scroll);
    }
}

TEST_F(OverviewWindowTest, ContractWindowLevelsCountsSearchBackAndDeletions) {
    ExecSql(
        "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_forbid) values "
        "('100003','停用供货商','TY',1),('100004','空供货商','K',0)");
    for (const char* name : {"年度合同", "补充协议", "年度补充"})
        ExecSql(
            "insert into jxc_htgl (ht_sn,ht_rq,ht_name,ht_path,ht_jm,u_sn,ghs_sn) "
            "values ((select coalesce(max(cast(ht_sn as integer)),100000)+1 from jxc_htgl),"
            "'2026-03-01',?,'','',?,?)",
            {QString::fromUtf8(name), seed::kHandler, seed::kSupplier});
    auto* w = new TF_Htgl;
    F_Htgl = w;
    w->show();
    ContractListView* list = w->list();
    EXPECT_EQ(w->listLevel(), "0");
    EXPECT_EQ(text(w, "lTitle"), "供货商或客户");
    ASSERT_EQ(list->rowCount(), 2);
    // Four suppliers: the built-in one, the seeded one and the two added above.
    EXPECT_EQ(QStringList({list->cell(0, 0), list->cell(0, 1), list->cell(1, 0), list->cell(1, 1)}),
              QStringList({"供货商", "4", "客户", "2"}));
    w->clickRow(0);
    EXPECT_EQ(text(w, "lNote1"), "供货商数目：4");

    w->open(0);
    EXPECT_EQ(w->listLevel(), "gs");
    EXPECT_EQ(text(w, "lTitle"), "供货商");
    QMap<QString, QString> counts;
    int seedRow = -1;
    for (int r = 0; r < list->rowCount(); ++r) {
        counts[list->cell(r, 2)] = list->cell(r, 1);
        if (list->cell(r, 2) == seed::kSupplier) seedRow = r;
    }
    EXPECT_EQ(counts.value(seed::kSupplier), "3");
    EXPECT_EQ(counts.value("100003"), "0");  // barred ones are listed too
    w->clickRow(seedRow);
    EXPECT_EQ(text(w, "lNote1"), "合同数目：3");

    w->open(seedRow);
    // The level string tells where the window stands: "0" is the root, "gs" the suppliers, "gs"
    // plus a code one supplier's contracts, and "gsall" a search over supplier contracts.
    EXPECT_EQ(w->listLevel(), "gs" + seed::kSupplier);
    EXPECT_EQ(text(w, "lTitle"), seed::kSupplierName);
    EXPECT_EQ(list->rowCount(), 3);
    w->clickRow(0);
    EXPECT_EQ(text(w, "lNote2"), "经办人：" + seed::kPurchaseHandlerName);
    // A contract without a stored file says so.
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        w->open(0);
        EXPECT_EQ(prompts.texts(), QStringList{kContractFileMissing});
    }
    w->back();
    EXPECT_EQ(w->listLevel(), "gs");
    w->back();
    EXPECT_EQ(w->listLevel(), "0");
    // At the root, going back changes nothing.
    w->back();
    EXPECT_EQ(w->listLevel(), "0");
    EXPECT_EQ(list->rowCount(), 2);

    // The search: the supplier contracts named "年度...", then "增加" is refused there.
    click(w, "btnFind");
    EXPECT_TRUE(child<QWidget>(w, "pnlFind")->isVisible());
    child<QLineEdit>(w, "tFind")->setText(QStringLiteral("年度"));
    child<QComboBox>(w, "comFind")->setCurrentIndex(1);
    click(w, "btnStartFind");
    EXPECT_EQ(w->listLevel(), "gsall");
    EXPECT_EQ(QStringList({list->cell(0, 0), list->cell(1, 0)}),
              QStringList({"年度合同", "年度补充"}));
    {
        ScriptedPrompts prompts;
        prompts.answer(PromptAnswer::Ok);
        // A search result spans suppliers, so there is no single partner a new contract could
        // belong to.
        click(w, "btnAdd");
        EXPECT_EQ(prompts.texts(), QStringList{"请先打开供货商或客户的合同列表，再增加合同！"});
    }
    // Back from the search leads to the supplier list, not to the root where the search began.
    w->back();
    EXPECT_EQ(w->listLevel(), "gs");

    // Deleting suppliers: the built-in one and one with contracts refused, a free one gone.
    const auto rowOfCode = [list](const QString& code) {
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->cell(r, 2) == code) return r;
        return -1;
    };
    // The order matters: 100004 is first declined and must still be there for the next case, which
    // confirms and removes it.
    struct Case {
        const char* code;
        QList<PromptAnswer> answers;
        QStringList texts;
    } cases[] = {
        {"100001", {PromptAnswer::Ok}, {"该供货商为系统内置供货商，不能删除！"}},
        {"100002", {PromptAnswer::Ok}, {"该供货商已存在合同，不能删除！"}},
        {"100004", {PromptAnswer::No}, {"您确定要删除该供货商吗！"}},
        {"100004", {PromptAnswer::Yes}, {"您确定要删除该供货商吗！"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ScriptedPrompts prompts;
        for (PromptAnswer a : c.answers) prompts.answer(a);
        list->setCurrentRow(rowOfCode(c.code));
        click(w, "btnDele");
        EXPECT_EQ(prompts.texts(), c.texts);
    }
    EXPECT_EQ(rowOfCode("100004"), -1);
    EXPECT_EQ(count("jxc_ghsxx", "ghs_sn in ('100001','100002','100004')"), 2);
    // At the root every command is refused.
    w->runActivate();
    {
        ScriptedPrompts prompts;
        // One answer for each of the three buttons clicked below.
        for (int i = 0; i < 3; ++i) prompts.answer(PromptAnswer::Ok);
        click(w, "btnAdd");
        click(w, "btnModi");
        click(w, "btnDele");
        ASSERT_EQ(prompts.texts().size(), 3);
        EXPECT_EQ(prompts.texts().value(2),
                  "请选择并打开“供货商/客户”列表或“供货商合同/客户合同”列表才能进行删除操作！");
    }
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
