// Every window the main window opens and every picker and line dialog, opened as each of
// its callers opens it on a small account set, then closed once with Esc and once with its
// confirm key with nothing chosen. A case fails when the window does not come up, stays
// open, opens a window nobody asked for, shows a box that names an internal query or
// reports an error, or has a least size that does not fit the screen the main window is made
// for. A new window joins by one row of the tables below.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMouseEvent>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

#include "bill_kind_logic.h"
#include "bill_lines_logic.h"
#include "bill_partner.h"
#include "bill_window.h"
#include "bjgl.h"
#include "bjgl_add.h"
#include "books.h"
#include "bsby_logic.h"
#include "cgjh_host.h"
#include "cgjh_logic.h"
#include "cgjh_sele.h"
#include "cgth_host.h"
#include "cgth_logic.h"
#include "chart_bars.h"
#include "chart_drawing.h"
#include "charts.h"
#include "combo_fit.h"
#include "datagrid.h"
#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "goods_picker.h"
#include "guide.h"
#include "htgl.h"
#include "htgl_list.h"
#include "hygl.h"
#include "kccx_add.h"
#include "kccx_cx.h"
#include "kcdb_logic.h"
#include "khjhgl_jh.h"
#include "khjhgl_jh_logic.h"
#include "line_price_dialog.h"
#include "looks.h"
#include "loop_script.h"
#include "mainform.h"
#include "modal.h"
#include "navigation.h"
#include "partner_card.h"
#include "partner_kind.h"
#include "pdf_text.h"
#include "posxs.h"
#include "posxs_fk.h"
#include "program_look.h"
#include "prompt.h"
#include "scratch_picker.h"
#include "seeds.h"
#include "sjtx_tabs.h"
#include "split_bundle_door.h"
#include "spxs_host.h"
#include "spxs_logic.h"
#include "spxstj_fx.h"
#include "stock_bill_logic.h"
#include "stock_picker.h"
#include "textbox_width.h"
#include "thxs_host.h"
#include "windows.h"
#include "wlzwghs.h"
#include "wlzwghs_fk.h"
#include "wlzwkh.h"
#include "wlzwkh_sk.h"
#include "xshh.h"
#include "xsth_host.h"
#include "xsth_logic.h"
#include "zhgl.h"
#include "ztgl.h"

using namespace jxc;
namespace seed = jxc::test::seed;

namespace {

// The windows that handle no keys of their own, which Esc leaves open: the button that closes
// each.
QString QuitButtonOf(const QString& window) {
    static const QMap<QString, QString> quit = {{QStringLiteral("F_Spxstj"), "btnExit"},
                                                {QStringLiteral("F_Spxstj_Fx"), "btnExit"},
                                                {QStringLiteral("F_Sjtx"), "btnExit1"}};
    return quit.value(window);
}

// What the confirm key does with nothing chosen.
enum class OnConfirm {
    Closes,   // the dialog closes
    Refuses,  // a box says what is missing and the dialog stays open (Esc then closes it)
    NotTried  // the window has no confirm key that closes it (a main window's F5 saves)
};

// A window on the way to the one tried (a picker before its price dialog): what is done
// in it once it is shown; it is closed afterwards.
struct Step {
    QString window;
    std::function<void(QDialog*)> act;
};

// One window in one caller configuration.
struct Opening {
    QString window;  // object name of the window that must come up through the modal helper
    QString caller;  // the configuration
    std::function<void()> open;
    OnConfirm confirm = OnConfirm::Closes;
    int confirmKey = Qt::Key_F5;
    QList<Step> through = {};
    // What else is checked in the window at its first showing.
    std::function<void(QDialog*)> check = {};
};

// A box names an internal query or statement: the user cannot act on it.
bool NamesInternals(const QString& text) {
    static const QRegularExpression query(QStringLiteral("\\bQ_[A-Za-z0-9]"));
    return text.contains(query) || text.contains(QStringLiteral("未知的查询")) ||
           text.contains(QStringLiteral("no such")) ||
           text.contains(QStringLiteral("syntax error"));
}

void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void Activate(QWidget* w) {
    w->activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (!w->isActiveWindow() && waited.elapsed() < 2000) QApplication::processEvents();
}

// The key typed on the window's focus control, as the operator types it.
void Type(QDialog* d, int key) {
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != d) target = d;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    Settle();
}

QString KeyName(int key) {
    return key == Qt::Key_Escape ? QStringLiteral("Esc")
                                 : QKeySequence(key).toString(QKeySequence::NativeText);
}

class WindowTableTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        test::AccountSetTest::SetUp();
        // The windows outlive the test (their window variables keep them) and their grids
        // stay on the named queries of the data module they were built with. So every
        // test of the process works through one data module, opened on this test's
        // account set as the program opens another account set.
        if (keptModule_) {
            delete F_DataModule;
            F_DataModule = keptModule_;
            F_DataModule->DataModuleCreate();
        }
        seed::SeedPostingMasterData(seed::kSalesHandlerName);
        curRoleSn = QStringLiteral("100001");
        curDbName = QStringLiteral("jxc.mdb");
        curZtName = QStringLiteral("系统默认帐套");
        // A second warehouse.
        ExecSql(
            "insert into jxc_ckxx (ck_sn,ck_name,ck_jm,ck_default,ck_pos) "
            "values ('100002','副仓库','FCK',0,0)");
        ExecSql("update jxc_goods set g_kc=10,g_pjjj=5,g_jy=0");
        // One posted receipt from the supplier and one posted sale to the customer, so
        // that the return and exchange pickers have goods to list.
        ExecSql(
            "insert into jxc_jhd (j_sn,ghs_sn,ck_sn,j_jhrq,j_yfje,j_sfje,u_sn,a_name) "
            "values ('CJ240301010001',?,?,'2024-03-01',5,5,?,'admin')",
            {seed::kSupplier, seed::kWarehouse, seed::kHandler});
        ExecSql(
            "insert into jxc_jhsp (j_sn,g_sn,jh_dj,jh_sl,jh_zje,a_name) "
            "values ('CJ240301010001',?,5,1,5,'admin')",
            {seed::kGoodsA});
        ExecSql(
            "insert into jxc_lsxsd (gl_djh,kh_sn,ck_sn,ls_xsrq,ls_yfje,ls_sfje,u_sn,a_name,"
            "ls_yhje,ls_th,ls_qk) values ('XS240301010001',?,?,'2024-03-01',7,7,?,'admin',0,0,0)",
            {seed::kCustomer, seed::kWarehouse, seed::kHandler});
        ExecSql(
            "insert into jxc_lsxssp (gl_djh,g_sn,ls_dj,ls_sl,ls_zje,a_name) "
            "values ('XS240301010001',?,7,1,7,'admin')",
            {seed::kGoodsA});
        // Stock in both warehouses, whichever a window selects first; the goods come from
        // the seed's supplier.
        ExecSql("update jxc_goods set ghs_sn=?", {seed::kSupplier});
        for (const QString& ck : {seed::kWarehouse, QStringLiteral("100002")})
            for (const QString& g : {seed::kGoodsA, seed::kGoodsB})
                ExecSql(
                    "insert into jxc_kcsp (ck_sn,g_sn,kc_sl,kc_cbj,kc_xssl) "
                    "values (?,?,10,5,0)",
                    {ck, g});
        RegisterProgramWindows();
        Prompt::SetHandler([this](const PromptCall& c) { return answerBox(c); });
        F_MainForm = new TF_MainForm;
        F_MainForm->Activate();
        Settle();
        boxes_.clear();
    }

    void TearDown() override {
        SetModalHandler(nullptr);
        Prompt::SetHandler({});
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != F_MainForm && w->isVisible()) w->hide();
        // The windows stay alive (their window variables keep them); the process ends
        // with the test. The data module they are bound to stays for the next test; its
        // queries move onto a connection that stays open, as this account set's
        // connection is closed under them.
        if (F_DataModule) {
            const QString idle = QStringLiteral("WindowTableIdle");
            if (!QSqlDatabase::contains(idle)) {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), idle);
                db.setDatabaseName(QStringLiteral(":memory:"));
                db.open();
            }
            for (const QString& name : TF_DataModule::NamedQueryNames())
                F_DataModule->NamedQuery(name)->setQuery(
                    QSqlQuery(QSqlDatabase::database(idle, false)));
            F_DataModule->ReleaseStatements();
        }
        keptModule_ = F_DataModule;
        F_DataModule = nullptr;
        test::AccountSetTest::TearDown();
    }

    // Boxes: none may name internals or report an error; a question is answered No.
    PromptAnswer answerBox(const PromptCall& c) {
        boxes_ << c.text;
        EXPECT_FALSE(NamesInternals(c.text)) << "box: " << c.text.toStdString();
        EXPECT_NE(c.kind, PromptKind::Error) << "error box: " << c.text.toStdString();
        switch (c.kind) {
            case PromptKind::Info:
            case PromptKind::Error:
                return PromptAnswer::Ok;
            case PromptKind::YesNoCancel:
                return PromptAnswer::Cancel;
            default:
                return PromptAnswer::No;
        }
    }

    // The main window's entry for that control, run as its button runs it.
    static std::function<void()> Entry(const QString& control) {
        return [control] { F_MainForm->RunEntry(control); };
    }

    // A bill window shown as the main window shows it (billMode set), with the partner
    // typed where the window has a partner box, so that its goods can be added.
    static QDialog* Host(const QString& className, const QString& mode = QString()) {
        if (!mode.isNull()) billMode = mode;
        QDialog* w = RegisteredWindow(className);
        EXPECT_NE(w, nullptr) << className.toStdString();
        if (!w) return nullptr;
        if (w->isVisible()) w->hide();
        w->show();
        Activate(w);
        Settle();
        // The partner as chosen from the list: its name in the box and its code taken
        // (the exchange picker lists the goods the chosen customer bought). A bill window
        // takes it in its chooser, as the clerk chooses it.
        if (auto* bill = dynamic_cast<BillWindow*>(w)) {
            EXPECT_TRUE(test::ChooseBillPartner(
                bill, bill->config().partner->supplier ? seed::kSupplier : seed::kCustomer));
            return w;
        }
        if (auto* e = w->findChild<QLineEdit*>(QStringLiteral("tghs")); e && e->window() == w) {
            e->setText(seed::kSupplierName);
            currentSupplierCode = seed::kSupplier;
        }
        if (auto* e = w->findChild<QLineEdit*>(QStringLiteral("tkh")); e && e->window() == w) {
            e->setText(seed::kCustomerName);
            currentCustomerCode = seed::kCustomer;
        }
        return w;
    }
    // A button (QPushButton) or menu item (QAction) of a window shown as the main window
    // shows it.
    template <class Control>
    static std::function<void()> HostControl(const QString& className, const QString& mode,
                                             const QString& name) {
        return [=] {
            QDialog* w = Host(className, mode);
            if (!w) return;
            auto* c = w->findChild<Control*>(name);
            ASSERT_NE(c, nullptr) << name.toStdString();
            ASSERT_TRUE(c->isEnabled()) << name.toStdString() << " disabled";
            if constexpr (std::is_same_v<Control, QAction>)
                c->trigger();
            else
                c->click();
        };
    }
    static std::function<void()> HostButton(const QString& className, const QString& mode,
                                            const QString& button) {
        return HostControl<QPushButton>(className, mode, button);
    }
    // The account-set list with a second set, its row current, then one of the file items.
    static std::function<void()> AccountSetItem(const char* item) {
        return [item] {
            QDialog* w = Host(QStringLiteral("TF_Ztgl"));
            if (!w) return;
            ExecOn(F_DataModule->ADOConnZT(),
                   "insert into jxc_xtzt (zt_sn,zt_name,zt_default,zt_forbid,zt_note,zt_dbname) "
                   "select '100002','分店',0,0,'',? where not exists (select 1 from jxc_xtzt "
                   "where zt_sn='100002')",
                   {QStringLiteral("jxc_100002.mdb")});
            F_Ztgl->reopen();
            ASSERT_TRUE(F_Ztgl->cxGrid1->locate(QStringLiteral("zt_sn"), QStringLiteral("100002")));
            auto* a = w->findChild<QAction*>(QLatin1String(item));
            ASSERT_NE(a, nullptr) << item;
            a->trigger();
        };
    }
    // In a goods picker on the way: the first goods item picked ("加入所选商品").
    static Step PickFirstGoods(const QString& picker) {
        return {picker, [](QDialog* d) {
                    bool located = false;
                    QStringList grids;
                    for (DataGrid* g : d->findChildren<DataGrid*>()) {
                        grids << QStringLiteral("%1:%2").arg(g->objectName()).arg(g->rowCount());
                        if (g->isVisible() && g->locate(QStringLiteral("g_sn"), seed::kGoodsA)) {
                            g->view()->setFocus();
                            located = true;
                            break;
                        }
                    }
                    ASSERT_TRUE(located)
                        << "the goods item is not listed: " << grids.join(", ").toStdString();
                    if (auto* p = qobject_cast<ScratchPickerDialog*>(d))
                        p->addSelected();
                    else if (auto* s = qobject_cast<StockPickerDialog*>(d))
                        s->addSelected();
                    else
                        ADD_FAILURE() << "not a picker: " << d->objectName().toStdString();
                }};
    }

    // In a price or quantity dialog on the way: a quantity of 1 confirmed.
    static Step QuantityOne(const QString& dialog) {
        return {dialog, [](QDialog* d) {
                    if (auto* p = qobject_cast<LinePriceDialog*>(d)) {
                        p->quantityBox()->setText(QStringLiteral("1"));
                        // The transfer sale's line names the supplier it is bought from.
                        if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("tghs")))
                            e->setText(seed::kSupplierName);
                        p->confirm();
                    } else if (auto* q = qobject_cast<StockQtyDialog*>(d)) {
                        q->findChild<QLineEdit*>(QStringLiteral("tsl"))->setText("1");
                        q->btnOkClick();
                    } else {
                        ADD_FAILURE() << "no quantity dialog: " << d->objectName().toStdString();
                    }
                }};
    }
    // In a goods picker on the way: the first goods item picked with a quantity of 1
    // through the price dialog, and the picker confirmed, so that the bill has a line.
    static QList<Step> OneLine(const QString& picker, const QString& priceDialog) {
        Step pick = PickFirstGoods(picker);
        const auto act = pick.act;
        pick.act = [act](QDialog* d) {
            act(d);
            if (auto* p = qobject_cast<ScratchPickerDialog*>(d))
                p->confirm();
            else if (auto* s = qobject_cast<StockPickerDialog*>(d))
                s->confirm();
        };
        return {pick, QuantityOne(priceDialog)};
    }
    // The host's goods added (one line), then the host's line command.
    static std::function<void()> LineCommand(const QString& className, const QString& mode,
                                             const QString& button) {
        return [=] {
            HostButton(className, mode, QStringLiteral("btnAdd"))();
            QDialog* w = RegisteredWindow(className);
            auto* b = w->findChild<QPushButton*>(button);
            ASSERT_NE(b, nullptr) << button.toStdString();
            b->click();
        };
    }

    // The host's goods added (one line), then an entry of its line menu, which must be on
    // with its submenu as the menu shows.
    static std::function<void()> LineMenuEntry(const QString& className, const QString& mode,
                                               const QString& name) {
        return [=] {
            HostButton(className, mode, QStringLiteral("btnAdd"))();
            auto* w = dynamic_cast<BillWindow*>(RegisteredWindow(className));
            ASSERT_NE(w, nullptr);
            w->prepareLineMenu();
            auto* a = w->findChild<QAction*>(name);
            ASSERT_NE(a, nullptr) << name.toStdString();
            ASSERT_TRUE(a->isEnabled()) << name.toStdString() << " disabled";
            if (auto* sub = qobject_cast<QMenu*>(a->parent()); sub && sub != w->lineMenu()) {
                ASSERT_TRUE(sub->menuAction()->isEnabled()) << "its submenu disabled";
            }
            a->trigger();
        };
    }

    // Opens the row's window and types the key in it; checks that it closed.
    void run(const Opening& row, int key, bool refusalExpected) {
        SCOPED_TRACE(
            QStringLiteral("%1 / %2 / %3").arg(row.window, row.caller, KeyName(key)).toStdString());
        boxes_.clear();
        bool opened = false;
        QStringList unexpected;
        QList<QDialog*> through;
        SetModalHandler([&](QDialog* d) -> int {
            if (d->objectName() == row.window && !opened) {
                opened = true;
                d->setResult(QDialog::Rejected);
                d->show();
                Activate(d);
                Settle();
                if (row.check) row.check(d);
                CheckLeastSize(d, d->windowTitle(), ReportOnce());
                const int boxesBefore = boxes_.size();
                Type(d, key);
                // A window that handles no keys of its own stays open on Esc; its button
                // closes it.
                if (const QString quit = QuitButtonOf(row.window);
                    key == Qt::Key_Escape && !quit.isEmpty()) {
                    EXPECT_TRUE(d->isVisible()) << "closed on Esc";
                    for (QPushButton* b : d->findChildren<QPushButton*>(quit))
                        if (b->isVisible() && d->isVisible()) b->click();
                    Settle();
                }
                if (refusalExpected) {
                    EXPECT_TRUE(d->isVisible()) << "closed on a confirm with nothing chosen";
                    EXPECT_GT(boxes_.size(), boxesBefore) << "refused without a word";
                    if (d->isVisible()) Type(d, Qt::Key_Escape);
                }
                EXPECT_FALSE(d->isVisible()) << "still open after " << KeyName(key).toStdString();
                if (d->isVisible()) d->hide();  // so that the table goes on
                return d->result();
            }
            for (const Step& s : row.through) {
                if (s.window != d->objectName()) continue;
                through << d;
                d->show();
                Activate(d);
                Settle();
                d->setResult(QDialog::Rejected);
                s.act(d);
                Settle();
                if (d->isVisible()) d->hide();
                return d->result();
            }
            unexpected << d->objectName();
            return int(QDialog::Rejected);
        });
        openRow(row);
        EXPECT_TRUE(opened) << "did not come up; boxes: " << boxes_.join(" | ").toStdString();
        EXPECT_TRUE(unexpected.isEmpty()) << "also opened: " << unexpected.join(", ").toStdString();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == row.window && w->isVisible()) {
                ADD_FAILURE() << "a window " << row.window.toStdString() << " is still shown";
                w->hide();
            }
        putAway();
    }

    // Runs the row's opening under the modal handler set, then takes the handler away. An
    // exception out of a window (a statement it cannot run) fails the case only.
    static void openRow(const Opening& row) {
        try {
            row.open();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "exception: " << e.what();
        }
        Settle();
        SetModalHandler(nullptr);
    }

    // The hosts are put away for the next row.
    static void putAway() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != F_MainForm && w->isVisible()) w->hide();
        billMode.clear();
        openMode.clear();
        lineEditMode.clear();
        currentBillNo.clear();
    }

    // Opens the row's window through its caller and hands it, shown and active, to inspect;
    // puts it away afterwards.
    void inspectRow(const Opening& row, const std::function<void(QDialog*)>& inspect) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(row.window, row.caller).toStdString());
        bool opened = false;
        SetModalHandler([&](QDialog* d) -> int {
            if (d->objectName() != row.window || opened) {
                modals_ << d->objectName();  // what else opens, rejected
                return int(QDialog::Rejected);
            }
            opened = true;
            d->show();
            Activate(d);
            Settle();
            inspect(d);
            d->hide();
            return int(QDialog::Rejected);
        });
        openRow(row);
        EXPECT_TRUE(opened) << "did not come up";
        putAway();
    }

    // A fault of a control of a window, reported once for the control: where it was seen
    // (the window and its tabs in front), its name and width and what is wrong.
    using Report = std::function<void(QWidget*, const QString& where, const QString& what)>;
    static Report ReportOnce() {
        return [reported = std::make_shared<QSet<QWidget*>>()](QWidget* w, const QString& where,
                                                               const QString& what) {
            if (reported->contains(w)) return;
            reported->insert(w);
            ADD_FAILURE() << where.toStdString() << ": " << w->objectName().toStdString() << " ("
                          << w->width() << " px) " << what.toStdString();
        };
    }

    // The least size of the window: the one its layout gives it, or its own where larger.
    static QSize LeastSize(QDialog* d) {
        if (QLayout* l = d->layout()) l->activate();
        return d->minimumSize().expandedTo(d->minimumSizeHint());
    }

    // A window whose least size does not fit the screen the main window is made for, less a
    // taskbar: it cannot be shown whole there.
    static void CheckLeastSize(QDialog* d, const QString& where, const Report& report) {
        const QSize size = LeastSize(d);
        if (size.width() > kLeastRoom.width() || size.height() > kLeastRoom.height())
            report(d, where,
                   QStringLiteral("least size %1 x %2 exceeds %3 x %4")
                       .arg(size.width())
                       .arg(size.height())
                       .arg(kLeastRoom.width())
                       .arg(kLeastRoom.height()));
    }

    // A drop-down list shown with one of its texts wider than its text field as laid out, or
    // whose text as grabbed lacks ink the text has when drawn on its own.
    static void CheckDropDowns(QDialog* d, const QString& where, const Report& report) {
        for (QComboBox* box : d->findChildren<QComboBox*>()) {
            if (!box->isVisible()) continue;
            const QStringList cut = test::CutComboItems(box);
            const int columns = test::CutTextColumns(box);
            if (!cut.isEmpty() || columns > 1)
                report(box, where,
                       QStringLiteral("cuts %1; shows \"%2\" less %3 columns of ink")
                           .arg(cut.join(QStringLiteral(", ")), box->currentText())
                           .arg(columns));
        }
    }

    // A text box that takes typing without room for a goods code (or as many digits as it
    // takes), by its text field as laid out or by the code put in and grabbed (cut or
    // scrolled to show the cursor after it); a spin box or
    // date box whose text as grabbed lacks ink.
    static void CheckTextBoxes(QDialog* d, const QString& where, const Report& report) {
        for (QLineEdit* box : d->findChildren<QLineEdit*>()) {
            if (!box->isVisible() || !TakesTyping(box)) continue;
            const QString code = box->maxLength() < seed::kGoodsA.size()
                                     ? seed::kGoodsA.left(box->maxLength())
                                     : seed::kGoodsA;
            const int room = test::TextBoxField(box).width();
            const int needed = box->fontMetrics().horizontalAdvance(code) + 1;
            const bool plain = box->echoMode() == QLineEdit::Normal && box->inputMask().isEmpty();
            const int columns = plain ? test::CutTypedColumns(box, code) : 0;
            const int scrolled = plain ? test::TypedScroll(box, code) : 0;
            if (room < needed || columns > 1 || scrolled > 0)
                report(box, where,
                       QStringLiteral("has %1 px for \"%2\" (%3 px); shows it less %4 columns "
                                      "of ink, scrolled by %5 px")
                           .arg(room)
                           .arg(code)
                           .arg(needed)
                           .arg(columns)
                           .arg(scrolled));
        }
        for (QAbstractSpinBox* box : d->findChildren<QAbstractSpinBox*>()) {
            if (!box->isVisible()) continue;
            if (const int columns = test::CutShownColumns(box); columns > 1)
                report(box, where,
                       QStringLiteral("shows \"%1\" less %2 columns of ink")
                           .arg(box->text())
                           .arg(columns));
        }
    }

    // Opens the row's window and brings each of its tabs to the front in turn: every
    // drop-down list shows its texts whole.
    void expectDropDownsWhole(const Opening& row) {
        inspectRow(row, [](QDialog* d) {
            const Report report = ReportOnce();
            QSet<QTabWidget*> seen;
            ThroughTabs(
                d, [&](const QString& where) { CheckDropDowns(d, where, report); },
                d->windowTitle(), &seen);
        });
    }

    // Opens the row's window: it must open within the available area of its screen, or at its
    // least size where that is larger. Then, made as small as its layout lets it and with each
    // tab brought to the front in turn, its least size must fit a 1024 x 768 screen less a
    // taskbar, every text box that takes typing must show a whole goods code (or as many
    // digits as it takes), and every drop-down list, spin box and date box its text.
    void expectFitsTheScreen(const Opening& row) {
        inspectRow(row, [](QDialog* d) {
            const QRect area = d->screen()->availableGeometry();
            const QSize opening = d->size();
            // Across and down: within the area, or at the least size where that is larger.
            const QSize leastOpened = LeastSize(d);
            const QRect frame = d->frameGeometry();
            if (leastOpened.width() > area.width())
                EXPECT_EQ(opening.width(), leastOpened.width()) << "wider than its least width";
            else
                EXPECT_TRUE(frame.left() >= area.left() && frame.right() <= area.right())
                    << "opens at " << Text(frame) << " across " << Text(area);
            if (leastOpened.height() > area.height())
                EXPECT_EQ(opening.height(), leastOpened.height()) << "taller than its least height";
            else
                EXPECT_TRUE(frame.top() >= area.top() && frame.bottom() <= area.bottom())
                    << "opens at " << Text(frame) << " down " << Text(area);
            const Report report = ReportOnce();
            const auto look = [&](const QString& where) {
                CheckLeastSize(d, where, report);
                d->resize(LeastSize(d));
                Settle();
                CheckTextBoxes(d, where, report);
                CheckDropDowns(d, where, report);
            };
            QSet<QTabWidget*> seen;
            ThroughTabs(d, look, d->windowTitle(), &seen);
            d->resize(opening);
        });
    }

    static std::string Text(const QRect& r) {
        return QStringLiteral("%1,%2 %3 x %4")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .toStdString();
    }

    // The screen the main window is made for, less a taskbar.
    static constexpr QSize kLeastRoom{1024, 728};

    // Looks at the window, then brings each tab of its tab widgets to the front in turn (a
    // tab widget within a page while that page is in front) and looks again.
    static void ThroughTabs(QWidget* window, const std::function<void(const QString&)>& look,
                            const QString& where, QSet<QTabWidget*>* seen) {
        look(where);
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
            if (!tabs->isVisible() || seen->contains(tabs)) continue;
            seen->insert(tabs);
            const int was = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i)) continue;
                tabs->setCurrentIndex(i);
                Settle();
                ThroughTabs(window, look, where + QLatin1Char('/') + tabs->tabText(i), seen);
            }
            tabs->setCurrentIndex(was);
            Settle();
        }
    }

    static QList<Opening> MainWindowRows();

    // The main window's row that opens the window of that object name.
    static Opening RowOf(const QString& window) {
        for (const Opening& row : MainWindowRows())
            if (row.window == window) return row;
        ADD_FAILURE() << "no row opens " << window.toStdString();
        return {};
    }

    // Opens the row's window as the program does, with the window's own loop running the
    // steps, one a turn of it, and closing the window after the last.
    static void RunInItsLoop(const Opening& row, QDialog* w, QList<test::LoopScript::Step> steps) {
        steps << [w] { w->reject(); };
        test::LoopScript script(steps);
        script.start();
        openRow(row);
        EXPECT_TRUE(script.finished());
        putAway();
    }

    void runTable(const QList<Opening>& rows) {
        for (const Opening& row : rows) {
            run(row, Qt::Key_Escape, false);
            if (row.confirm != OnConfirm::NotTried)
                run(row, row.confirmKey, row.confirm == OnConfirm::Refuses);
        }
    }

    // Each function key a shown button's caption names, pressed at the window's focus: it
    // must click that button or do what a click of it does.
    void tryCaptionKeys(QDialog* d, const QString& where, QSet<QString>* tried);
    // Enter pressed in each box shown: it must run no button unless a Part gives it one.
    void tryEnter(QDialog* d, const QString& where, QSet<QWidget*>* tried);

    // The windows are laid out in the program's font, as the program shows them.
    const test::ProgramFont font_;
    QStringList boxes_;
    QStringList modals_;
    QSet<const void*> elsewhereMet_;  // the keys given elsewhere that the sweep met
    static inline TF_DataModule* keptModule_ = nullptr;
};

// ----------------------------------------------------------------- the main window

// Every entry of the main window whose window is registered, with its bill mode and
// caption; and every registered window is one of them or has a row of its own.
TEST_F(WindowTableTest, EveryWindowOfTheMainWindow) {
    runTable(MainWindowRows());
}

// Every window of the main window built and shown in one look (none, or a skin shipped; the
// program puts its skin on before it builds a window), with each of its tabs brought to the
// front in turn: every drop-down list shown is wide enough for the texts it holds.
class DropDownListTest : public WindowTableTest, public ::testing::WithParamInterface<QString> {};

TEST_P(DropDownListTest, EveryDropDownListOfTheMainWindowShowsItsTextsWhole) {
    const test::Looks looks;
    ASSERT_TRUE(looks.use(GetParam()));
    for (const Opening& row : MainWindowRows()) expectDropDownsWhole(row);
}

INSTANTIATE_TEST_SUITE_P(RepresentativeLooks, DropDownListTest,
                         ::testing::ValuesIn(test::Looks::representative()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return info.param.isEmpty() ? std::string("NoSkin")
                                                         : info.param.toStdString();
                         });

// Every window of the main window built and shown in one look, on a screen of 1024 x 768: it
// opens within the screen, and at its least size, which fits the screen less a taskbar, with
// each tab in front, its text boxes have room for a goods code and its lists, spin boxes and
// date boxes show their texts whole.
class ScreenFitTest : public WindowTableTest, public ::testing::WithParamInterface<QString> {};

TEST_P(ScreenFitTest, EveryWindowOfTheMainWindowFitsTheScreenWithItsBoxesWhole) {
    const test::Looks looks;
    ASSERT_TRUE(looks.use(GetParam()));
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1024, 768));
    for (const Opening& row : MainWindowRows()) expectFitsTheScreen(row);
}

INSTANTIATE_TEST_SUITE_P(RepresentativeLooks, ScreenFitTest,
                         ::testing::ValuesIn(test::Looks::representative()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return info.param.isEmpty() ? std::string("NoSkin")
                                                         : info.param.toStdString();
                         });

// ----------------------------------------------------------------- charts as windows are used

namespace {

using test::LoopScript;

// The window's charts that are shown, each against a chart drawing the same afresh: a chart
// shows the axes, series and marks of its present drawing and nothing else.
void LookAtCharts(const QDialog* w, const QString& when) {
    for (ChartView* chart : w->findChildren<ChartView*>()) {
        if (chart->window() != w || !chart->isVisible()) continue;
        const QStringList difference = test::ChartDrawingDifference(chart);
        EXPECT_TRUE(difference.isEmpty())
            << when.toStdString() << ", " << chart->objectName().toStdString() << " shows:\n  "
            << difference.join(QStringLiteral("\n  ")).toStdString();
    }
}

// The chart's page brought to the front as the operator brings it: its tabs clicked,
// and where a view is chosen by a radio button, the one that shows a chart ("图表显示", "图形显示",
// "月消费统计图"); a page shown otherwise (a list beside it) put in front.
void BringToFront(QDialog* w, ChartView* chart) {
    QList<QWidget*> chain;
    for (QWidget* p = chart; p && p != w; p = p->parentWidget()) chain.prepend(p);
    for (QWidget* page : chain) {
        if (page->isVisibleTo(w)) continue;
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr) {
            tabs->setCurrentWidget(page);
            continue;
        }
        for (QRadioButton* r : w->findChildren<QRadioButton*>()) {
            if (!r->isVisible() || !r->isEnabled() || r->isChecked() ||
                !r->text().contains(QStringLiteral("图")))
                continue;
            r->click();
            if (page->isVisibleTo(w)) break;
        }
        if (page->isVisibleTo(w)) continue;
        if (stack)
            stack->setCurrentWidget(page);
        else
            page->show();
    }
}

// The control of that name the operator sees: shown, on the tab in front.
template <class Control>
Control* Shown(QDialog* d, const QString& name) {
    for (Control* c : d->findChildren<Control*>(name))
        if (c->isVisible()) return c;
    return nullptr;
}

template <class Control>
LoopScript::Step Click(QDialog* w, const char* name) {
    return [w, name] {
        auto* c = Shown<Control>(w, QLatin1String(name));
        ASSERT_NE(c, nullptr) << name << " not shown in " << w->objectName().toStdString();
        c->click();
    };
}

}  // namespace

// Every window that holds a chart, opened twice through its entry with the window's own loop
// running: each of its charts brought to the front in turn, one click a turn of the loop,
// shows its present drawing only.
TEST_F(WindowTableTest, EveryChartShowsItsPresentDrawingOnlyWhenItsWindowIsOpenedAgain) {
    QSet<QString> seen;
    QStringList windows;
    for (const Opening& row : MainWindowRows()) {
        if (seen.contains(row.window)) continue;
        seen.insert(row.window);
        QDialog* w = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == row.window) w = qobject_cast<QDialog*>(top);
        if (!w) continue;
        QList<ChartView*> charts;
        for (ChartView* chart : w->findChildren<ChartView*>())
            if (chart->window() == w) charts << chart;
        if (charts.isEmpty()) continue;
        windows << row.window;
        SCOPED_TRACE(row.window.toStdString());
        for (int opening = 1; opening <= 2; ++opening) {
            QList<LoopScript::Step> steps;
            for (ChartView* chart : charts) {
                steps << [w, chart] { BringToFront(w, chart); };
                steps << [w, chart, opening] {
                    EXPECT_TRUE(chart->isVisible())
                        << chart->objectName().toStdString() << " could not be brought to front";
                    LookAtCharts(w, QStringLiteral("opening %1, %2 in front")
                                        .arg(opening)
                                        .arg(chart->objectName()));
                };
            }
            RunInItsLoop(row, w, steps);
        }
    }
    // The windows with charts the table knows of.
    for (const char* name :
         {"F_Xsdjcx", "F_Spxstj", "F_Spxsph", "F_Spcgtj", "F_Yyfx", "F_Cwbb", "F_Kccb", "F_WlzwKh"})
        EXPECT_TRUE(windows.contains(QLatin1String(name))) << name;
}

// 单品分析 closed and opened again from 商品销售统计, itself closed and opened again: its day
// and month charts show their present drawing only, not the empty one drawn as it closed.
TEST_F(WindowTableTest, TheSingleGoodsAnalysisShowsItsPresentChartsOnlyWhenOpenedAgain) {
    // Today's sale of the first goods item, for the analysis to draw.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    ExecSql(
        "insert into jxc_goodslist (gl_flag,gl_djh,gl_kdrq,g_sn,g_name,dw_name,gl_dj,gl_sl,"
        "gl_zje,gl_lr,u_name,a_name,ck_sn,ck_name,ghs_sn,ghs_name,gg_name,color_name) values "
        "('xs','XS261215010001',?,?,'商品','袋',12,4,48,20,?,'admin',?,?,?,?,'','')",
        {today, seed::kGoodsA, seed::kSalesHandlerName, seed::kWarehouse, seed::kWarehouseName,
         seed::kCustomer, seed::kCustomerName});
    const Opening statistics = RowOf(QStringLiteral("F_Spxstj"));
    QDialog* w = RegisteredWindow(QStringLiteral("TF_Spxstj"));
    ASSERT_NE(w, nullptr);
    int drawn = 0;
    const auto look = [&drawn](const QString& when) {
        return [&drawn, when] {
            ASSERT_NE(F_Spxstj_Fx, nullptr);
            LookAtCharts(F_Spxstj_Fx, when);
            for (ChartView* chart : {F_Spxstj_Fx->dailyChart(), F_Spxstj_Fx->monthlyChart()})
                if (chart->isVisible() && !test::ChartPoints(chart->chart()).isEmpty()) ++drawn;
        };
    };
    // In the analysis: its chart page, by day, by month, closed.
    const auto analysis = [&](int opening, int round) {
        const QString at =
            QStringLiteral("statistics opening %1, analysis opening %2, ").arg(opening).arg(round);
        // The analysis is made at its first opening, after these steps are written.
        const auto click = [](const char* name) {
            return [name] {
                ASSERT_NE(F_Spxstj_Fx, nullptr);
                Click<QAbstractButton>(F_Spxstj_Fx, name)();
            };
        };
        return QList<LoopScript::Step>{
            [] {
                ASSERT_NE(F_Spxstj_Fx, nullptr);
                F_Spxstj_Fx->pages()->setCurrentIndex(1);
            },
            look(at + QStringLiteral("by day")),
            click("rbMonth"),
            look(at + QStringLiteral("by month")),
            click("rbDay"),
            look(at + QStringLiteral("by day again")),
            click("btnExit"),
        };
    };
    for (int opening = 1; opening <= 2; ++opening) {
        QList<LoopScript::Step> steps;
        for (int round = 1; round <= 2; ++round) {
            // The first line of the statistics current, then 单品分析.
            steps << [w] {
                for (DataGrid* g : w->findChildren<DataGrid*>())
                    if (g->isVisible() && g->rowCount() > 0 && g->currentRow() < 0)
                        g->setCurrentRow(0);
            };
            steps << Click<QPushButton>(w, "btnFx");
            steps << analysis(opening, round);
        }
        RunInItsLoop(statistics, w, steps);
    }
    EXPECT_GE(drawn, 8) << "the analysis drew no point of today's sale";
}

// 商品销售排行 closed with its chart shown, bars or pie, and opened again, and closed before
// any query: its chart shows its present drawing only.
TEST_F(WindowTableTest, TheSalesRankingShowsItsPresentChartOnlyWhenOpenedAgain) {
    const Opening ranking = RowOf(QStringLiteral("F_Spxsph"));
    QDialog* w = RegisteredWindow(QStringLiteral("TF_Spxsph"));
    ASSERT_NE(w, nullptr);
    const auto look = [w](const QString& when) { return [w, when] { LookAtCharts(w, when); }; };
    const QList<QList<LoopScript::Step>> openings = {
        {Click<QRadioButton>(w, "rbChart"), look("opened, bars"), Click<QRadioButton>(w, "rbPie"),
         look("opened, pie")},
        {look("opened again"), Click<QRadioButton>(w, "rbChart"), look("opened again, chart"),
         Click<QRadioButton>(w, "rbBar"), look("opened again, bars")},
        {},  // closed before any query
        {Click<QRadioButton>(w, "rbChart"), look("opened after a close without a query"),
         Click<QRadioButton>(w, "rbPie"), look("opened after a close without a query, pie"),
         Click<QRadioButton>(w, "rbBar"), look("opened after a close without a query, bars")},
    };
    for (const QList<LoopScript::Step>& steps : openings) RunInItsLoop(ranking, w, steps);
}

QList<Opening> WindowTableTest::MainWindowRows() {
    QList<Opening> rows;
    QStringList covered;
    for (const NavEntry& e : NavigationEntries()) {
        if (e.kind != NavKind::Window || !IsWindowRegistered(e.windowClass)) continue;
        QDialog* w = RegisteredWindow(e.windowClass);
        EXPECT_NE(w, nullptr) << e.windowClass.toStdString();
        if (!w) continue;
        covered << e.windowClass;
        rows << Opening{
            w->objectName(),
            e.controls.first() + QLatin1Char(' ') + e.billMode + QLatin1Char(' ') + e.caption,
            Entry(e.controls.first()), OnConfirm::NotTried};
    }
    // Registered windows that other windows open through their doors.
    const auto door = [](const QString& className) {
        return [className] {
            if (QDialog* w = RegisteredWindow(className)) ShowModal(w);
        };
    };
    for (const char* className :
         {"TF_Ghsgl_Import", "TF_Khgl_Import", "TF_Fkfs", "TF_Qcjz", "TF_Yhzh", "TF_Role",
          "TF_PwdModi", "TF_ViewLog", "TF_Backup", "TF_Backup2", "TF_Sjql", "TF_Nzjs", "TF_Sjtx",
          "TF_Fdsz", "TF_FdExport"}) {
        const QString name = QString::fromLatin1(className);
        covered << name;
        rows << Opening{RegisteredWindow(name)->objectName(), QStringLiteral("door"), door(name),
                        OnConfirm::NotTried};
    }
    for (const QString& className : RegisteredWindowClasses())
        EXPECT_TRUE(covered.contains(className))
            << className.toStdString() << " is registered but has no row in the window table";
    return rows;
}

// ----------------------------------------------------------------- administration

// The windows of the maintenance window and the guide, and the role and operator dialogs.
TEST_F(WindowTableTest, WindowsAndDialogsOfTheAdministration) {
    ExecSql(
        "insert into jxc_role (r_sn,r_name,cggl,xsgl,kcgl,tjgl,rcgl,qtcz) "
        "values ('100002','店员','0','0','0','0','0','0')");
    ExecSql(
        "insert into jxc_admin (a_sn,a_name,r_sn,a_pwd,a_zreoje) "
        "values ('100002','店员甲','100002','',0)");
    const auto xtwh = [](const char* button) {
        return HostButton(QStringLiteral("TF_Xtwh"), QString(), QLatin1String(button));
    };
    // The second row of a list, then its modify button.
    const auto modifySecond = [](const char* host) {
        return [host] {
            QDialog* w = Host(QLatin1String(host));
            if (!w) return;
            auto* grid = w->findChild<DataGrid*>(QStringLiteral("cxGrid1"));
            ASSERT_NE(grid, nullptr);
            ASSERT_GE(grid->rowCount(), 2);
            grid->setCurrentRow(1);
            w->findChild<QPushButton*>(QStringLiteral("btnModi"))->click();
        };
    };
    runTable({
        {"F_Qcjz", "maintenance", xtwh("btnQcjz"), OnConfirm::NotTried},
        {"F_Skin", "maintenance", xtwh("btnSkin"), OnConfirm::NotTried},
        {"F_Role", "maintenance", xtwh("btnRole"), OnConfirm::NotTried},
        {"F_ViewLog", "maintenance", xtwh("btnViewLog"), OnConfirm::NotTried},
        // Empty fields: the empty password of "admin" is changed to the empty one.
        {"F_PwdModi", "maintenance",
         [xtwh] {
             curAdminName = QStringLiteral("admin");
             xtwh("btnPwdModi")();
         }},
        {"F_Admin", "guide", [] { GuideHooks::admin(); }, OnConfirm::NotTried},
        {"F_Xtcs", "guide", [] { GuideHooks::settings(); }, OnConfirm::NotTried},
        {"F_Role_Add", "roles", HostButton("TF_Role", QString(), "btnAdd"), OnConfirm::Refuses},
        {"F_Role_Modi", "roles", modifySecond("TF_Role")},
        {"F_Admin_Add", "operators", HostButton("TF_Admin", QString(), "btnAdd"),
         OnConfirm::Refuses},
        {"F_Admin_Modi", "operators", modifySecond("TF_Admin")},
    });
}

// ----------------------------------------------------------------- the bill windows' pickers

TEST_F(WindowTableTest, GoodsPickersOfTheBillWindows) {
    const QString add = QStringLiteral("btnAdd");
    const QString quick = QStringLiteral("btnNew");
    runTable({
        {"F_Cgjh_Add", "purchase", HostButton("TF_Cgjh", "0", add)},
        {"F_Cgjh_Add", "purchase order", HostButton("TF_Cgjh", "1", add)},
        {"F_Cgjh_Goods_Add", "purchase, new goods", HostButton("TF_Cgjh", "0", quick),
         OnConfirm::Refuses},
        {"F_Cgth_Add", "purchase return", HostButton("TF_Cgth", QString(), add)},
        {"F_Spxs_Add", "sales", HostButton("TF_Spxs", "spxs", add)},
        {"F_Spxs_Add", "sales order", HostButton("TF_Spxs", "spxsdd", add)},
        {"F_Cgjh_Goods_Add", "sales, new goods", HostButton("TF_Spxs", "spxs", quick),
         OnConfirm::Refuses},
        {"F_Xsth_Add", "customer return", HostButton("TF_Xsth", QString(), add)},
        {"F_Xshh_Add", "exchange, goods returned", HostButton("TF_Xshh", QString(), add)},
        {"F_Xshh_Add2", "exchange, goods given", HostButton("TF_Xshh", QString(), quick)},
        {"F_Thxs_Add", "transfer sale", HostButton("TF_Thxs", QString(), add)},
    });
}

// The customer's sales and returns, opened on the bill's customer from the detail menu of
// the sales and exchange windows.
TEST_F(WindowTableTest, CustomerQueriesOfTheSalesWindows) {
    const auto item = [](const char* host, const QString& mode, const char* action) {
        return HostControl<QAction>(QLatin1String(host), mode, QLatin1String(action));
    };
    const QString spxs = QStringLiteral("spxs");
    runTable({
        {"F_Xsdjcx", "sales, 销售信息查询", item("TF_Spxs", spxs, "actKhXscx"),
         OnConfirm::NotTried},
        {"F_Xsth", "sales, 退货信息查询", item("TF_Spxs", spxs, "actKhThcx"), OnConfirm::NotTried},
        {"F_Xsdjcx", "exchange, 销售信息查询", item("TF_Xshh", QString(), "actKhXscx"),
         OnConfirm::NotTried},
        {"F_Xsth", "exchange, 退货信息查询", item("TF_Xshh", QString(), "actKhThcx"),
         OnConfirm::NotTried},
        {"F_Xsdjcx", "transfer sale, 销售信息查询", item("TF_Thxs", QString(), "actKhXscx"),
         OnConfirm::NotTried},
        {"F_Xsth", "transfer sale, 退货信息查询", item("TF_Thxs", QString(), "actKhThcx"),
         OnConfirm::NotTried},
    });
}

// The partner card on the transfer sale's customer, from its detail menu and its line menu.
TEST_F(WindowTableTest, CustomerCardOfTheTransferSale) {
    runTable({
        {"F_Cgth_Ghs", "transfer sale, 详细信息",
         HostControl<QAction>("TF_Thxs", QString(), "actKhCard"), OnConfirm::NotTried},
        {"F_Cgth_Ghs", "transfer sale, line menu",
         HostControl<QAction>("TF_Thxs", QString(), "popKhCard"), OnConfirm::NotTried},
    });
}

// The line dialogs that a picker opens on its first goods item.
TEST_F(WindowTableTest, PriceDialogsOfThePickers) {
    const QString add = QStringLiteral("btnAdd");
    const auto via = [](const char* picker) { return QList<Step>{PickFirstGoods(picker)}; };
    // The supplier chooser that the transfer sale's dialog opens when no supplier is given,
    // left with Esc.
    const Step leaveSupplierChooser{QStringLiteral("pnlGhs"), [](QDialog* d) { d->reject(); }};
    runTable({
        // The purchase price dialogs start with no quantity: F5 asks for one.
        {"F_Cgjh_Sele", "purchase picker", HostButton("TF_Cgjh", "0", add), OnConfirm::Refuses,
         Qt::Key_F5, via("F_Cgjh_Add")},
        {"F_Cgth_Sele", "purchase return picker", HostButton("TF_Cgth", QString(), add),
         OnConfirm::Refuses, Qt::Key_F5, via("F_Cgth_Add")},
        {"F_Spxs_Sele", "sales picker", HostButton("TF_Spxs", "spxs", add), OnConfirm::Closes,
         Qt::Key_F5, via("F_Spxs_Add")},
        {"F_Spxs_Sele", "customer return picker", HostButton("TF_Xsth", QString(), add),
         OnConfirm::Closes, Qt::Key_F5, via("F_Xsth_Add")},
        {"F_Xshh_Sele", "exchange picker", HostButton("TF_Xshh", QString(), add), OnConfirm::Closes,
         Qt::Key_F5, via("F_Xshh_Add")},
        {"F_Spxs_Sele", "exchange, goods given", HostButton("TF_Xshh", QString(), "btnNew"),
         OnConfirm::Closes, Qt::Key_F5, via("F_Xshh_Add2")},
        // No supplier given: F5 says so and opens the supplier chooser.
        {"F_Thxs_Sele", "transfer sale picker", HostButton("TF_Thxs", QString(), add),
         OnConfirm::Refuses, Qt::Key_F5, via("F_Thxs_Add") << leaveSupplierChooser},
    });
}

// The line dialogs of a bill's line ("修改"), the line entered through the picker.
TEST_F(WindowTableTest, LineDialogsOfTheBillWindows) {
    const QString modi = QStringLiteral("btnModi");
    runTable({
        {"F_Cgjh_Modi2", "purchase line", LineCommand("TF_Cgjh", "0", modi), OnConfirm::Closes,
         Qt::Key_F5, OneLine("F_Cgjh_Add", "F_Cgjh_Sele")},
        {"F_Cgjh_Modi", "purchase return line", LineCommand("TF_Cgth", QString(), modi),
         OnConfirm::Closes, Qt::Key_F5, OneLine("F_Cgth_Add", "F_Cgth_Sele")},
        {"F_Spxs_Modi", "sales line", LineCommand("TF_Spxs", "spxs", modi), OnConfirm::Closes,
         Qt::Key_F5, OneLine("F_Spxs_Add", "F_Spxs_Sele")},
        {"F_Spxs_Modi", "customer return line", LineCommand("TF_Xsth", QString(), modi),
         OnConfirm::Closes, Qt::Key_F5, OneLine("F_Xsth_Add", "F_Spxs_Sele")},
        {"F_Thxs_Modi", "transfer sale line", LineCommand("TF_Thxs", QString(), modi),
         OnConfirm::Closes, Qt::Key_F5, OneLine("F_Thxs_Add", "F_Thxs_Sele")},
        {"F_Kcdb_Modi", "transfer line", LineCommand("TF_Kcdb", QString(), modi), OnConfirm::Closes,
         Qt::Key_F5, OneLine("F_Kcdb_Add", "F_Kcdb_Sele")},
        {"F_Bsby_Modi", "loss and overflow line", LineCommand("TF_Bsby", QString(), modi),
         OnConfirm::Closes, Qt::Key_F5, OneLine("F_Bsby_Add", "F_Bsby_Sele")},
    });
}

// The line grid's popup menu of every bill window with a partner, as each window names its
// entries: the entries shown in order, "submenu > entry" for those of a submenu; and those
// that can be chosen on a new, empty bill.
TEST_F(WindowTableTest, TheLineMenuOfEveryBillWindowNamesItsEntriesAsItsWindowDoes) {
    const auto entries = [](const QMenu* menu, bool enabledOnly) {
        QStringList out;
        for (const QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible()) continue;
            if (enabledOnly && !a->isEnabled()) continue;
            if (const QMenu* sub = a->menu()) {
                for (const QAction* s : sub->actions())
                    if (!enabledOnly || s->isEnabled()) out << a->text() + " > " + s->text();
            } else {
                out << a->text();
            }
        }
        return out;
    };
    const QStringList byV = {"增加商品(&V)", "修改商品(&W)", "删除商品(&X)", "打印单据(&Y)",
                             "预览单据(&Z)"};
    const QStringList customerEntries = {"客户信息(&Z) > 客户详细信息(&Y)",
                                         "客户信息(&Z) > 客户往来账务(&Z)"};
    const QStringList transferCustomer = {"客户信息(&Y) > 客户详细信息(&Y)",
                                          "客户信息(&Y) > 客户往来账务(&Z)"};
    const struct {
        const char* windowClass;
        QStringList menu;
        QStringList emptyBill;  // the entries on while the bill has no line
    } cases[] = {
        // The returns: nothing but the add entry without a line.
        {"TF_Cgth",
         byV + QStringList{"供货商信息(&Z) > 供货商详细信息(&Y)",
                           "供货商信息(&Z) > 供货商往来账务(&Z)"},
         {"增加商品(&V)"}},
        {"TF_Xsth", byV + customerEntries, {"增加商品(&V)"}},
        {"TF_Xshh", byV + customerEntries, QStringList{"增加商品(&V)"} + customerEntries},
        {"TF_Thxs",
         QStringList{"增加商品(&U)", "修改商品(&V)", "删除商品(&W)", "打印单据(&X) > 打印单据(&Y)",
                     "打印单据(&X) > 预览单据(&Z)"} +
             transferCustomer + QStringList{"隐藏条码输入面板(&Z)"},
         QStringList{"增加商品(&U)"} + transferCustomer + QStringList{"隐藏条码输入面板(&Z)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowClass);
        auto* w = dynamic_cast<BillWindow*>(Host(QLatin1String(c.windowClass)));
        ASSERT_NE(w, nullptr);
        w->prepareLineMenu();
        EXPECT_EQ(entries(w->lineMenu(), false), c.menu);
        EXPECT_EQ(entries(w->lineMenu(), true), c.emptyBill);
        w->hide();
    }
}

// The supplier cards of the purchase windows from their line grids' popup menus.
TEST_F(WindowTableTest, SupplierCardsOfThePurchaseWindows) {
    runTable({
        {"F_Cgjh_Ghs", "purchase, line menu", HostControl<QAction>("TF_Cgjh", "0", "popGhsCard"),
         OnConfirm::NotTried},
        // The return's supplier submenu is on once the return has a line.
        {"F_Cgth_Ghs", "purchase return, line menu",
         LineMenuEntry("TF_Cgth", QString(), "popGhsCard"), OnConfirm::NotTried, Qt::Key_F5,
         OneLine("F_Cgth_Add", "F_Cgth_Sele")},
    });
}

// The purchase bill query on the purchase return's supplier, from its detail menu.
TEST_F(WindowTableTest, ReceiptQueryOfThePurchaseReturn) {
    runTable({
        {"F_Cgth_Zdth", "purchase return, 进货信息查询",
         HostControl<QAction>("TF_Cgth", QString(), "actGhsJhcx"), OnConfirm::NotTried},
    });
}

// ----------------------------------------------------------------- the bill's own partner

// What a bill window with a partner opens from its menus is tried on a partner other than
// the default one. Each opened window is really shown (its set-up runs, as the clerk sees
// it) and closed; the windows a bill window opens itself are the ones tried, the windows
// those open in turn are shown and closed as well.
class BillPartnerTrial {
public:
    // The bill window shown as the main window shows it (billMode set), its partner chosen
    // in its chooser.
    BillPartnerTrial(const char* windowClass, const QString& mode) {
        billMode = mode;
        w = dynamic_cast<BillWindow*>(RegisteredWindow(QLatin1String(windowClass)));
        if (!w) return;
        if (w->isVisible()) w->hide();
        w->show();
        Activate(w);
        Settle();
        supplier = w->config().partner->supplier;
        code = supplier ? seed::kSupplier : seed::kCustomer;
        name = supplier ? seed::kSupplierName : seed::kCustomerName;
        chosen = test::ChooseBillPartner(w, code);
    }

    QString& shared() const { return supplier ? currentSupplierCode : currentCustomerCode; }
    // Another partner left in the shared code by something else.
    void pollute() const { shared() = QStringLiteral("100003"); }

    // Runs the command with every window it opens shown and closed, another partner left in
    // the shared code just before; inspect sees each window while it is shown, with its
    // depth (1: opened by the bill window).
    void run(const std::function<void()>& command,
             const std::function<void(QDialog*, int depth)>& inspect = {}) {
        opened.clear();
        int depth = 0;
        SetModalHandler([&](QDialog* d) -> int {
            if (depth == 0) opened << qMakePair(d->objectName(), shared());
            ++depth;
            d->setResult(QDialog::Rejected);
            d->show();
            Activate(d);
            Settle();
            if (inspect) inspect(d, depth);
            d->reject();
            Settle();
            if (d->isVisible()) d->hide();
            --depth;
            return d->result();
        });
        pollute();
        command();
        Settle();
        SetModalHandler(nullptr);
    }
    void trigger(const QString& entry, const std::function<void(QDialog*, int)>& inspect = {}) {
        QAction* a = w->findChild<QAction*>(entry);
        ASSERT_NE(a, nullptr) << entry.toStdString();
        run([a] { a->trigger(); }, inspect);
    }

    BillWindow* w = nullptr;
    bool supplier = false, chosen = false;
    QString code, name;  // the partner chosen, not the default one
    // The windows the bill window opened, each with what the shared code held as it opened.
    QList<QPair<QString, QString>> opened;
};

// The partner entries of a bill window's menus (the detail menu of its account strip and
// the line menu with its submenus) that are on: their object names.
QStringList PartnerEntriesOn(BillWindow* w) {
    static const QRegularExpression partnerEntry(QStringLiteral("^(act|pop)(Ghs|Kh)"));
    w->prepareLineMenu();
    QStringList names;
    for (QAction* a : w->findChildren<QAction*>()) {
        if (!partnerEntry.match(a->objectName()).hasMatch() || !a->isEnabled()) continue;
        // An entry of the line menu's partner submenu is on only with the submenu.
        if (auto* sub = qobject_cast<QMenu*>(a->parent()); sub && !sub->menuAction()->isEnabled())
            continue;
        names << a->objectName();
    }
    names.sort();
    names.removeDuplicates();
    return names;
}

// Every bill window with a partner: each entry of its menus that opens another window
// (queries, return windows, account windows, the chooser's add and copy) is used with that window
// really shown and closed, a partner other than the default one chosen. Then the card, from the
// detail menu and from the line menu, opens on the partner the box shows, with its name; and every
// window the bill window opened was handed the bill's partner at its opening, though
// another partner was left in the shared code just before.
TEST_F(WindowTableTest, EveryWindowABillWindowOpensActsOnThePartnerItsBoxShows) {
    ExecSql(
        "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_lwje,ghs_pl,ghs_forbid) "
        "values ('100003','乙供货商','YGHS',0,0,0)");
    ExecSql(
        "insert into jxc_khxx (kh_sn,kh_name,kh_jm,kh_lwje,kh_default,kh_pl,kh_forbid) "
        "values ('100003','乙客户','YKH',0,0,0,0)");
    // Something owed, so that the card's totals are the partner's own.
    ExecSql("update jxc_khxx set kh_lwje=120 where kh_sn=?", {seed::kCustomer});
    ExecSql("update jxc_ghsxx set ghs_lwje=-80 where ghs_sn=?", {seed::kSupplier});

    const QString ghsAccount = QStringLiteral("F_WlzwGhs"), khAccount = QStringLiteral("F_WlzwKh");
    const QString none;                              // the entry shows the window's own query tab
    using Entries = QList<QPair<QString, QString>>;  // each entry and the window it opens
    const Entries supplierChooser = {{"actGhsAdd", "F_Ghsgl_Add"}, {"actGhsCopy", "F_Ghsgl_Copy"}};
    const Entries customerChooser = {{"actKhAdd", "F_Khgl_Add"}, {"actKhCopy", "F_Khgl_Copy"}};
    const Entries receipt = Entries{{"actGhsWlzw", ghsAccount},
                                    {"actGhsJhcx", "F_Cgth_Zdth"},
                                    {"actGhsThcx", "F_Cgth"},
                                    {"actGhsFkmx", ghsAccount}} +
                            supplierChooser;
    const Entries sale = Entries{{"actKhWlzw", khAccount},
                                 {"actKhHkmx", khAccount},
                                 {"actKhXscx", "F_Xsdjcx"},
                                 {"actKhThcx", "F_Xsth"},
                                 {"popKhWlzw", khAccount}} +
                         customerChooser;
    const struct {
        const char* windowClass;
        QString mode;
        Entries entries;
    } cases[] = {
        {"TF_Cgjh", "0", receipt},
        {"TF_Cgjh", "1", receipt},
        {"TF_Cgth", QString(),
         Entries{{"actGhsWlzw", ghsAccount},
                 {"actGhsJhcx", "F_Cgth_Zdth"},
                 {"actGhsThcx", none},
                 {"actGhsFkmx", ghsAccount},
                 {"popGhsWlzw", ghsAccount}} +
             supplierChooser},
        {"TF_Spxs", "spxs", sale},
        {"TF_Xsth", QString(),
         Entries{{"actKhWlzw", khAccount},
                 {"actKhXscx", "F_Xsdjcx"},
                 {"actKhThcx", none},
                 {"actKhHkmx", khAccount},
                 {"popKhWlzw", khAccount}} +
             customerChooser},
        {"TF_Xshh", QString(), sale},
        {"TF_Thxs", QString(), sale},
    };
    for (const auto& c : cases) {
        for (const auto& [entryName, window] : c.entries) {
            SCOPED_TRACE(QStringLiteral("%1 %2 / %3")
                             .arg(QLatin1String(c.windowClass), c.mode, entryName)
                             .toStdString());
            BillPartnerTrial trial(c.windowClass, c.mode);
            BillWindow* w = trial.w;
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(trial.chosen);
            const bool supplier = trial.supplier;
            const QString code = trial.code, name = trial.name;
            // The returns offer their partner's line entries once the return has a line.
            if (w->config().lineMenuNeedsLines) {
                ExecSql(QStringLiteral("insert into %1 (gl_djh,g_sn,th_dj,th_sl,th_zje,a_name) "
                                       "values (?,?,5,1,5,'admin')")
                            .arg(QLatin1String(supplier ? "jxc_thsp" : "jxc_xsthsp")),
                        {w->billNo(), seed::kGoodsA});
                w->linesChanged();
            }
            QStringList entries;
            for (const auto& e : c.entries) entries << e.first;
            entries.sort();
            QStringList cards = {supplier ? "actGhsCard" : "actKhCard",
                                 supplier ? "popGhsCard" : "popKhCard"};
            QStringList on = PartnerEntriesOn(w);
            for (const QString& card : cards) {
                EXPECT_TRUE(on.contains(card)) << card.toStdString() << " off";
                on.removeAll(card);
            }
            EXPECT_EQ(on, entries) << "every partner entry of the menus is tried";

            trial.trigger(entryName);
            if (window.isEmpty()) {
                EXPECT_TRUE(trial.opened.isEmpty());
            } else {
                ASSERT_FALSE(trial.opened.isEmpty()) << "nothing opened";
                EXPECT_EQ(trial.opened.first().first, window);
            }
            for (const auto& [opened, handed] : trial.opened)
                EXPECT_EQ(handed, code) << opened.toStdString() << " was handed another partner";
            // The box still shows the partner, and every card opens on it.
            EXPECT_EQ(w->entry().partnerName, name);
            EXPECT_EQ(w->entry().partnerSn, code);
            for (const QString& card : cards) {
                SCOPED_TRACE(card.toStdString());
                w->prepareLineMenu();
                QString shown;
                trial.trigger(card, [&](QDialog* d, int) {
                    if (auto* l = d->findChild<QLabel*>(QStringLiteral("lblName")))
                        shown = l->text();
                    if (auto* p = qobject_cast<PartnerCard*>(d)) {
                        EXPECT_EQ(p->partnerSn(), code);
                    }
                });
                ASSERT_EQ(trial.opened.size(), 1);
                EXPECT_EQ(trial.opened.first().second, code) << "the card was handed another";
                EXPECT_EQ(shown, name) << "the card shows another partner";
            }
            if (w->config().lineMenuNeedsLines) {
                ExecSql(QStringLiteral("delete from %1 where gl_djh=?")
                            .arg(QLatin1String(supplier ? "jxc_thsp" : "jxc_xsthsp")),
                        {w->billNo()});
                w->linesChanged();
            }
            putAway();
        }
    }
}

// The purchase picker's "仅本供货商商品" and the price dialog's quotes follow the supplier the
// box shows, after an account window and the return window (whose set-up takes the default
// supplier) were opened from the bill and closed; so do the sales price dialog's quotes for
// the customer. The goods of another supplier and the quotes of another partner stay out.
TEST_F(WindowTableTest, PickerListsAndQuotesFollowTheBillsPartnerAfterOtherWindows) {
    ExecSql("update jxc_goods set ghs_sn='100001' where g_sn=?", {seed::kGoodsB});
    ExecSql(
        "insert into jxc_ghsbj (g_sn,gb_bj,ghs_sn,gb_bjrq,u_sn,a_name,gb_note) values "
        "(?,3.21,?,'2024-03-01',?,'admin',''),(?,9.87,'100001','2024-03-02',?,'admin','')",
        {seed::kGoodsA, seed::kSupplier, seed::kHandler, seed::kGoodsA, seed::kHandler});
    ExecSql(
        "insert into jxc_khbj (g_sn,kb_bj,kh_sn,kb_bjrq,u_sn,a_name,kb_note) values "
        "(?,6.54,?,'2024-03-01',?,'admin',''),(?,1.23,'100001','2024-03-02',?,'admin','')",
        {seed::kGoodsA, seed::kCustomer, seed::kHandler, seed::kGoodsA, seed::kHandler});
    const struct {
        const char* windowClass;
        QString mode;
        QStringList before;  // entries used before the picker, their windows shown and closed
        QString picker, priceDialog;
        double quote;
    } cases[] = {
        {"TF_Cgjh",
         "0",
         {"actGhsWlzw", "actGhsThcx", "actGhsJhcx"},
         "F_Cgjh_Add",
         "F_Cgjh_Sele",
         3.21},
        {"TF_Spxs", "spxs", {"actKhWlzw", "actKhThcx"}, "F_Spxs_Add", "F_Spxs_Sele", 6.54},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowClass);
        BillPartnerTrial trial(c.windowClass, c.mode);
        BillWindow* w = trial.w;
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(trial.chosen);
        for (const QString& entry : c.before) trial.trigger(entry);

        QStringList listed;
        bool priced = false;
        trial.run(
            [w] { w->btnAddClick(); },
            [&](QDialog* d, int) {
                if (d->objectName() == c.picker) {
                    auto* picker = qobject_cast<GoodsPickerDialog*>(d);
                    EXPECT_NE(picker, nullptr);
                    if (auto* only = d->findChild<QCheckBox*>(QStringLiteral("ChkGhs"))) {
                        only->setChecked(true);
                        Settle();
                        for (int r = 0; r < picker->goodsGrid()->rowCount(); ++r)
                            listed
                                << picker->goodsGrid()->value(r, QStringLiteral("g_sn")).toString();
                    }
                    EXPECT_TRUE(picker->goodsGrid()->locate(QStringLiteral("g_sn"), seed::kGoodsA));
                    picker->goodsGrid()->view()->setFocus();
                    trial.pollute();
                    picker->addSelected();
                } else if (d->objectName() == c.priceDialog) {
                    auto* price = qobject_cast<LinePriceDialog*>(d);
                    EXPECT_NE(price, nullptr);
                    priced = true;
                    EXPECT_TRUE(price->quotesShown());
                    EXPECT_EQ(price->quoteGrid()->rowCount(), 1);
                    price->quoteGrid()->setCurrentRow(0);
                    price->takeQuoteRow();
                    EXPECT_EQ(price->priceBox()->text().toDouble(), c.quote);
                }
            });
        EXPECT_TRUE(priced) << "the price dialog did not open";
        if (trial.supplier) {
            EXPECT_EQ(listed, QStringList{seed::kGoodsA}) << "仅本供货商商品 lists another's goods";
        }
        putAway();
    }
}

// ----------------------------------------------------------------- stock windows

TEST_F(WindowTableTest, PickersOfTheStockWindows) {
    const QString add = QStringLiteral("btnAdd");
    const auto via = [](const char* picker) { return QList<Step>{PickFirstGoods(picker)}; };
    const auto splitBundle = [](const char* mode) {
        return [mode] {
            SplitBundleDoor::open(QString::fromLatin1(mode), seed::kGoodsA, seed::kWarehouse);
        };
    };
    runTable({
        {"F_Kcdb_Add", "transfer", HostButton("TF_Kcdb", QString(), add)},
        // The quantity dialogs start at a quantity of 1: F5 takes the item and closes.
        {"F_Kcdb_Sele", "transfer picker", HostButton("TF_Kcdb", QString(), add), OnConfirm::Closes,
         Qt::Key_F5, via("F_Kcdb_Add")},
        {"F_Bsby_Add", "loss and overflow", HostButton("TF_Bsby", QString(), add)},
        {"F_Bsby_Sele", "loss and overflow picker", HostButton("TF_Bsby", QString(), add),
         OnConfirm::Closes, Qt::Key_F5, via("F_Bsby_Add")},
        {"F_Cfkb", "split from a picker", splitBundle("cf"), OnConfirm::NotTried},
        {"F_Cfkb", "bundle from a picker", splitBundle("kb"), OnConfirm::NotTried},
        // The stocktaking windows have no keys of their own: only Esc closes them.
        {"F_Kcpd_Add", "stocktaking, new sheet", HostButton("TF_Kcpd", QString(), add),
         OnConfirm::NotTried},
        {"F_Kcpd_Pd", "stocktaking, count", HostButton("TF_Kcpd", QString(), "btnPd"),
         OnConfirm::NotTried},
        {"F_Kcpd_Cx", "stocktaking, query", HostButton("TF_Kcpd", QString(), "btnCx")},
    });
}

// ----------------------------------------------------------------- cash, expenses, assets

TEST_F(WindowTableTest, DialogsOfTheFinanceWindows) {
    // With no amount typed, F5 is refused with the dialog's message.
    const auto from = [](const char* host, const char* button) {
        return HostButton(QLatin1String(host), QString(), QLatin1String(button));
    };
    runTable({
        {"F_Xjyh_Jk", "cash and bank, deposit", from("TF_Xjyh", "btnJk"), OnConfirm::Refuses},
        {"F_Xjyh_Ck", "cash and bank, withdrawal", from("TF_Xjyh", "btnCk"), OnConfirm::Refuses},
        {"F_Xjyh_Zz", "cash and bank, transfer", from("TF_Xjyh", "btnZz"), OnConfirm::Refuses},
        {"F_Yhzh", "cash and bank, opening", from("TF_Xjyh", "btnQcjz"), OnConfirm::NotTried},
        {"F_Fyjsr_Add", "expense entry", from("TF_Fyjsr", "btnAdd"), OnConfirm::Refuses},
        {"F_Fyjsr_Add1", "income entry", from("TF_Fyjsr", "btnAdd1"), OnConfirm::Refuses},
        {"F_Gdzc_Zj", "fixed assets, increase", from("TF_Gdzc", "btnZj"), OnConfirm::Refuses},
        {"F_Gdzc_Js", "fixed assets, decrease", from("TF_Gdzc", "btnJs"), OnConfirm::Refuses},
        // The opening starts at 0, a valid opening amount: F5 books it and closes.
        {"F_Gdzc_Qc", "fixed assets, opening", from("TF_Gdzc", "btnQc")},
    });
}

// ----------------------------------------------------------------- the statistics windows

TEST_F(WindowTableTest, DialogsOfTheStatisticsWindows) {
    // The search dialogs confirm with nothing chosen; the salesman window's menu items open
    // the salesman statistics for the employee it shows.
    const auto from = [](const char* host, const char* button) {
        return HostButton(QLatin1String(host), QString(), QLatin1String(button));
    };
    const auto menu = [](int item) {
        return [item] {
            QDialog* w = Host(QStringLiteral("TF_Ywygl"));
            if (!w) return;
            QMenu* m = w->findChild<QMenu*>(QStringLiteral("PopupYj"));
            ASSERT_NE(m, nullptr);
            QAction* a = m->actions().value(item);
            ASSERT_NE(a, nullptr);
            ASSERT_TRUE(a->isEnabled()) << a->text().toStdString() << " disabled";
            a->trigger();
        };
    };
    // A button of a tab brought to the front.
    const auto onTab = [](const char* host, int tab, const char* button) {
        return [=] {
            QDialog* w = Host(QLatin1String(host));
            if (!w) return;
            w->findChild<QTabWidget*>(QStringLiteral("pcMain"))->setCurrentIndex(tab);
            Settle();
            QTabWidget* tabs = w->findChild<QTabWidget*>(QStringLiteral("pcMain"));
            QPushButton* b = nullptr;
            for (auto* c : tabs->currentWidget()->findChildren<QPushButton*>(QLatin1String(button)))
                if (c->isVisibleTo(w)) b = c;
            ASSERT_NE(b, nullptr) << button;
            b->click();
        };
    };
    // The analysis of the first goods item, as a row of the statistics opens it.
    const auto analysis = [] {
        QDialog* w = Host(QStringLiteral("TF_Spxstj"));
        if (!w) return;
        if (!F_Spxstj_Fx) F_Spxstj_Fx = new TF_Spxstj_Fx(w);
        F_Spxstj_Fx->setGoods(seed::kGoodsA, QStringLiteral("商品"));
        ShowModal(F_Spxstj_Fx);
    };
    runTable({
        {"F_Spcgtj_Cx", "purchase statistics, search", from("TF_Spcgtj", "btnSearch")},
        {"F_Ywycgtj_Cx", "salesman purchase statistics, search", from("TF_Ywycgtj", "btnSearch")},
        {"F_Ywyxstj_Cx", "salesman sales statistics, search", from("TF_Ywyxstj", "btnSearch")},
        {"F_Ywycgtj", "salesman window, 采购业绩", menu(0), OnConfirm::NotTried},
        {"F_Ywyxstj", "salesman window, 销售业绩", menu(1), OnConfirm::NotTried},
        {"F_Spxstj_Cx", "sales statistics, 过滤", from("TF_Spxstj", "btnSearch")},
        {"F_Spxstj_Ghs", "sales statistics, supplier tab", onTab("TF_Spxstj", 1, "btnSearch2")},
        {"F_Spxstj_Kh", "sales statistics, customer tab", onTab("TF_Spxstj", 2, "btnSearch3")},
        {"F_Spxstj_Fx", "sales statistics, 单品分析", analysis, OnConfirm::NotTried},
        {"F_Kccx_Jth", "sales ranking, 进货参考", from("TF_Spxsph", "btnJhck"),
         OnConfirm::NotTried},
        {"F_Kccx_Jth", "sales ranking, 退货参考", onTab("TF_Spxsph", 4, "btnThck"),
         OnConfirm::NotTried},
        // The business analysis's links.
        {"F_Spcgtj", "business analysis, 采购情况", from("TF_Yyfx", "lblCg"), OnConfirm::NotTried},
        {"F_Spxstj", "business analysis, 销售情况", from("TF_Yyfx", "lblXs"), OnConfirm::NotTried},
        {"F_Spxsph", "business analysis, 财务分析", from("TF_Yyfx", "lblCw"), OnConfirm::NotTried},
        {"F_Cwbb", "business analysis, 付款收款情况", from("TF_Yyfx", "lblFk"),
         OnConfirm::NotTried},
        {"F_Kcdb", "business analysis, 库存调拨情况", from("TF_Yyfx", "lblDb"),
         OnConfirm::NotTried},
        {"F_Bsby", "business analysis, 报损报溢情况", from("TF_Yyfx", "lblBsby"),
         OnConfirm::NotTried},
        {"F_Kccx", "business analysis, 库存状况", from("TF_Yyfx", "lblKc"), OnConfirm::NotTried},
    });
}

// ----------------------------------------------------------------- panels inside windows

// How a panel is closed: by a button of its own, or otherwise.
using PanelClose = std::function<void(QDialog*, QWidget* panel)>;

// What Esc does while a panel is shown.
enum class PanelEsc {
    HidesPanel,    // the panel's 退出(Esc): the panel goes, the window stays
    ClosesWindow,  // the window closes, panel and all
    Nothing,       // a window without keys of its own: both stay
};

// A panel a window opens inside itself (a class list, a partner, goods or employee list),
// opened as the operator opens it with a tab in front, then closed as the operator closes it.
struct PanelCase {
    QString window;  // object name of the window
    int tab;         // the tab in front; -1: the window has no tabs
    QString how;     // what the operator does
    std::function<void(QDialog*)> open;
    QString panel;  // object name of the panel
    PanelClose close;
    QString tabs = QStringLiteral("pcMain");  // object name of the window's tabs
    // What the operator does before, that changes the window whether the panel opens or not.
    std::function<void(QDialog*)> before = {};
    // What Esc does while the panel is shown.
    PanelEsc esc = PanelEsc::HidesPanel;
    // The panel's button that takes the current row of its list; empty: not tried.
    QString take = {};
};

// The case with the panel's button that takes a row.
PanelCase Taking(PanelCase c, const char* take) {
    c.take = QLatin1String(take);
    return c;
}

// A click at that point of the control.
void ClickAt(QWidget* w, const QPointF& at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// A click on the control.
void ClickOn(QWidget* w) {
    ClickAt(w, QPointF(w->width() / 2.0, w->height() / 2.0));
}

// A click on the box or button shown.
std::function<void(QDialog*)> Click(const char* name) {
    return [name](QDialog* d) {
        auto* w = Shown<QWidget>(d, QLatin1String(name));
        ASSERT_NE(w, nullptr) << name;
        ClickOn(w);
    };
}

// The text typed into the box shown (emptied first), a key at a time, as the operator types it.
std::function<void(QDialog*)> TypeInto(const char* name, const QString& text) {
    return [name, text](QDialog* d) {
        auto* box = Shown<QLineEdit>(d, QLatin1String(name));
        ASSERT_NE(box, nullptr) << name;
        box->setFocus();
        box->clear();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &release);
        }
    };
}

// The panel's own button.
PanelClose Exit(const char* button) {
    return [button](QDialog*, QWidget* panel) {
        auto* b = panel->findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    };
}

// A click on a control of the window that puts the panel away.
PanelClose ClickAway(const char* name) {
    return [name](QDialog* d, QWidget*) { Click(name)(d); };
}

// The focus put into a control of the window, which puts the panel away.
PanelClose FocusAway(const char* name) {
    return [name](QDialog* d, QWidget*) {
        auto* w = Shown<QWidget>(d, QLatin1String(name));
        ASSERT_NE(w, nullptr) << name;
        w->setFocus();
    };
}

// Widgets that two items of the window's layouts hold: the later item places the widget,
// and the place of the first stays empty.
QStringList LaidTwice(QDialog* d) {
    QStringList twice;
    QSet<QWidget*> laid;
    for (QLayout* l : d->findChildren<QLayout*>())
        for (int i = 0; i < l->count(); ++i)
            if (QWidget* w = l->itemAt(i)->widget(); w && !w->isWindow()) {
                if (laid.contains(w)) twice << w->objectName();
                laid.insert(w);
            }
    return twice;
}

class PanelTest : public WindowTableTest, public ::testing::WithParamInterface<QString> {
protected:
    // The window opened as the main window opens it, or through its door.
    static Opening OpeningOf(const QString& window) {
        for (const Opening& row : MainWindowRows())
            if (row.window == window) return row;
        const auto from = [](const char* host, const char* button) {
            return HostButton(QLatin1String(host), QString(), QLatin1String(button));
        };
        const QMap<QString, std::function<void()>> doors = {
            {"F_Spxstj_Cx", from("TF_Spxstj", "btnSearch")},
            {"F_Spcgtj_Cx", from("TF_Spcgtj", "btnSearch")},
            {"F_Ywycgtj_Cx", from("TF_Ywycgtj", "btnSearch")},
            {"F_Ywyxstj_Cx", from("TF_Ywyxstj", "btnSearch")},
            {"F_Spxxgl_Add", from("TF_Spxxgl", "BtnAdd")},
            {"F_Cgjh_Goods_Add", HostButton("TF_Cgjh", "0", "btnNew")},
            {"F_Kccx_Cx",
             [] {
                 if (!F_Kccx_Cx) F_Kccx_Cx = new TF_Kccx_Cx;
                 ShowModal(F_Kccx_Cx);
             }},
            {"F_Kccx_Add",
             [] {
                 if (!F_Kccx_Add) F_Kccx_Add = new TF_Kccx_Add;
                 ShowModal(F_Kccx_Add);
             }},
            {"F_Sjtxgl_Add",
             [] {
                 auto* w = qobject_cast<ReminderTabsWindow*>(Host(QStringLiteral("TF_Sjtxgl")));
                 ASSERT_NE(w, nullptr);
                 w->tabs()->setCurrentIndex(1);
                 Settle();
                 w->findChild<QPushButton*>(QStringLiteral("btnAdd2"))->click();
             }},
        };
        EXPECT_TRUE(doors.contains(window)) << "no opening of " << window.toStdString();
        return {window, QStringLiteral("its door"), doors.value(window), OnConfirm::NotTried};
    }

    // The window with the tab in front, the panel opened: it lies within the window, on top
    // of what it covers; the window keeps its size and least size, which fits the screen less
    // a taskbar, its frame stays within the screen and its buttons within it. Closed, the
    // window is as it was.
    void expectPanelWithin(const PanelCase& c) {
        inspectRow(OpeningOf(c.window), [&c](QDialog* d) {
            SCOPED_TRACE(QStringLiteral("%1 / tab %2").arg(c.how).arg(c.tab).toStdString());
            if (c.tab >= 0) {
                auto* tabs = d->findChild<QTabWidget*>(c.tabs);
                ASSERT_NE(tabs, nullptr) << c.tabs.toStdString();
                tabs->setCurrentIndex(c.tab);
                Settle();
            }
            if (c.before) {
                c.before(d);
                Settle();
            }
            const QRect area = d->screen()->availableGeometry();
            const QSize size = d->size();
            const QSize least = LeastSize(d);
            c.open(d);
            Settle();
            QWidget* panel = Shown<QWidget>(d, c.panel);
            ASSERT_NE(panel, nullptr) << c.panel.toStdString() << " not shown";
            EXPECT_EQ(d->size(), size) << "the window changed its size";
            EXPECT_EQ(LeastSize(d), least) << "the window changed its least size";
            CheckLeastSize(d, c.how, ReportOnce());
            const QRect frame = d->frameGeometry();
            EXPECT_TRUE(area.contains(frame)) << "frame " << Text(frame) << " in " << Text(area);
            const QRect placed(panel->mapTo(d, QPoint(0, 0)), panel->size());
            EXPECT_TRUE(d->rect().contains(placed))
                << "panel " << Text(placed) << " in the window's " << Text(d->rect());
            EXPECT_FALSE(placed.isEmpty());
            const QWidget* top = d->childAt(placed.center());
            EXPECT_TRUE(top == panel || panel->isAncestorOf(top))
                << "under " << (top ? top->objectName().toStdString() : "nothing");
            EXPECT_TRUE(LaidTwice(d).isEmpty())
                << "laid twice: " << LaidTwice(d).join(", ").toStdString();
            for (QPushButton* b : d->findChildren<QPushButton*>()) {
                if (!b->isVisible()) continue;
                const QRect at(b->mapTo(d, QPoint(0, 0)), b->size());
                EXPECT_TRUE(d->rect().contains(at))
                    << b->objectName().toStdString() << " at " << Text(at) << " out of the window";
            }
            // Its lists show their columns whole where the window has the room, never
            // wider than the window; its buttons lie inside its edge.
            for (QTableView* view : panel->findChildren<QTableView*>()) {
                if (!view->isVisible()) continue;
                const int columns = view->horizontalHeader()->length();
                if (columns + 40 > d->width()) continue;
                EXPECT_LE(columns, view->viewport()->width())
                    << view->objectName().toStdString() << ": columns of " << columns
                    << " px in a view of " << view->viewport()->width();
            }
            for (QAbstractButton* b : panel->findChildren<QAbstractButton*>()) {
                if (!b->isVisible()) continue;
                const QRect at(b->mapTo(panel, QPoint(0, 0)), b->size());
                EXPECT_TRUE(panel->contentsRect().contains(at))
                    << b->objectName().toStdString() << " at " << Text(at) << " on the edge of "
                    << Text(panel->rect());
            }
            c.close(d, panel);
            Settle();
            EXPECT_FALSE(panel->isVisible()) << "still open";
            EXPECT_EQ(d->size(), size) << "closed, the window is not back to its size";
            EXPECT_EQ(LeastSize(d), least) << "closed, the window's least size changed";
            if (!c.take.isEmpty()) expectFocusBackOnABox(d, c);
            expectEsc(d, c);
        });
    }

    // Opened again, a click into its list and a row taken: the focus lies on a box (the one
    // the panel opened from, or the next field the clerk fills), never on a button or a tab.
    static void expectFocusBackOnABox(QDialog* d, const PanelCase& c) {
        SCOPED_TRACE("a row taken");
        c.open(d);
        Settle();
        QWidget* panel = Shown<QWidget>(d, c.panel);
        ASSERT_NE(panel, nullptr);
        QTableView* list = nullptr;
        for (QTableView* v : panel->findChildren<QTableView*>())
            if (!list && v->isVisible() && v->focusPolicy() != Qt::NoFocus) list = v;
        ASSERT_NE(list, nullptr) << "no list in the panel";
        ASSERT_GT(list->model()->rowCount(), 0) << "nothing to take";
        // A click into the list: the window is the active one then. (The offscreen platform
        // keeps a window it deems active from being activated again.)
        if (!d->isActiveWindow()) {
            F_MainForm->activateWindow();
            Settle();
        }
        Activate(d);
        list->setFocus(Qt::MouseFocusReason);
        list->setCurrentIndex(list->model()->index(0, 0));
        Settle();
        ASSERT_TRUE(panel->isAncestorOf(QApplication::focusWidget()));
        auto* take = panel->findChild<QPushButton*>(c.take);
        ASSERT_NE(take, nullptr) << c.take.toStdString();
        take->click();
        Settle();
        // A take that opens a dialog (none here) would leave the window: put it back.
        EXPECT_FALSE(panel->isVisible()) << "a row taken, the panel is still shown";
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no focus";
        EXPECT_FALSE(panel->isAncestorOf(focus));
        const bool box = qobject_cast<QLineEdit*>(focus) || qobject_cast<QComboBox*>(focus) ||
                         qobject_cast<QAbstractSpinBox*>(focus) ||
                         qobject_cast<QAbstractItemView*>(focus);
        EXPECT_TRUE(box) << "the focus lies on " << focus->metaObject()->className() << " "
                         << focus->objectName().toStdString();
    }

    // Opened again, Esc as the panel's Part has it; the window is shown again where Esc
    // closed it.
    static void expectEsc(QDialog* d, const PanelCase& c) {
        SCOPED_TRACE("Esc");
        c.open(d);
        Settle();
        QWidget* panel = Shown<QWidget>(d, c.panel);
        ASSERT_NE(panel, nullptr);
        Type(d, Qt::Key_Escape);
        switch (c.esc) {
            case PanelEsc::HidesPanel:
                EXPECT_FALSE(panel->isVisible()) << "Esc left the panel shown";
                EXPECT_TRUE(d->isVisible()) << "Esc closed the window";
                break;
            case PanelEsc::ClosesWindow:
                EXPECT_FALSE(d->isVisible()) << "Esc left the window open";
                break;
            case PanelEsc::Nothing:
                EXPECT_TRUE(panel->isVisible()) << "Esc hid the panel";
                EXPECT_TRUE(d->isVisible()) << "Esc closed the window";
                break;
        }
        if (panel->isVisible()) panel->hide();
        if (!d->isVisible()) d->show();
        Settle();
    }
};

// Every panel that a window opens inside itself, with each tab that has one in front, in
// each look on a screen of 1024 x 768.
TEST_P(PanelTest, EveryPanelOpensWithinItsWindowAndLeavesItsSize) {
    const test::Looks looks;
    ASSERT_TRUE(looks.use(GetParam()));
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1024, 768));
    const QString supplier = seed::kSupplierName.left(1);
    const QString customer = seed::kCustomerName.left(1);
    const QString goods = seed::kGoodsA.left(4);
    const PanelClose classExit = Exit("btnClassExit");
    QList<PanelCase> cases = {
        {"F_Spxstj", 0, "商品类别", Click("tsplb"), "RzPanel_GClass", classExit},
        {"F_Spxstj", 1, "商品类别", Click("tsplb2"), "RzPanel_GClass", classExit},
        {"F_Spxstj", 2, "商品类别", Click("tsplb3"), "RzPanel_GClass", classExit},
        Taking({"F_Spxstj", 1, "供货商名称 typed", TypeInto("tghs", supplier), "RzPanel_Ghs",
                Exit("btnGhsExit")},
               "btnGhsOk"),
        Taking({"F_Spxstj", 2, "客户名称 typed", TypeInto("tkh", customer), "RzPanel_Kh",
                Exit("btnKhExit")},
               "btnKhOk"),
        Taking(
            {"F_Spxstj", 1, "供货商 ...", Click("btnGhsList"), "RzPanel_Ghs", Exit("btnGhsExit")},
            "btnGhsOk"),
        Taking({"F_Spxstj", 2, "客户 ...", Click("btnKhList"), "RzPanel_Kh", Exit("btnKhExit")},
               "btnKhOk"),
        {"F_Spcgtj", -1, "商品类别", Click("tsplb"), "RzPanel_GClass", classExit},
        {"F_Kccx", 0, "商品类别", Click("tsplb"), "RzPanel_GClass", classExit, "pcKccx"},
        {"F_Kccx2", -1, "商品类别", Click("tsplb"), "RzPanel_GClass", classExit},
        {"F_Kccx_Cx", -1, "供货商 typed", TypeInto("tGhs", supplier), "RzPanel_Ghs",
         Exit("btnGhsExit")},
        {"F_Kccx_Add", -1, "商品类别", Click("btnClass"), "RzPanel_GClass", classExit},
        {"F_Kccx_Add", -1, "供货商 typed", TypeInto("tGhs", supplier), "RzPanel_Ghs",
         Exit("btnGhsExit"), "", Click("rbSupplier")},
        {"F_Spxstj_Cx", -1, "客户名称 typed", TypeInto("tkh", customer), "RzPanel_Kh",
         Exit("btnListExit")},
        {"F_Spcgtj_Cx", -1, "供货商 typed", TypeInto("tghs", supplier), "RzPanel_Ghs",
         Exit("btnListExit")},
        {"F_Ywycgtj_Cx", -1, "供货商 typed", TypeInto("tghs", supplier), "RzPanel_Ghs",
         Exit("btnListExit")},
        {"F_Ywyxstj_Cx", -1, "客户 typed", TypeInto("tkh", customer), "RzPanel_Kh",
         Exit("btnListExit")},
        Taking({"F_Ywygl", -1, "业务员 typed", TypeInto("tkey", QStringLiteral("1")), "PanelUser",
                Exit("btnGhs1Exit")},
               "btnGhs1OK"),
        {"F_Tmdy", -1, "商品编号 typed", TypeInto("tcode", goods), "pnlGoods", FocusAway("tsl")},
        Taking({"F_Zmhz", -1, "提醒 商品 typed", TypeInto("tKey", goods), "PanelGoods",
                Exit("btnGoodsExit"), "", Click("btnDisp")},
               "btnGoodsOK"),
        Taking({"F_Sjtxgl_Add", -1, "商品 typed", TypeInto("tname", goods), "PanelGoods",
                Exit("btnGoodsExit")},
               "btnGoodsOK"),
        Taking({"F_Cfkb", 0, "商品编号 typed", TypeInto("tspcf", goods), "RzPanel_Goods",
                Exit("btnGoodsExit"), "cxPageControl1"},
               "btnGoodsOk"),
        {"F_Xsdjcx", -1, "统计商品 typed", TypeInto("tgoods", goods), "pnlGoods",
         Exit("btnGoodsExit"), "", Click("rbChart")},
        {"F_Spxxgl_Add", -1, "商品类别", Click("BtnClass"), "PanelClass", Exit("BtnClassExit")},
        {"F_Spxxgl_Add", -1, "商品类别 box", Click("EditClass"), "PanelClass",
         Exit("BtnClassExit")},
        {"F_Spxxgl_Add", -1, "商品名称", Click("BtnName"), "ListName", ClickAway("BtnName")},
        {"F_Cgjh_Goods_Add", -1, "商品类别", Click("BtnClass"), "PanelClass", Exit("BtnClassExit")},
        {"F_Cgjh_Goods_Add", -1, "商品类别 box", Click("EditClass"), "PanelClass",
         Exit("BtnClassExit")},
        // The partner lists that already lay over their windows.
        Taking({"F_Khjhgl", 0, "客户 typed", TypeInto("tkh1", customer), "pnlKh", Exit("pnlKhExit"),
                "pcJh"},
               "pnlKhOk"),
        Taking({"F_Khjhgl", 1, "客户 typed", TypeInto("tkh2", customer), "pnlKh", Exit("pnlKhExit"),
                "pcJh"},
               "pnlKhOk"),
        Taking({"F_Bjgl", 0, "客户 typed", TypeInto("tkh", customer), "pnlKh", Exit("pnlKhExit"),
                "pcBj"},
               "pnlKhOk"),
        Taking({"F_Bjgl", 1, "供货商 typed", TypeInto("tghs", supplier), "pnlGhs",
                Exit("pnlGhsExit"), "pcBj"},
               "pnlGhsOk"),
        Taking({"F_WlzwGhs", 0, "供货商 typed", TypeInto("tGhsName", supplier), "RzPanel_Ghs",
                Exit("btnGhsExit"), "cxPage"},
               "btnGhsOK"),
        Taking({"F_WlzwGhs", 0, "供货商 ...", Click("btnGhs1"), "RzPanel_Ghs", Exit("btnGhsExit"),
                "cxPage"},
               "btnGhsOK"),
        Taking({"F_WlzwGhs", 1, "供货商 typed", TypeInto("tghsname1", supplier), "RzPanel_Ghs1",
                Exit("btnGhsExit1"), "cxPage"},
               "btnGhsOK1"),
        {"F_GhsZhgl", -1, "供货商 typed", TypeInto("tcx", supplier), "pnlPicker",
         Exit("pnlPickerExit")},
        {"F_Khzhgl", -1, "客户 typed", TypeInto("tcx", customer), "pnlPicker",
         Exit("pnlPickerExit")},
        Taking({"F_Sjtxgl", 0, "客户 typed", TypeInto("tkh", customer), "pnlKh", Exit("pnlKhExit"),
                "pcTx"},
               "pnlKhOk"),
        Taking({"F_Sjtxgl", 0, "客户 ...", Click("btnKh"), "pnlKh", Exit("pnlKhExit"), "pcTx"},
               "pnlKhOk"),
        Taking({"F_Sjtx", 0, "客户 ...", Click("btnKh"), "pnlKh", Exit("pnlKhExit"), "pcTx"},
               "pnlKhOk"),
        // The bills' partner lists, over their lines.
        {"F_Cgjh", -1, "供货商列表", Click("btnGhsSele"), "pnlGhs", Exit("btnGhsClose")},
        {"F_Spxs", -1, "客户列表", Click("btnKhSele"), "pnlKh", Exit("btnKhClose")},
        // Notes shown over the window.
        {"F_Xshh", -1, "说明", Click("btnHelp"), "pnlNote", Exit("btnNoteClose")},
        {"F_Backup", -1, "说明", Click("imgHelp"), "pnlHelp", Exit("btnHelpClose")},
        {"F_Backup2", -1, "说明", Click("imgHelp"), "pnlHelp", Exit("btnHelpClose")},
    };
    for (int tab = 0; tab < 5; ++tab)
        cases << Taking({"F_Spxsph", tab, "商品名称 typed", TypeInto("tkey", goods),
                         "RzPanel_Goods", Exit("btnGoodsExit")},
                        "btnGoodsOk");
    // The customer list of the customer accounts, below the customer box of each tab.
    const std::pair<int, const char*> khBoxes[] = {{0, "tKhName1"}, {1, "tKhName2"},
                                                   {2, "tKhName3"}, {3, "tKhName4"},
                                                   {4, "tKhName5"}, {6, "tKhName7"}};
    for (const auto& [tab, box] : khBoxes)
        cases << Taking({"F_WlzwKh", tab, "客户名称 typed", TypeInto(box, customer), "RzPanel_Kh",
                         Exit("btnExit2"), "cxPage"},
                        "btnOK2");
    // Where Esc does not hide the panel shown, as each window's keys go: a window without
    // keys of its own keeps both; a window or dialog whose Esc closes it whatever is shown.
    const QMap<QString, PanelEsc> escOf = {
        {"F_Spxstj/RzPanel_GClass", PanelEsc::Nothing},
        {"F_Sjtx/pnlKh", PanelEsc::Nothing},
        {"F_Spcgtj/RzPanel_GClass", PanelEsc::ClosesWindow},
        {"F_Kccx_Add/RzPanel_GClass", PanelEsc::ClosesWindow},
        {"F_Kccx_Cx/RzPanel_Ghs", PanelEsc::ClosesWindow},
        {"F_Spxstj_Cx/RzPanel_Kh", PanelEsc::ClosesWindow},
        {"F_Spcgtj_Cx/RzPanel_Ghs", PanelEsc::ClosesWindow},
        {"F_Ywycgtj_Cx/RzPanel_Ghs", PanelEsc::ClosesWindow},
        {"F_Ywyxstj_Cx/RzPanel_Kh", PanelEsc::ClosesWindow},
        {"F_Tmdy/pnlGoods", PanelEsc::ClosesWindow},
        {"F_Sjtxgl_Add/PanelGoods", PanelEsc::ClosesWindow},
        {"F_Spxxgl_Add/PanelClass", PanelEsc::ClosesWindow},
        {"F_Spxxgl_Add/ListName", PanelEsc::ClosesWindow},
        {"F_Cgjh_Goods_Add/PanelClass", PanelEsc::ClosesWindow},
        {"F_Bjgl/pnlGhs", PanelEsc::ClosesWindow},           // also with the supplier list shown
        {"F_Spxsph/RzPanel_Goods", PanelEsc::ClosesWindow},  // the whole window, not the list
    };
    for (PanelCase& c : cases) c.esc = escOf.value(c.window + '/' + c.panel, PanelEsc::HidesPanel);
    for (const PanelCase& c : cases) expectPanelWithin(c);
}

INSTANTIATE_TEST_SUITE_P(RepresentativeLooks, PanelTest,
                         ::testing::ValuesIn(test::Looks::representative()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return info.param.isEmpty() ? std::string("NoSkin")
                                                         : info.param.toStdString();
                         });

// ----------------------------------------------------------------- the file dialogs

// The program's file dialog as every window opens it to choose a folder, a file to open or a
// workbook to write, each showing the kinds of file it lists by their Chinese names. With
// nothing chosen, Enter leaves it open without a word, as a file dialog does: only Esc is
// tried.
TEST_F(WindowTableTest, FileDialogsOfTheWindows) {
    const auto from = [](const char* host, const char* button) {
        return HostButton(QLatin1String(host), QString(), QLatin1String(button));
    };
    const auto item = [](const char* host, const char* mode, const char* action) {
        return HostControl<QAction>(QLatin1String(host), QLatin1String(mode),
                                    QLatin1String(action));
    };
    // On the way: a dialog's button that opens the file dialog.
    const auto press = [](const char* dialog, const char* button) {
        return QList<Step>{{QLatin1String(dialog), [button](QDialog* d) {
                                auto* b = d->findChild<QPushButton*>(QLatin1String(button));
                                ASSERT_NE(b, nullptr) << button;
                                b->click();
                            }}};
    };
    // The filters the file type box lists.
    const auto lists = [](const QStringList& filters) {
        return [filters](QDialog* d) {
            auto* box = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isVisible());
            QStringList items;
            for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
            EXPECT_EQ(items, filters);
        };
    };
    const auto folders = lists({QStringLiteral("文件夹")});
    const auto workbooks = lists({QStringLiteral("Excel 97-2003 工作簿 (*.xls)")});
    const auto backups =
        lists({QStringLiteral("帐套备份文件 (*.DAT)"), QStringLiteral("所有文件 (*)")});
    const auto contracts = lists({QStringLiteral("所有文件 (*)")});
    // The supplier overview on its contracts, then "增加合同".
    const auto addContract = [] {
        QDialog* w = Host(QStringLiteral("TF_GhsZhgl"));
        if (!w) return;
        static_cast<PartnerOverview*>(w)->showPartner(seed::kSupplier);
        w->findChild<QTabWidget*>(QStringLiteral("pcMain"))->setCurrentIndex(2);
        w->findChild<QAction*>(QStringLiteral("popAdd"))->trigger();
    };
    const auto door = [](const char* className) {
        return [className] {
            if (QDialog* w = RegisteredWindow(QLatin1String(className))) ShowModal(w);
        };
    };
    const auto memberImport = [] {
        if (Host(QStringLiteral("TF_Hygl"))) F_Hygl->btnImportClick();
    };
    const QString dialog = QStringLiteral("fileDialog");
    const auto row = [&](const char* caller, std::function<void()> open,
                         std::function<void(QDialog*)> check, QList<Step> through = {}) {
        return Opening{dialog,          caller,
                       std::move(open), OnConfirm::NotTried,
                       Qt::Key_F5,      std::move(through),
                       std::move(check)};
    };
    runTable({
        row("backup, folder", from("TF_Backup", "btnBrowse"), folders),
        row("restore, file", from("TF_Backup", "btnBrowseFile"), backups),
        row("backup of the set, folder", from("TF_Backup2", "btnBrowse"), folders),
        row("account sets, backup, folder", AccountSetItem("mnuBackup"), folders,
            press("F_Ztgl_BackUp", "btnBrowse")),
        row("account sets, restore, file", AccountSetItem("mnuRestore"), backups,
            press("F_Ztgl_Restore", "btnBrowse")),
        row("branch export, folder", item("TF_Xtwh", "", "mnuFdExport"), folders,
            press("F_FdExport", "btnBrowse")),
        row("contract, 合同位置", addContract, contracts, press("F_Htgl_Add", "btnPath")),
        row("stock alerts, 导出", from("TF_Kcbj", "btnExport"), workbooks),
        row("transfer query, export", from("TF_Kcdb", "btnExport"), workbooks),
        row("loss and overflow query, export", from("TF_Bsby", "btnExport"), workbooks),
        row("transfer, 导出库存调拨单到Excel", item("TF_Kcdb", "", "mnuExport"), workbooks),
        row("transfer, 从Excel导入库存调拨单", item("TF_Kcdb", "", "mnuImport"), workbooks,
            press("F_Kcdb_Import", "btnOpen")),
        row("purchase, 从Excel导入", item("TF_Cgjh", "0", "actImport"), workbooks,
            press("F_Cgjh_Import", "btnOpen")),
        row("sales, 从Excel导入", item("TF_Spxs", "spxs", "actImport"), workbooks,
            press("F_Spxs_Import", "btnOpen")),
        row("goods import, 打开文件", from("TF_Spxxgl", "BtnImport"), workbooks,
            press("F_Spxxgl_Import", "btnOpenFile")),
        row("supplier import, 打开文件", door("TF_Ghsgl_Import"), workbooks,
            press("F_Ghsgl_Import", "btnOpenFile")),
        row("customer import, 打开文件", door("TF_Khgl_Import"), workbooks,
            press("F_Khgl_Import", "btnOpenFile")),
        row("member import, 打开文件", memberImport, workbooks,
            press("F_Hygl_Import", "btnOpenFile")),
    });
}

// ----------------------------------------------------------------- the retail counter

TEST_F(WindowTableTest, DialogsOfTheCounter) {
    const auto from = [](const char* button) {
        return HostButton(QStringLiteral("TF_Posxs"), QString(), QLatin1String(button));
    };
    // The counter with one line (the first goods item by its barcode), then its pay key.
    const auto payment = [] {
        QDialog* w = Host(QStringLiteral("TF_Posxs"));
        ASSERT_NE(w, nullptr);
        F_Posxs->setFilterGoods(QStringLiteral("690001"));
        w->findChild<QPushButton*>(QStringLiteral("btnF5"))->click();
    };
    // An entry of the counter's menu "设置(&Z)".
    const auto menu = [](const char* text) {
        return [text] {
            QDialog* w = Host(QStringLiteral("TF_Posxs"));
            ASSERT_NE(w, nullptr);
            auto* set = w->findChild<QPushButton*>(QStringLiteral("btnSet"));
            ASSERT_TRUE(set && set->menu());
            for (QAction* a : set->menu()->actions())
                if (a->text() == QString::fromUtf8(text)) a->trigger();
        };
    };
    const Step rounding{QStringLiteral("F_Posxs_Fk"), [](QDialog* d) {
                            d->findChild<QPushButton*>(QStringLiteral("btnMl"))->click();
                        }};
    runTable({
        // An empty card number removes the member: F5 closes.
        {"F_Posxs_SeleHy", "counter, member", from("btnHy")},
        // Nothing parked: F5 starts the counter afresh and closes.
        {"F_Posxs_Jg", "counter, resume", from("btnJg")},
        // The paid amount starts at the due: F5 posts the sale and closes.
        {"F_Posxs_Fk", "counter, payment", payment},
        // A rounding of 0 is within every limit.
        {"F_Posxs_Ml",
         "counter, payment, rounding",
         payment,
         OnConfirm::Closes,
         Qt::Key_F5,
         {rounding}},
        // F5 is a key to assign here, not a confirm key.
        {"F_PosKey", "counter, hot keys", menu("快捷键设置"), OnConfirm::NotTried},
        {"F_PosPrinSet", "counter, receipt settings", menu("打印设置")},
    });
}

// ----------------------------------------------------------------- the member window

TEST_F(WindowTableTest, DialogsOfTheMemberWindow) {
    ExecSql("insert into jxc_hyfl (hl_sn,hl_name,hl_zk) values ('100001','金卡',0.9)");
    ExecSql(
        "insert into jxc_hyxx (hy_sn,hy_bh,hy_name,hy_status,hl_zk,hl_name,hy_jf,hy_sj,hy_qx,"
        "hy_cg) values ('100001','8001','王五',1,0.9,'金卡',100,0,0,0)");
    const auto from = [](const char* button) {
        return HostButton(QStringLiteral("TF_Hygl"), QString(), QLatin1String(button));
    };
    // An entry of one of the window's menus.
    const auto menu = [](const char* menuName, const char* text) {
        return [menuName, text] {
            QDialog* w = Host(QStringLiteral("TF_Hygl"));
            ASSERT_NE(w, nullptr);
            auto* m = w->findChild<QMenu*>(QLatin1String(menuName));
            ASSERT_NE(m, nullptr) << menuName;
            bool found = false;
            for (QAction* a : m->actions())
                if (a->text() == QString::fromUtf8(text)) {
                    found = true;
                    a->trigger();
                }
            EXPECT_TRUE(found) << text;
        };
    };
    // In the add dialog: "新增类别....." chosen from the class list.
    const Step newClass{QStringLiteral("F_Hygl_Add"), [](QDialog* d) {
                            auto* box = d->findChild<QComboBox*>(QStringLiteral("comHyfl"));
                            ASSERT_NE(box, nullptr);
                            ASSERT_EQ(box->itemText(0), QStringLiteral("新增类别....."));
                            emit box->activated(0);
                        }};
    // In the class window: one of its buttons.
    const auto classButton = [](const char* button) {
        return Step{QStringLiteral("F_Hyfl"), [button](QDialog* d) {
                        d->findChild<QPushButton*>(QLatin1String(button))->click();
                    }};
    };
    runTable({
        // Nothing typed: F5 asks for the card number.
        {"F_Hygl_Add", "member window, add", from("btnAdd"), OnConfirm::Refuses},
        // The member as stored: F5 saves him and closes.
        {"F_Hygl_Modi", "member window, modify", from("btnModi")},
        // The exchange starts at 0 points: F5 asks for a right entry.
        {"F_Jfdh", "member window, exchange", from("btnJfdh"), OnConfirm::Refuses},
        // The rule starts at 0, no points: F5 saves it and closes.
        {"F_Jfsz", "member window, points rule", from("btnJfsz")},
        {"F_Hyfl",
         "member add dialog, new class",
         from("btnAdd"),
         OnConfirm::Closes,
         Qt::Key_F5,
         {newClass}},
        {"F_Hyfl_Add",
         "class window, add",
         from("btnAdd"),
         OnConfirm::Refuses,
         Qt::Key_F5,
         {newClass, classButton("btnAdd")}},
        {"F_Hyfl_Modi",
         "class window, modify",
         from("btnAdd"),
         OnConfirm::Closes,
         Qt::Key_F5,
         {newClass, classButton("btnModi")}},
        {"F_Hygl_Import", "member window, import", menu("PopupImEx", "导入(&Z)"),
         OnConfirm::NotTried},
        {"F_PosPrinSet", "member window, receipt settings", menu("PopupXs", "POS打印设置(&O)")},
    });
}

// ----------------------------------------------------------------- goods lent to customers

TEST_F(WindowTableTest, DialogsOfTheLendingWindows) {
    const auto management = [](const char* button) {
        return HostButton(QStringLiteral("TF_Khjhgl"), QString(), QLatin1String(button));
    };
    // The management window over one open lend row of this month, then its button.
    const auto withLendRow = [](const char* button) {
        return [button] {
            ExecSql(
                "insert into jxc_jhgl (gl_djh,jh_flag,g_sn,jh_sl,jh_rq,kh_sn,ck_sn,u_sn,a_name,"
                "jh_note) values ('JH240301010001','j',?,2,?,?,?,?,'admin','')",
                {seed::kGoodsA, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")),
                 seed::kCustomer, seed::kWarehouse, seed::kHandler});
            HostButton(QStringLiteral("TF_Khjhgl"), QString(), QLatin1String(button))();
        };
    };
    // The lending bill shown as the management window shows it, then its button; with
    // line, one goods item is picked first.
    const auto bill = [](const char* button, bool line) {
        return [button, line] {
            if (!F_Khjhgl_Jh) F_Khjhgl_Jh = new TF_Khjhgl_Jh;
            F_Khjhgl_Jh->show();
            Activate(F_Khjhgl_Jh);
            Settle();
            if (line) F_Khjhgl_Jh->findChild<QPushButton*>(QStringLiteral("btnAdd"))->click();
            auto* b = F_Khjhgl_Jh->findChild<QPushButton*>(QLatin1String(button));
            ASSERT_NE(b, nullptr) << button;
            b->click();
        };
    };
    // The management window's customer list shown from its box, then F9 ("修改(F9)").
    const auto modifyCustomer = [] {
        QDialog* w = Host(QStringLiteral("TF_Khjhgl"));
        if (!w) return;
        TypeInto("tkh1", seed::kCustomerName.left(1))(w);
        Settle();
        Type(w, Qt::Key_F9);
    };
    runTable({
        // No lines: F5 says so and the bill stays.
        {"F_Khjhgl_Jh", "lending management, 客户借货", management("btnJh"), OnConfirm::Refuses},
        {"F_Khgl_Modi", "lending management, customer list, 修改(F9)", modifyCustomer},
        {"F_Khjhgl_Cx", "lending management, 高级查询", management("btnGj1")},
        // Confirming with nothing chosen adds no line and closes.
        {"F_Khjhgl_Jh_Add", "lending bill, 添加商品", bill("btnAdd", false)},
        {"F_Khjhgl_Jh_Sele",
         "lending picker",
         bill("btnAdd", false),
         OnConfirm::Closes,
         Qt::Key_F5,
         {PickFirstGoods("F_Khjhgl_Jh_Add")}},
        {"F_Khjhgl_Jh_Modi", "lending bill line", bill("btnModi", true), OnConfirm::Closes,
         Qt::Key_F5, OneLine("F_Khjhgl_Jh_Add", "F_Khjhgl_Jh_Sele")},
        // F5 asks before saving; answered No, the window stays.
        {"F_Khjhgl_Hh", "lending management, 客户还货", withLendRow("btnHh"), OnConfirm::Refuses},
        {"F_Khjhgl_Xs", "lending management, 借转销售", withLendRow("btnXs"), OnConfirm::Refuses},
    });
}

// ----------------------------------------------------------------- the account windows

TEST_F(WindowTableTest, MoneyDialogsOfTheAccountWindows) {
    const auto collection = [] {
        currentCustomerCode = seed::kCustomer;
        if (!F_WlzwKh_SK) F_WlzwKh_SK = new TF_WlzwKh_SK();
        F_WlzwKh_SK->warehouseName = seed::kWarehouseName;
        ShowModal(F_WlzwKh_SK);
    };
    const auto collectionMode = [] {
        currentCustomerCode = seed::kCustomer;
        if (!F_Wlzwkh_Skfs) F_Wlzwkh_Skfs = new TF_Wlzwkh_Skfs();
        ShowModal(F_Wlzwkh_Skfs);
    };
    const auto payment = [] {
        currentSupplierCode = seed::kSupplier;
        if (!F_WlzwGhs_FuKuan) F_WlzwGhs_FuKuan = new TF_WlzwGhs_FuKuan();
        F_WlzwGhs_FuKuan->warehouseName = seed::kWarehouseName;
        ShowModal(F_WlzwGhs_FuKuan);
    };
    const auto paymentMode = [] {
        currentSupplierCode = seed::kSupplier;
        if (!F_WlzwGhs_FK1) F_WlzwGhs_FK1 = new TF_WlzwGhs_FK1();
        ShowModal(F_WlzwGhs_FK1);
    };
    // The seed's sale and receipt of March 2024, each paid by a collection or payment that
    // has no row of its own in the list (it paid its bill exactly).
    ExecSql(
        "insert into jxc_khfk (kf_sn,kf_fkrq,kf_fkfs,kf_fkje,kf_je,kh_sn,gl_djh,a_name) values "
        "('KF240301010001','2024-03-01','现金',0,7,?,'XS240301010001','admin')",
        {seed::kCustomer});
    ExecSql(
        "insert into jxc_ghsfk (gf_sn,gf_fkrq,gf_fkfs,gf_fkje,gf_je,ghs_sn,gl_djh,a_name) "
        "values ('GF240301010001','2024-03-01','现金',0,5,?,'CJ240301010001','admin')",
        {seed::kSupplier});
    for (const auto& [no, amount] :
         {std::pair{"KF240301010001", 7}, std::pair{"GF240301010001", -5}})
        ExecSql(
            "insert into jxc_xjyh (xj_rq,gl_djh,xj_dlx,xj_je,xj_kmmc,a_name) values "
            "('2024-03-01',?,'收款',?,'现金','admin')",
            {QString::fromLatin1(no), amount});
    // A customer return of nothing, which the list's "删除单据" takes.
    ExecSql(
        "insert into jxc_xsthd (gl_djh,kh_sn,ck_sn,th_xsrq,th_yfje,th_sfje,a_name) "
        "values ('XT240301010001',?,?,'2024-03-01',0,0,'admin')",
        {seed::kCustomer, seed::kWarehouse});
    // The account window on March 2024, the bill current, then the list's "删除单据" or the
    // money pane's button.
    const auto deletion = [](const char* window, const char* bill, const char* query,
                             const char* button) {
        return [=] {
            QDialog* w = Host(QLatin1String(window));
            if (!w) return;
            auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("cxPage"));
            tabs->setCurrentIndex(0);
            w->findChild<QDateEdit*>(QStringLiteral("tdate1"))->setDate(QDate(2024, 3, 1));
            w->findChild<QDateEdit*>(QStringLiteral("tdate2"))->setDate(QDate(2024, 3, 31));
            w->findChild<QPushButton*>(QLatin1String(query))->click();
            auto* grid = w->findChild<DataGrid*>(QLatin1String(
                QLatin1String(window) == QLatin1String("TF_WlzwKh") ? "cxGrid11" : "cxGrid21"));
            ASSERT_NE(grid, nullptr);
            ASSERT_TRUE(grid->locate(QStringLiteral("djh"), QLatin1String(bill)));
            emit grid->view()->clicked(grid->view()->currentIndex());
            w->findChild<QTabWidget*>(QStringLiteral("cxPage2"))->setCurrentIndex(1);
            auto* b = w->findChild<QPushButton*>(QLatin1String(button));
            ASSERT_NE(b, nullptr) << button;
            b->click();
        };
    };
    runTable({
        {"F_WlzwKh_SK", "customer account", collection, OnConfirm::Refuses},
        {"F_Wlzwkh_Skfs", "customer account, a sale owed", collectionMode, OnConfirm::NotTried},
        {"F_WlzwGhs_FuKuan", "supplier account", payment, OnConfirm::Refuses},
        {"F_WlzwGhs_FK1", "supplier account, a receipt owed", paymentMode, OnConfirm::NotTried},
        // F5 with no reason says so; the dialog stays.
        {"F_Wlzwkh_Dele", "customer account, 删除单据 of a return",
         deletion("TF_WlzwKh", "XT240301010001", "btnSearch1", "btn_Dele"), OnConfirm::Refuses},
        {"F_Wlzwkh_Dele", "customer account, a sale's money pane, 删除收款单",
         deletion("TF_WlzwKh", "XS240301010001", "btnSearch1", "btn_DeleFk"), OnConfirm::Refuses},
        {"F_WlzwGhs_Dele", "supplier account, a receipt's money pane, 删除付款单",
         deletion("TF_WlzwGhs", "CJ240301010001", "btnSearch2", "btn_DeleFk"), OnConfirm::Refuses},
    });
}

// ----------------------------------------------------------------- data safety

// Backup and restore, the account sets with their dialogs, the data clearing and the
// year-end settlement, as the maintenance window, the guide and the account-set list open
// them. F5 with no path or name chosen says what is missing; the settlement asks first.
TEST_F(WindowTableTest, WindowsAndDialogsOfTheDataSafety) {
    const auto xtwh = [](const char* button) {
        return HostButton(QStringLiteral("TF_Xtwh"), QString(), QLatin1String(button));
    };
    runTable({
        {"F_Backup", "maintenance", xtwh("btnBackup"), OnConfirm::Refuses},
        {"F_Backup2", "guide", [] { GuideHooks::backup(); }, OnConfirm::Refuses},
        {"F_Ztgl", "maintenance", xtwh("btnZtgl"), OnConfirm::NotTried},
        {"F_Sjql", "maintenance", xtwh("btnSjql"), OnConfirm::NotTried},
        {"F_Nzjs", "maintenance", xtwh("btnNzjs"), OnConfirm::Refuses},
        {"F_Ztgl_Add", "account sets", HostButton("TF_Ztgl", QString(), "btnAdd"),
         OnConfirm::Refuses},
        // The built-in set saved as it is.
        {"F_Ztgl_Modi", "account sets", HostButton("TF_Ztgl", QString(), "btnModi")},
        {"F_Ztgl_BackUp", "account sets", AccountSetItem("mnuBackup"), OnConfirm::Refuses},
        {"F_Ztgl_Restore", "account sets", AccountSetItem("mnuRestore"), OnConfirm::Refuses},
    });
}

// ----------------------------------------------------------------- branch and labels

// The branch windows from the maintenance window's "分店管理" menu, the label queue with
// its count dialog, layout window and preview.
TEST_F(WindowTableTest, BranchAndLabelWindows) {
    ExecSql("update jxc_goods set g_sptm='6901234567892' where g_sn=?", {seed::kGoodsA});
    ExecSql("insert into jxc_tm (g_sn,tm_sl) values (?,2)", {seed::kGoodsA});
    const auto branchMenu = [](const char* item) {
        return HostControl<QAction>(QStringLiteral("TF_Xtwh"), QString(), QLatin1String(item));
    };
    const auto withoutBranch = [branchMenu] {
        ExecSql("delete from jxc_fd");
        branchMenu("mnuFdExport")();
    };
    const auto tmdy = [](const char* button) {
        return HostButton(QStringLiteral("TF_Tmdy"), QString(), QLatin1String(button));
    };
    runTable({
        // F5 saves the code and name shown and closes.
        {"F_Fdsz", "maintenance, 分店名设置", branchMenu("mnuFdsz")},
        // F5 exports into the program folder, says "备份完成！" and closes.
        {"F_FdExport", "maintenance, 本店数据导出", branchMenu("mnuFdExport")},
        {"F_FdExport", "maintenance, 本店数据导出 without a branch", withoutBranch,
         OnConfirm::NotTried},
        {"F_Tmdy", "maintenance, 条码打印",
         HostButton(QStringLiteral("TF_Xtwh"), QString(), QStringLiteral("btnTmdy")),
         OnConfirm::NotTried},
        {"F_Tmdy_Modi", "label queue, 修改", tmdy("btnModi")},
        {"F_Tmset", "label queue, 打印设置", tmdy("btnSet"), OnConfirm::NotTried},
        {"labelPreview", "label queue, 打印", tmdy("btnPrint"), OnConfirm::NotTried},
    });
}

// ----------------------------------------------------------------- quotes and reminders

TEST_F(WindowTableTest, DialogsOfTheQuoteAndReminderWindows) {
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // The quote window with one quote of each side dated today, then its tab and button.
    const auto quotes = [today](int tab, const char* button) {
        return [today, tab, button] {
            ExecSql(
                "insert into jxc_khbj (g_sn,kb_bj,kh_sn,kb_bjrq,u_sn,a_name,kb_note) "
                "values (?,9,?,?,?,'admin','')",
                {seed::kGoodsA, seed::kCustomer, today, seed::kHandler});
            ExecSql(
                "insert into jxc_ghsbj (g_sn,gb_bj,ghs_sn,gb_bjrq,u_sn,a_name,gb_note) "
                "values (?,4,?,?,'100001','admin','')",
                {seed::kGoodsA, seed::kSupplier, today});
            auto* w = qobject_cast<TF_Bjgl*>(Host(QStringLiteral("TF_Bjgl")));
            ASSERT_NE(w, nullptr);
            w->tabs()->setCurrentIndex(tab);
            Settle();
            if (QByteArray(button) == "sell") {
                w->sell();
            } else if (QByteArray(button) == "buy") {
                // The purchase line dialog keeps the quantity of its last use; a new one
                // starts at 0.
                if (F_Cgjh_Sele) F_Cgjh_Sele->quantityBox()->setText(QStringLiteral("0"));
                w->buy();
            } else {
                auto* b = w->findChild<QPushButton*>(QLatin1String(button));
                ASSERT_NE(b, nullptr) << button;
                b->click();
            }
        };
    };
    // In an add dialog on the way: the first goods item added, then with modify its line
    // repriced.
    const auto addGoods = [](const char* dialog, bool modify) {
        return Step{QLatin1String(dialog), [modify](QDialog* d) {
                        auto* a = qobject_cast<QuoteAddDialog*>(d);
                        ASSERT_NE(a, nullptr);
                        ASSERT_TRUE(a->goodsGrid()->locate(QStringLiteral("g_sn"), seed::kGoodsA));
                        a->addSelected();
                        if (modify) a->modifyLine();
                    }};
    };
    const Step confirmPrice{QStringLiteral("F_Bjgl_Sele"), [](QDialog* d) {
                                QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
                                QApplication::sendEvent(d, &f5);
                            }};
    const Step windowShown{QStringLiteral("F_Spxs"), [](QDialog*) {}};
    const Step receiptShown{QStringLiteral("F_Cgjh"), [](QDialog*) {}};
    // A reminder window with one collection and one goods reminder due today, then its tab
    // and button.
    const auto reminders = [today](const char* className, int tab, const char* button) {
        return [today, className, tab, button] {
            ExecSql("update jxc_lsxsd set ls_ckrq=?,ls_sfje=1", {today});
            ExecSql(
                "insert into jxc_tx (tx_dx,tx_fs,tx_sj,tx_note,tx_tjsj,a_name,tx_lb,g_sn) values "
                "('-1',2,'程序启动时','施肥',?,'admin',0,?)",
                {today, seed::kGoodsA});
            auto* w = qobject_cast<ReminderTabsWindow*>(Host(QLatin1String(className)));
            ASSERT_NE(w, nullptr);
            w->tabs()->setCurrentIndex(tab);
            Settle();
            auto* b = w->findChild<QPushButton*>(QLatin1String(button));
            ASSERT_NE(b, nullptr) << button;
            b->click();
        };
    };
    runTable({
        // Without a customer F5 says so and the dialog stays.
        {"F_Bjgl_Add", "quotes, 增加报价", quotes(0, "btnAdd1"), OnConfirm::Refuses},
        {"F_Bjgl_Add2", "supplier quotes, 增加报价", quotes(1, "btnAdd2"), OnConfirm::Refuses},
        {"F_Bjgl_Cx", "quotes, 高级查询", quotes(0, "btnGj")},
        {"F_Bjgl_Modi", "quotes, 修改", quotes(0, "btnModi1")},
        {"F_Bjgl_Modi", "supplier quotes, 修改", quotes(1, "btnModi2")},
        {"F_Bjgl_Sele",
         "quote dialog, 加入所选商品",
         quotes(0, "btnAdd1"),
         OnConfirm::Closes,
         Qt::Key_F5,
         {addGoods("F_Bjgl_Add", false)}},
        {"F_Bjgl_Sele",
         "supplier quote dialog, 加入所选商品",
         quotes(1, "btnAdd2"),
         OnConfirm::Closes,
         Qt::Key_F5,
         {addGoods("F_Bjgl_Add2", false)}},
        {"F_Bjgl_Modi",
         "quote dialog line, 修改(F9)",
         quotes(0, "btnAdd1"),
         OnConfirm::Closes,
         Qt::Key_F5,
         {addGoods("F_Bjgl_Add", true), confirmPrice}},
        // Quantity 1 at the quoted price: F5 writes the line and the sale opens after.
        {"F_Spxs_Sele",
         "quotes, 销售(&Z)",
         quotes(0, "sell"),
         OnConfirm::Closes,
         Qt::Key_F5,
         {windowShown}},
        // Quantity 0: "数量不能为0！" and the dialog stays.
        {"F_Cgjh_Sele",
         "supplier quotes, 进货(&Z)",
         quotes(1, "buy"),
         OnConfirm::Refuses,
         Qt::Key_F5,
         {receiptShown}},
        // Without goods F5 says so and the dialog stays.
        {"F_Sjtxgl_Add", "reminders, 增加", reminders("TF_Sjtxgl", 1, "btnAdd2"),
         OnConfirm::Refuses},
        {"F_Sjtxgl_Modi", "reminders, 修改", reminders("TF_Sjtxgl", 1, "btnModi2")},
        {"F_Sjtxgl_Modi1", "reminders, collection 修改", reminders("TF_Sjtxgl", 0, "btnModi1")},
        {"F_Sjtxgl_Add", "today's reminders, 增加", reminders("TF_Sjtx", 1, "btnAdd2"),
         OnConfirm::Refuses},
        {"F_Sjtxgl_Modi", "today's reminders, 修改", reminders("TF_Sjtx", 1, "btnModi2")},
        {"F_Sjtxgl_Modi1", "today's reminders, collection 修改",
         reminders("TF_Sjtx", 0, "btnModi1")},
    });
}

// ----------------------------------------------------------------- overviews and contracts

TEST_F(WindowTableTest, DialogsOfTheOverviewsAndTheContractWindow) {
    // A contact record and a contract of the seed supplier and customer.
    for (const char* table : {"jxc_ghslx", "jxc_khlx"})
        ExecSql(QStringLiteral("insert into ") + table + " (lx_rq,lx_note,u_sn," +
                    (QByteArray(table) == "jxc_ghslx" ? "ghs_sn" : "kh_sn") +
                    ") values ('2024-03-01','电话',?,?)",
                {seed::kHandler, seed::kSupplier});
    for (const char* table : {"jxc_htgl", "jxc_khhtgl"})
        ExecSql(QStringLiteral("insert into ") + table +
                    " (ht_sn,ht_rq,ht_name,ht_path,ht_jm,u_sn," +
                    (QByteArray(table) == "jxc_htgl" ? "ghs_sn" : "kh_sn") +
                    ") values ('100001','2024-03-01','年度合同','ghsht/100002/年度合同.pdf','NDHT',"
                    "?,?)",
                {seed::kHandler, seed::kSupplier});
    // The overview of the kind showing the seed partner on a tab, then its button or menu item.
    const auto shown = [](const char* className, int tab) -> QDialog* {
        QDialog* w = Host(QLatin1String(className));
        if (!w) return nullptr;
        static_cast<PartnerOverview*>(w)->showPartner(seed::kSupplier);
        w->findChild<QTabWidget*>(QStringLiteral("pcMain"))->setCurrentIndex(tab);
        return w;
    };
    const auto overview = [shown](const char* className, const char* button) {
        return [=] {
            QDialog* w = shown(className, 1);
            if (!w) return;
            auto* b = w->findChild<QPushButton*>(QLatin1String(button));
            ASSERT_NE(b, nullptr) << button;
            b->click();
        };
    };
    const auto overviewMenu = [shown](const char* className, const char* item, bool selectFirst) {
        return [=] {
            QDialog* w = shown(className, 2);
            if (!w) return;
            auto* list = w->findChild<ContractListView*>(QStringLiteral("lvHt"));
            ASSERT_NE(list, nullptr);
            if (selectFirst) {
                ASSERT_GT(list->rowCount(), 0);
                list->setCurrentRow(0);
            }
            auto* a = w->findChild<QAction*>(QLatin1String(item));
            ASSERT_NE(a, nullptr) << item;
            a->trigger();
        };
    };
    // The contract window one level down on the suppliers or customers (row), and on the
    // seed partner's contracts when contracts is set; then the item selected and the button.
    const auto htgl = [](int kindRow, bool contracts, const char* button) {
        return [=] {
            QDialog* w = Host(QStringLiteral("TF_Htgl"));
            if (!w) return;
            auto* h = static_cast<TF_Htgl*>(w);
            h->open(kindRow);
            const auto select = [h] {
                for (int r = 0; r < h->list()->rowCount(); ++r)
                    if (h->list()->cell(r, 2) == seed::kSupplier ||
                        h->list()->cell(r, 3) == QLatin1String("100001"))
                        return h->list()->setCurrentRow(r);
                ADD_FAILURE() << "no row of the seed partner";
            };
            select();
            if (contracts) {
                h->open(h->list()->currentRow());
                select();
            }
            auto* b = w->findChild<QPushButton*>(QLatin1String(button));
            ASSERT_NE(b, nullptr) << button;
            b->click();
        };
    };
    runTable({
        {"F_Ghslx_Add", "supplier overview, 增加", overview("TF_GhsZhgl", "btnAddLx"),
         OnConfirm::Refuses},
        {"F_Ghslx_Modi", "supplier overview, 修改", overview("TF_GhsZhgl", "btnModiLx")},
        {"F_Khlx_Add", "customer overview, 增加", overview("TF_Khzhgl", "btnAddLx"),
         OnConfirm::Refuses},
        {"F_Khlx_Modi", "customer overview, 修改", overview("TF_Khzhgl", "btnModiLx")},
        {"F_Htgl_Add", "supplier overview, 增加合同", overviewMenu("TF_GhsZhgl", "popAdd", false),
         OnConfirm::Refuses},
        {"F_Htgl_Modi", "supplier overview, 修改合同", overviewMenu("TF_GhsZhgl", "popModi", true)},
        {"F_Htgl_Add", "customer overview, 增加合同", overviewMenu("TF_Khzhgl", "popAdd", false),
         OnConfirm::Refuses},
        {"F_Htgl_Modi", "customer overview, 修改合同", overviewMenu("TF_Khzhgl", "popModi", true)},
        {"F_Ghsgl", "supplier overview, 供货商管理", overview("TF_GhsZhgl", "btnGl"),
         OnConfirm::NotTried},
        {"F_Khgl", "customer overview, 客户管理", overview("TF_Khzhgl", "btnGl"),
         OnConfirm::NotTried},
        {"F_WlzwGhs", "supplier overview, 供货商账务", overview("TF_GhsZhgl", "btnZw"),
         OnConfirm::NotTried},
        {"F_WlzwKh", "customer overview, 查看账务情况", overview("TF_Khzhgl", "btnViewZw"),
         OnConfirm::NotTried},
        {"F_Ghsgl_Add", "contract window, suppliers, 增加", htgl(0, false, "btnAdd"),
         OnConfirm::Refuses},
        {"F_Ghsgl_Modi", "contract window, suppliers, 修改", htgl(0, false, "btnModi")},
        {"F_Khgl_Add", "contract window, customers, 增加", htgl(1, false, "btnAdd"),
         OnConfirm::Refuses},
        {"F_Khgl_Modi", "contract window, customers, 修改", htgl(1, false, "btnModi")},
        {"F_Htgl_Add", "contract window, supplier contracts, 增加", htgl(0, true, "btnAdd"),
         OnConfirm::Refuses},
        {"F_Htgl_Modi", "contract window, supplier contracts, 修改", htgl(0, true, "btnModi")},
        {"F_Htgl_Add", "contract window, customer contracts, 增加", htgl(1, true, "btnAdd"),
         OnConfirm::Refuses},
        {"F_Htgl_Modi", "contract window, customer contracts, 修改", htgl(1, true, "btnModi")},
    });
}

// ----------------------------------------------------------------- keys and Enter

namespace {

// The window's buttons the operator sees, with the tabs in front as they are.
QList<QAbstractButton*> ShownButtons(QDialog* d) {
    QList<QAbstractButton*> shown;
    for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
        if (b->window() == d && b->isVisible() && b->isEnabled()) shown << b;
    return shown;
}

QString NameOf(const QObject* o) {
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                     : o->objectName();
}

// What a key or click does in the window: the buttons of the window that run, by name and
// caption, the lists read again, and the windows opened and boxes shown (the table's
// modal and prompt handlers keep those).
class Effects {
public:
    Effects(QDialog* d, const QStringList* modals, const QStringList* boxes)
        : modals_(modals),
          boxes_(boxes),
          modalsBefore_(modals->size()),
          boxesBefore_(boxes->size()) {
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
            connections_ << QObject::connect(b, &QAbstractButton::clicked, [this, b] {
                run_ << QStringLiteral("%1 \"%2\"").arg(NameOf(b), b->text());
            });
        for (QAbstractItemView* v : d->findChildren<QAbstractItemView*>())
            if (v->model())
                connections_ << QObject::connect(v->model(), &QAbstractItemModel::modelReset,
                                                 [this, v] { read_.insert(NameOf(v)); });
    }
    ~Effects() {
        for (const auto& c : connections_) QObject::disconnect(c);
    }
    Effects(const Effects&) = delete;
    Effects& operator=(const Effects&) = delete;
    const QStringList& buttonsRun() const { return run_; }
    // Everything but the buttons, in a text to compare.
    QString done() const {
        QStringList read(read_.begin(), read_.end());
        read.sort();
        return QStringLiteral("read %1; opened %2; said %3")
            .arg(read.join(QLatin1Char(',')), modals_->mid(modalsBefore_).join(QLatin1Char(',')),
                 boxes_->mid(boxesBefore_).join(QLatin1Char('|')));
    }
    bool nothingDone() const {
        return read_.isEmpty() && modals_->size() == modalsBefore_ &&
               boxes_->size() == boxesBefore_;
    }

private:
    const QStringList* modals_;
    const QStringList* boxes_;
    const qsizetype modalsBefore_, boxesBefore_;
    QList<QMetaObject::Connection> connections_;
    QStringList run_;
    QSet<QString> read_;
};

// The window, shown again where a key closed it.
void ShownAgain(QDialog* d) {
    if (d->isVisible()) return;
    d->show();
    Settle();
}

// A key a button's caption names that a Part gives to something else in that window: the
// window, the button and why.
struct KeyElsewhere {
    const char* window;
    const char* button;
    const char* why;
};

const QList<KeyElsewhere>& KeysElsewhere() {
    static const QList<KeyElsewhere> keys = {
        {"F_Spxstj", "btnTj", "商品销售统计 handles no keys of its own: F2 starts nothing"},
        {"F_Spxstj", "btnTj2", "商品销售统计 handles no keys of its own: F2 starts nothing"},
        {"F_Spxstj", "btnTj3", "商品销售统计 handles no keys of its own: F2 starts nothing"},
        {"F_Xsth", "btnQuery", "顾客退货: F2 runs 添加商品(F2) on either tab"},
        {"F_Sjtx", "btnCx1", "今日事件提醒 handles no keys of its own: F2 does nothing"},
        {"F_Sjtx", "btnCx2", "今日事件提醒 handles no keys of its own: F2 does nothing"},
        {"F_Sjtx", "btnCx3", "今日事件提醒 handles no keys of its own: F2 does nothing"},
    };
    return keys;
}

const KeyElsewhere* ElsewhereOf(const QString& window, const QString& button) {
    for (const KeyElsewhere& k : KeysElsewhere())
        if (window == QLatin1String(k.window) && button == QLatin1String(k.button)) return &k;
    return nullptr;
}

// A box of a window whose Enter a Part gives to a button of the window: the box and button.
struct EnterButton {
    const char* window;
    const char* box;
    const char* button;
};

const QList<EnterButton>& EnterButtons() {
    static const QList<EnterButton> buttons = {
        // "Enter in the box, F5 or 确定(F5) confirms".
        {"F_Posxs_SeleHy", "edtHybh", "btnOk"},
        // "F5 or Enter applies (确定(F5))".
        {"F_Posxs_Ml", "edtMlje", "btnOk"},
    };
    return buttons;
}

// The button a Part gives Enter in the box to, or null.
const char* EnterButtonOf(const QString& window, const QString& box) {
    for (const EnterButton& e : EnterButtons())
        if (window == QLatin1String(e.window) && box == QLatin1String(e.box)) return e.button;
    return nullptr;
}

// The boxes the operator types into: text boxes (not those inside a spin or combo box),
// spin and date boxes, drop-down lists, shown and enabled.
QList<QWidget*> ShownBoxes(QDialog* d) {
    QList<QWidget*> boxes;
    for (QWidget* w : d->findChildren<QWidget*>()) {
        if (w->window() != d || !w->isVisible() || !w->isEnabled()) continue;
        const bool inner = qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
                           qobject_cast<QComboBox*>(w->parentWidget());
        if ((qobject_cast<QLineEdit*>(w) && !inner) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QComboBox*>(w))
            boxes << w;
    }
    return boxes;
}

}  // namespace

void WindowTableTest::tryCaptionKeys(QDialog* d, const QString& where, QSet<QString>* tried) {
    for (QAbstractButton* b : ShownButtons(d)) {
        const int key = BaseWindow::CaptionKey(b->text());
        if (!key || !b->isVisible() || !b->isEnabled()) continue;
        const QString expected = QStringLiteral("%1 \"%2\"").arg(NameOf(b), b->text());
        if (tried->contains(expected)) continue;
        tried->insert(expected);
        if (const KeyElsewhere* k = ElsewhereOf(d->objectName(), NameOf(b))) {
            elsewhereMet_.insert(k);
            continue;
        }
        QStringList ran;
        QString keyDid;
        {
            const Effects pressed(d, &modals_, &boxes_);
            Type(d, key);
            // A button's own shortcut clicks it a moment later, as it shows itself pressed.
            QElapsedTimer waited;
            waited.start();
            while (b->isDown() && waited.elapsed() < 1000) QApplication::processEvents();
            ran = pressed.buttonsRun();
            keyDid = pressed.done();
        }
        ShownAgain(d);
        if (ran.contains(expected)) continue;
        const std::string what = where.toStdString() + ": " + KeyName(key).toStdString();
        if (!ran.isEmpty()) {
            ADD_FAILURE() << what << " ran " << ran.join(", ").toStdString() << ", not "
                          << expected.toStdString();
            continue;
        }
        // The key runs the button's work without clicking it: the same work as a click.
        if (!b->isVisible() || !b->isEnabled()) {
            ADD_FAILURE() << what << " ran no button and " << expected.toStdString()
                          << " is gone: " << keyDid.toStdString();
            continue;
        }
        const Effects clicked(d, &modals_, &boxes_);
        b->click();
        Settle();
        EXPECT_TRUE(!clicked.nothingDone() && clicked.done() == keyDid)
            << what << " did \"" << keyDid.toStdString() << "\", " << expected.toStdString()
            << " does \"" << clicked.done().toStdString() << "\"";
        ShownAgain(d);
    }
}

void WindowTableTest::tryEnter(QDialog* d, const QString& where, QSet<QWidget*>* tried) {
    for (QWidget* box : ShownBoxes(d)) {
        if (tried->contains(box) || !box->isVisible() || !box->isEnabled()) continue;
        tried->insert(box);
        const Effects pressed(d, &modals_, &boxes_);
        box->setFocus();
        QWidget* target = QApplication::focusWidget();
        if (!target || (target != box && !box->isAncestorOf(target))) target = box;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(target, &release);
        Settle();
        QStringList ran = pressed.buttonsRun();
        for (QString& r : ran) r = r.section(QLatin1Char(' '), 0, 0);
        const char* given = EnterButtonOf(d->objectName(), NameOf(box));
        EXPECT_EQ(ran, given ? QStringList{QLatin1String(given)} : QStringList{})
            << where.toStdString() << ": Enter in " << NameOf(box).toStdString();
        ShownAgain(d);
    }
}

// Every window of the main window, with each tab in front: every function key a shown
// button's caption names runs that button (it clicks it, or does what a click does), unless
// a Part gives the key to something else.
TEST_F(WindowTableTest, EveryKeyACaptionNamesRunsItsButton) {
    for (const Opening& row : MainWindowRows()) {
        inspectRow(row, [this](QDialog* d) {
            QSet<QString> tried;
            QSet<QTabWidget*> seen;
            ThroughTabs(
                d, [&](const QString& where) { tryCaptionKeys(d, where, &tried); },
                d->windowTitle(), &seen);
        });
    }
    for (const KeyElsewhere& k : KeysElsewhere())
        EXPECT_TRUE(elsewhereMet_.contains(&k))
            << k.window << " has no shown button " << k.button << " (" << k.why << ")";
}

// Every window of the main window, with each tab in front: Enter in each box shown runs no
// button, unless a Part gives Enter in that box to the button.
TEST_F(WindowTableTest, EnterInEveryBoxRunsNoButtonThePartDoesNotGiveItTo) {
    QList<Opening> rows = MainWindowRows();
    // The counter's dialogs whose box a Part gives Enter to.
    rows << Opening{"F_Posxs_SeleHy", "counter, member",
                    HostButton(QStringLiteral("TF_Posxs"), QString(), QStringLiteral("btnHy"))};
    rows << Opening{"F_Posxs_Ml", "counter, payment, rounding", [] {
                        if (!F_Posxs_Ml) F_Posxs_Ml = new TF_Posxs_Ml;
                        ShowModal(F_Posxs_Ml);
                    }};
    for (const Opening& row : rows) {
        inspectRow(row, [this](QDialog* d) {
            QSet<QWidget*> tried;
            QSet<QTabWidget*> seen;
            ThroughTabs(
                d, [&](const QString& where) { tryEnter(d, where, &tried); }, d->windowTitle(),
                &seen);
        });
    }
}

}  // namespace

// ----------------------------------------------------------------- lists opened again

namespace {

// The rows each list shows, in order, with the filter on it.
using ListsShown = QList<std::pair<QList<int>, QString>>;

ListsShown ListsOf(const QList<QPointer<DataGrid>>& grids) {
    ListsShown shown;
    for (const QPointer<DataGrid>& g : grids)
        shown << (g ? std::make_pair(g->visibleRows(), g->filterText())
                    : std::make_pair(QList<int>(), QStringLiteral("gone")));
    return shown;
}

// The lists shown: a list that a box opens as the operator types (a partner or goods chooser)
// is no list narrowed on screen.
QList<QPointer<DataGrid>> Visible(const QList<QPointer<DataGrid>>& grids) {
    QList<QPointer<DataGrid>> shown;
    for (const QPointer<DataGrid>& g : grids)
        if (g && g->isVisible()) shown << g;
    return shown;
}

QList<QList<int>> RowsOf(const ListsShown& shown) {
    QList<QList<int>> rows;
    for (const auto& s : shown) rows << s.first;
    return rows;
}

// The text typed into the box, a key at a time, after what it holds is selected; an empty
// text types a character and takes it back, as the operator empties the box.
void Retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    const auto key = [box](int k, const QString& t) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, t);
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, t);
        QApplication::sendEvent(box, &release);
    };
    if (text.isEmpty()) {
        key(Qt::Key_Backspace, QString());
        if (!box->text().isEmpty()) key(Qt::Key_Backspace, QString());
    }
    for (const QChar c : text) key(Qt::Key_unknown, QString(c));
    Settle();
}

// Enter in the box, which runs the search of a box that searches on Enter.
void Enter(QLineEdit* box) {
    if (!box->isVisible()) return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(box, &release);
    Settle();
}

// A click on the tree's node at that index, as the operator clicks it.
void ClickNode(QTreeView* tree, const QModelIndex& index) {
    tree->scrollTo(index);
    ClickAt(tree->viewport(), tree->visualRect(index).center());
    Settle();
}

// A node other than the current one, in display order: a class below the root first.
QModelIndex OtherNode(QTreeView* tree) {
    const QModelIndex first = tree->model()->index(0, 0);
    for (QModelIndex i = first; i.isValid(); i = tree->indexBelow(i))
        if (i != tree->currentIndex() && i != first) return i;
    return {};
}

// The tabs that hold the control brought to the front; a panel the operator opens stays as
// the window opened.
void TabToFront(QDialog* d, QWidget* control) {
    QList<QWidget*> chain;
    for (QWidget* p = control; p && p != d; p = p->parentWidget()) chain.prepend(p);
    for (QWidget* page : chain) {
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(page);
    }
    Settle();
}

// The controls of a window that can narrow its lists on screen: class trees, check boxes and
// text boxes, shown and enabled (not those inside a spin or combo box), but those already tried.
bool MayNarrow(QDialog* d, QWidget* w) {
    if (w->window() != d) return false;
    const bool inner = qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
                       qobject_cast<QComboBox*>(w->parentWidget());
    auto* box = qobject_cast<QLineEdit*>(w);
    return qobject_cast<QTreeView*>(w) || qobject_cast<QCheckBox*>(w) ||
           (box && !inner && !box->isReadOnly());
}

QList<QPointer<QWidget>> Narrowers(QDialog* d, const QSet<QWidget*>& tried) {
    QList<QPointer<QWidget>> controls;
    for (QWidget* w : d->findChildren<QWidget*>())
        if (w->isVisible() && w->isEnabled() && !tried.contains(w) && MayNarrow(d, w))
            controls << w;
    return controls;
}

// The controls whose window keeps what they show, and the list narrowed by it, over an
// opening: the partner lists read their partners again and keep the last search's filter
// until the next search.
bool KeptOverAnOpening(const QString& window, const QString& control) {
    static const QSet<QString> kept = {QStringLiteral("F_Ghsgl/tkey"),
                                       QStringLiteral("F_Khgl/tkey")};
    return kept.contains(window + QLatin1Char('/') + control);
}

// What the control shows, to name it in a failure.
QString ShowsOf(QWidget* w) {
    if (auto* box = qobject_cast<QLineEdit*>(w)) return QStringLiteral("\"%1\"").arg(box->text());
    if (auto* check = qobject_cast<QCheckBox*>(w))
        return check->isChecked() ? QStringLiteral("ticked") : QStringLiteral("not ticked");
    if (auto* tree = qobject_cast<QTreeView*>(w))
        return QStringLiteral("node \"%1\"").arg(tree->currentIndex().data().toString());
    return {};
}

// The control used as the operator uses it to narrow a list: a text typed into a box, another
// node of a tree clicked, a check box clicked.
void Narrow(QWidget* w) {
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
        Retype(box, QStringLiteral("尿"));
        Enter(box);
    } else if (auto* tree = qobject_cast<QTreeView*>(w)) {
        if (const QModelIndex other = OtherNode(tree); other.isValid()) ClickNode(tree, other);
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        check->click();
        Settle();
    }
}

// The control used again as it shows: its text typed again, its current node clicked, its
// tick taken away and given back. The list must not change: it already showed that.
void Reapply(QWidget* w) {
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
        Retype(box, box->text());
        Enter(box);
    } else if (auto* tree = qobject_cast<QTreeView*>(w)) {
        if (tree->currentIndex().isValid()) ClickNode(tree, tree->currentIndex());
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        check->click();
        Settle();
        check->click();
        Settle();
    }
}

}  // namespace

// Every window of the main window whose lists its class tree, its check boxes or its text
// boxes narrow on screen: narrowed with each of them, closed and opened again, the lists show
// what the tree and the boxes show then (each used again as it shows changes no list).
TEST_F(WindowTableTest, EveryListNarrowedOnScreenShowsWhatItsBoxesShowWhenOpenedAgain) {
    // Two classes below the root, a goods item in each, so that a class narrows the goods.
    ExecSql(
        "insert into jxc_goodsclass (gc_sn,gc_name,gc_jm,gc_pid,gc_cid) values "
        "('1001','化肥类','HFL',1,2),('1002','农药类','NYL',1,3)");
    ExecSql("update jxc_goods set gc_sn='1001',gc_cid=2 where g_sn=?", {seed::kGoodsA});
    ExecSql("update jxc_goods set gc_sn='1002',gc_cid=3 where g_sn=?", {seed::kGoodsB});
    QSet<QString> seen;
    QStringList narrowed;
    for (const Opening& row : MainWindowRows()) {
        if (seen.contains(row.window)) continue;
        seen.insert(row.window);
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(row.window, row.caller).toStdString());
        QList<QPointer<DataGrid>> grids;
        QList<QPointer<QWidget>> narrowers;
        int opening = 0;
        QHash<QWidget*, QString> opened;  // what each control showed at the first opening
        const auto handler = [&](QDialog* d) -> int {
            if (d->objectName() != row.window || opening == 2) {
                modals_ << d->objectName();
                return int(QDialog::Rejected);
            }
            ++opening;
            d->show();
            Activate(d);
            Settle();
            if (opening == 1) {
                for (DataGrid* g : d->findChildren<DataGrid*>())
                    if (g->window() == d) grids << g;
                for (QWidget* w : d->findChildren<QWidget*>())
                    if (MayNarrow(d, w)) opened[w] = ShowsOf(w);
                // Each tab in front in turn, its controls tried one by one; those that change
                // a list stay as they are.
                QSet<QWidget*> tried;
                QSet<QTabWidget*> tabs;
                ThroughTabs(
                    d,
                    [&](const QString&) {
                        for (const QPointer<QWidget>& w : Narrowers(d, tried)) {
                            if (!w || !w->isVisible() || !d->isVisible()) continue;
                            tried.insert(w);
                            const QList<QPointer<DataGrid>> lists = Visible(grids);
                            const ListsShown before = ListsOf(lists);
                            Narrow(w);
                            if (ListsOf(lists) != before)
                                narrowers << w;
                            else if (qobject_cast<QCheckBox*>(w))
                                Narrow(w);  // ticked back: it narrows nothing
                            else if (auto* box = qobject_cast<QLineEdit*>(w.data()))
                                Retype(box, QString());
                        }
                    },
                    d->windowTitle(), &tabs);
            } else {
                for (const QPointer<QWidget>& w : narrowers) {
                    if (!w) continue;
                    TabToFront(d, w);
                    if (!w->isVisible()) continue;
                    const QList<QPointer<DataGrid>> lists = Visible(grids);
                    const ListsShown shown = ListsOf(lists);
                    const QString shows = ShowsOf(w);
                    // As the window's opening shows it, unless the window keeps it.
                    if (!KeptOverAnOpening(row.window, NameOf(w))) {
                        EXPECT_EQ(shows, opened.value(w))
                            << "opened again, " << NameOf(w).toStdString();
                    }
                    Reapply(w);
                    EXPECT_EQ(RowsOf(ListsOf(lists)), RowsOf(shown))
                        << "opened again, " << NameOf(w).toStdString() << " shows "
                        << shows.toStdString() << " and the lists showed other rows";
                }
            }
            d->hide();
            return int(QDialog::Rejected);
        };
        SetModalHandler(handler);
        openRow(row);
        putAway();
        EXPECT_EQ(opening, 1) << "did not come up";
        if (narrowers.isEmpty()) continue;
        QStringList names;
        for (const QPointer<QWidget>& w : narrowers)
            if (w) names << NameOf(w);
        narrowed << row.window + QLatin1Char(':') + names.join(QLatin1Char(','));
        SetModalHandler(handler);
        openRow(row);
        putAway();
    }
    // The windows narrowed on screen that the sweep must meet: a class tree, search boxes and
    // check boxes, lists that keep their filter.
    for (const char* window :
         {"F_Spxxgl:EditSearch,TreeGoodsClass", "F_Khgl:tkey", "F_Ghsgl:tkey", "F_Qcjz:EditGoods",
          "F_Kccx:tbm", "F_Zmhz:treeView,tname", "F_Spjjxg:chkZero"})
        EXPECT_TRUE(narrowed.contains(QLatin1String(window)))
            << window << " not met; met: " << narrowed.join(QLatin1Char(' ')).toStdString();
}

// ----------------------------------------------------------------- reprints of posted bills

namespace {

// The posted bills every reprint is tried on: one of each kind, all in the second warehouse
// (not the default 主仓库), on a day that is not today, by a handler of their own.
const QString kReprintWarehouse = QStringLiteral("100002");
const QString kReprintWarehouseName = QStringLiteral("副仓库");
const QString kReprintHandler = QStringLiteral("100009");
const QString kReprintHandlerName = QStringLiteral("赵经办");

// The first day of the month: every list opens on a period holding it, and it is not the
// print date the bill prints (but on the first of a month, when it is today).
QDate ReprintDay() {
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1);
}

struct ReprintBills {
    QString receipt, purchaseReturn, sale, customerReturn, lending, transfer, loss;
    QString date;
};

ReprintBills PostReprintBills() {
    const QDate day = ReprintDay();
    ReprintBills b;
    b.date = day.toString(QStringLiteral("yyyy-MM-dd"));
    const QString ymd = day.toString(QStringLiteral("yyMMdd"));
    b.receipt = QStringLiteral("CJ") + ymd + QStringLiteral("010009");
    b.purchaseReturn = QStringLiteral("CT") + ymd + QStringLiteral("010009");
    b.sale = QStringLiteral("XS") + ymd + QStringLiteral("010009");
    b.customerReturn = QStringLiteral("XT") + ymd + QStringLiteral("010009");
    b.lending = QStringLiteral("JH") + ymd + QStringLiteral("010009");
    ExecSql(
        "insert into jxc_user (u_sn,u_name,u_jm,u_cg,u_xs,u_kc,u_cgpl,u_xspl) "
        "values (?,?,'ZJB',1,1,1,0,0)",
        {kReprintHandler, kReprintHandlerName});
    // A bill's header as its window hands it to the posting: ours, with its partner and the
    // money paid or refunded.
    const auto header = [&](const QString& no, const QString& partnerSn, const QString& partnerName,
                            double due, double paid) {
        BillHeader h;
        h.billNo = no;
        h.ckSn = kReprintWarehouse;
        h.ckName = kReprintWarehouseName;
        h.date = b.date;
        h.userSn = kReprintHandler;
        h.userName = kReprintHandlerName;
        h.account = seed::kAccount;
        h.note = QStringLiteral("重印");
        h.partnerSn = partnerSn;
        h.partnerName = partnerName;
        h.due = due;
        h.paid = paid;
        h.choice = QStringLiteral("qk");
        return h;
    };
    const auto supplier = [&](const QString& no, double due, double paid) {
        return header(no, seed::kSupplier, seed::kSupplierName, due, paid);
    };
    const auto customer = [&](const QString& no, double due, double paid) {
        return header(no, seed::kCustomer, seed::kCustomerName, due, paid);
    };

    AddBillLine(PurchaseBillKind(), b.receipt, seed::kGoodsA, 5, 1, 4);
    PostPurchaseReceipt(kReceiptMembers.bill(supplier(b.receipt, ReceiptPayable(b.receipt), 8)));
    AddBillLine(SalesBillKind(), b.sale, seed::kGoodsA, 7, 1, 2);
    PostSale(kSaleMembers.bill(customer(b.sale, SalesReceivable(b.sale), 10)));
    // The returns name their refund; no difference is settled.
    AddBillLine(PurchaseReturnKind(), b.purchaseReturn, seed::kGoodsA, 5, 1, 1);
    PurchaseReturn t;
    static_cast<BillHeaderBase&>(t) = supplier(b.purchaseReturn, 0, 0);
    t.choice.clear();
    t.ghsSn = seed::kSupplier;
    t.ghsName = seed::kSupplierName;
    t.refund = 5;
    PostPurchaseReturn(t);
    AddBillLine(CustomerReturnKind(), b.customerReturn, seed::kGoodsA, 7, 1, 1);
    CustomerReturn x;
    static_cast<BillHeaderBase&>(x) = customer(b.customerReturn, 0, 0);
    x.choice.clear();
    x.khSn = seed::kCustomer;
    x.khName = seed::kCustomerName;
    x.refund = 7;
    PostCustomerReturn(x);

    AddLendPicked(seed::kGoodsA, 1);
    ConfirmLendPicked(b.lending);
    LendBill l;
    l.billNo = b.lending;
    l.customerText = seed::kCustomerName;
    l.khSn = seed::kCustomer;
    l.ckSn = kReprintWarehouse;
    l.userSn = kReprintHandler;
    l.date = b.date;
    l.note = QStringLiteral("重印");
    EXPECT_EQ(LendBillRefusal(l), QString());
    SaveLendBill(l);

    // Stock bills: a transfer out of the warehouse, a loss in it.
    TransferEntry db;
    db.date = b.date;
    db.billNo = b.transfer = NextStockBillNoForDate(TransferBillKind(), b.date);
    db.ckOut = kReprintWarehouse;
    db.ckIn = seed::kWarehouse;
    db.userSn = kReprintHandler;
    ExecSql("insert into jxc_dbsp (gl_djh,g_sn,db_sl,a_name) values (?,?,1,'admin')",
            {db.billNo, seed::kGoodsB});
    PostTransfer(db);
    LossOverflowEntry bs;
    bs.kind = LossOverflow::Loss;
    bs.date = b.date;
    bs.billNo = b.loss = NextStockBillNoForDate(LossBillKind(), b.date);
    bs.ckSn = kReprintWarehouse;
    bs.userSn = kReprintHandler;
    AddStockScratchLine(seed::kGoodsB, 1);
    ScratchToStockBill(LossBillKind(), bs.billNo);
    PostLossOverflow(bs);
    return b;
}

// The tab of that caption brought to the front.
void FrontTab(QDialog* d, const QString& caption) {
    for (QTabWidget* tabs : d->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).remove(QLatin1Char('&')) == caption) {
                tabs->setCurrentIndex(i);
                Settle();
                return;
            }
    ADD_FAILURE() << "no tab " << caption.toStdString();
}

// The button shown of that object name or caption, clicked.
void ClickShown(QDialog* d, const QString& nameOrCaption) {
    for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
        if (b->isVisible() && (b->objectName() == nameOrCaption || b->text() == nameOrCaption)) {
            ASSERT_TRUE(b->isEnabled()) << nameOrCaption.toStdString() << " disabled";
            b->click();
            Settle();
            return;
        }
    ADD_FAILURE() << "no button " << nameOrCaption.toStdString() << " shown";
}

// The window's query run as its button runs it: the first shown whose caption begins
// with "查询" or "统计".
void RunQuery(QDialog* d) {
    for (QPushButton* b : d->findChildren<QPushButton*>())
        if (b->isVisible() && b->isEnabled() &&
            (b->text().startsWith(QStringLiteral("查询")) ||
             b->text().startsWith(QStringLiteral("统计")))) {
            b->click();
            Settle();
            return;
        }
    ADD_FAILURE() << "no query button shown";
}

// The row whose field holds the value made current in the first shown grid listing it.
DataGrid* Pick(QDialog* d, const QStringList& fields, const QString& value) {
    for (DataGrid* g : d->findChildren<DataGrid*>()) {
        if (!g->isVisible()) continue;
        for (const QString& f : fields)
            if (g->locate(f, value)) {
                g->view()->setFocus();
                Settle();
                return g;
            }
    }
    ADD_FAILURE() << value.toStdString() << " is not listed";
    return nullptr;
}

// The bill's row made current wherever it is listed, by the number field of its list.
DataGrid* PickBill(QDialog* d, const QString& billNo) {
    return Pick(d, {QStringLiteral("djh"), QStringLiteral("gl_djh"), QStringLiteral("j_sn")},
                billNo);
}

// A double click on the grid's current row, as the mouse gives it.
void DoubleClick(DataGrid* g) {
    if (!g) return;
    QTableView* v = g->view();
    QModelIndex at = v->currentIndex();
    for (int c = 0; c < v->model()->columnCount() && v->isColumnHidden(at.column()); ++c)
        at = at.siblingAtColumn(c);
    v->scrollTo(at);
    const QPoint p = v->visualRect(at).center();
    QWidget* vp = v->viewport();
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                           QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, QPointF(p), vp->mapToGlobal(QPointF(p)), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    }
    Settle();
}

// The entry of the grid's right-click menu on its current row.
void MenuEntry(DataGrid* g, const QString& text) {
    if (!g) return;
    QTableView* v = g->view();
    emit v->customContextMenuRequested(v->visualRect(v->currentIndex()).center());
    Settle();
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
    ASSERT_NE(menu, nullptr) << "no menu on the grid";
    QAction* entry = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == text) entry = a;
    menu->hide();
    ASSERT_NE(entry, nullptr) << "no entry " << text.toStdString();
    ASSERT_TRUE(entry->isEnabled()) << text.toStdString() << " disabled";
    entry->trigger();
    Settle();
}

// What the next window to come up does while a reprint runs (the one its case opens from
// the case's window); empty: none is awaited.
std::function<void(QDialog*)>& NextWindow() {
    static std::function<void(QDialog*)> next;
    return next;
}

// A window opened from the one shown: shown while inside runs, closed after.
void Within(const std::function<void()>& open, const std::function<void(QDialog*)>& inside) {
    bool shown = false;
    NextWindow() = [&](QDialog* d) {
        shown = true;
        inside(d);
    };
    open();
    NextWindow() = nullptr;
    EXPECT_TRUE(shown) << "the window did not come up";
}

// A path that previews a posted bill: the main window's entry that opens its window, and
// what the operator does there to bring the bill's row up and preview it.
struct Reprint {
    QString path;
    QString entry;
    QString billNo;
    std::function<void(QDialog*)> act;
};

}  // namespace

// Every preview of a posted bill, in every window that reprints one, opened as the program
// opens it: the preview shows the warehouse, the date and the handler the bill has stored.
TEST_F(WindowTableTest, EveryReprintShowsTheBillsWarehouseDateAndHandler) {
    if (!test::PdfTextAvailable()) GTEST_SKIP() << "pdftotext is not installed";
    const test::BooksBaseline baseline = test::BooksBaseline::Take();
    const ReprintBills bills = PostReprintBills();
    // The books as these bills leave them (the table's own rows, written straight into the
    // bill tables, are not postings and are left out).
    QStringList books = test::CheckBooks(baseline);
    books.removeIf(
        [](const QString& problem) { return problem.contains(QStringLiteral("240301010001")); });
    EXPECT_EQ(books, QStringList());
    const QString cj = bills.receipt, ct = bills.purchaseReturn, xs = bills.sale,
                  xt = bills.customerReturn;
    const QString goods = seed::kGoodsA;

    // A path of a list: the tab brought up, the query run, the bill's row current, then the
    // preview through the button, a double click or the right-click menu.
    enum class Via { Button, DoubleClick, Menu };
    const auto listed = [](QString tab, QString view, Via via, QString control) {
        return [=](const QString& billNo) {
            return [=](QDialog* d) {
                if (!tab.isEmpty()) FrontTab(d, tab);
                if (!view.isEmpty()) ClickShown(d, view);
                RunQuery(d);
                DataGrid* g = PickBill(d, billNo);
                if (!g) return;
                if (via == Via::Button)
                    ClickShown(d, control);
                else if (via == Via::DoubleClick)
                    DoubleClick(g);
                else
                    MenuEntry(g, control);
            };
        };
    };
    // The summary view of a query: the goods item current above, its bill's movement below;
    // a double click on the goods item above or (lower) on the movement below.
    const auto summary = [](QString tab, Via via, QString radio = QStringLiteral("rbSummary"),
                            QString goods = seed::kGoodsA, bool lower = false) {
        return [=](const QString& billNo) {
            return [=](QDialog* d) {
                if (!tab.isEmpty()) FrontTab(d, tab);
                ClickShown(d, radio);
                RunQuery(d);
                DataGrid* upper = Pick(d, {QStringLiteral("g_sn")}, goods);
                if (!upper) return;
                DataGrid* movements = PickBill(d, billNo);
                if (!movements) return;
                if (via == Via::Button)
                    ClickShown(d, QStringLiteral("查看单据"));
                else
                    DoubleClick(lower ? movements : upper);
            };
        };
    };

    QList<Reprint> table;
    const auto add = [&](const QString& path, const QString& entry, const QStringList& numbers,
                         const std::function<std::function<void(QDialog*)>(const QString&)>& act) {
        for (const QString& no : numbers) table << Reprint{path, entry, no, act(no)};
    };
    const QString view = QStringLiteral("查看单据");

    // The bill queries: each view's "查看单据", the bill list's double click.
    for (const auto& [name, entry, numbers] : QList<std::tuple<QString, QString, QStringList>>{
             {"采购单据查询", "btn_Menu1_Btn4", {cj}}, {"销售单据查询", "btn_Menu2_Btn6", {xs}}}) {
        add(name + " 单据表 查看单据", entry, numbers, listed({}, "rbBills", Via::Button, view));
        add(name + " 单据表 双击", entry, numbers, listed({}, "rbBills", Via::DoubleClick, {}));
        add(name + " 汇总表 查看单据", entry, numbers, summary({}, Via::Button));
        add(name + " 明细表 查看单据", entry, numbers, listed({}, "rbDetails", Via::Button, view));
    }
    // The return windows' query tabs.
    for (const auto& [name, entry, numbers] : QList<std::tuple<QString, QString, QStringList>>{
             {"采购退货 退货查询", "btn_Menu1_Btn2", {ct}},
             {"顾客退货 退货查询", "btn_Menu2_Btn4", {xt}}}) {
        const QString tab = QStringLiteral("退货查询");
        add(name + " 单据表 查看单据", entry, numbers, listed(tab, "rbBills", Via::Button, view));
        add(name + " 单据表 双击", entry, numbers, listed(tab, "rbBills", Via::DoubleClick, {}));
        add(name + " 汇总表 查看单据", entry, numbers, summary(tab, Via::Button));
        // The purchase return's summary previews on a double click; the customer return's
        // does nothing there.
        if (entry == QLatin1String("btn_Menu1_Btn2"))
            add(name + " 汇总表 双击", entry, numbers, summary(tab, Via::DoubleClick));
        add(name + " 明细表 查看单据", entry, numbers, listed(tab, "rbDetails", Via::Button, view));
    }
    // The stock bill windows' query tabs.
    for (const auto& [tab, entry, numbers] : QList<std::tuple<QString, QString, QStringList>>{
             {"库存调拨查询", "btn_Menu3_Btn1", {bills.transfer}},
             {"报损/报溢查询", "btn_Menu3_Btn3", {bills.loss}}}) {
        const QString goodsB = seed::kGoodsB;
        add(tab + " 单据表 查看单据", entry, numbers, listed(tab, "rDjb", Via::Button, view));
        add(tab + " 单据表 双击", entry, numbers, listed(tab, "rDjb", Via::DoubleClick, {}));
        add(tab + " 汇总表 查看单据", entry, numbers, summary(tab, Via::Button, "rHzb", goodsB));
        add(tab + " 汇总表 双击商品", entry, numbers,
            summary(tab, Via::DoubleClick, "rHzb", goodsB));
        add(tab + " 汇总表 双击明细", entry, numbers,
            summary(tab, Via::DoubleClick, "rHzb", goodsB, true));
        add(tab + " 明细表 查看单据", entry, numbers, listed(tab, "rMxb", Via::Button, view));
        add(tab + " 明细表 双击", entry, numbers, listed(tab, "rMxb", Via::DoubleClick, {}));
    }
    // The partner account windows' lists.
    for (const auto& [name, entry, tab, numbers, menu] :
         QList<std::tuple<QString, QString, QString, QStringList, QString>>{
             {"往来账务(供货商)", "btn_Menu1_Btn3", "供货商所有单据", {cj, ct}, "查看单据(&Y)"},
             {"往来账务(供货商)", "btn_Menu1_Btn3", "我方付款明细", {cj, ct}, "查看单据(&Z)"},
             {"往来账务(供货商)", "btn_Menu1_Btn3", "供货商事件跟踪", {cj, ct}, {}},
             {"往来账务(客户)", "btn_Menu2_Btn5", "客户所有单据", {xs, xt}, "查看单据(&Y)"},
             {"往来账务(客户)", "btn_Menu2_Btn5", "客户回款明细", {xs, xt}, "查看单据(&Z)"},
             {"往来账务(客户)", "btn_Menu2_Btn5", "客户事件跟踪", {xs, xt}, "查看单据(&Y)"}}) {
        add(name + " " + tab + " 查看单据", entry, numbers, listed(tab, {}, Via::Button, view));
        add(name + " " + tab + " 双击", entry, numbers, listed(tab, {}, Via::DoubleClick, {}));
        if (!menu.isEmpty())
            add(name + " " + tab + " 右键 " + menu, entry, numbers,
                listed(tab, {}, Via::Menu, menu));
    }
    // The statistics windows' bill and line lists, with a double click where it previews
    // (商品销售统计's analyses the goods item; 业务员销售统计's lines have none).
    for (const auto& [name, entry, radio, numbers, doubleClick] :
         QList<std::tuple<QString, QString, QString, QStringList, bool>>{
             {"商品采购统计 明细表", "btn_Menu4_Btn2", "rbDetail", {cj}, true},
             {"业务员采购统计 单据表", "btn_Menu4_Btn3", "rbBills", {cj}, true},
             {"业务员采购统计 商品明细表", "btn_Menu4_Btn3", "rbGoodsLines", {cj}, true},
             {"业务员销售统计 销售单据表", "btn_Menu4_Btn7", "rbBills", {xs}, true},
             {"业务员销售统计 销售商品明细", "btn_Menu4_Btn7", "rbSalesLines", {xs}, false},
             {"商品销售统计 销售商品明细表", "btn_Menu4_Btn8", "rbDetail", {xs}, false}}) {
        add(name + " 查看单据", entry, numbers, listed({}, radio, Via::Button, view));
        if (doubleClick)
            add(name + " 双击", entry, numbers, listed({}, radio, Via::DoubleClick, {}));
    }
    add("商品销售统计 销售商品明细表 右键 查看单据(&Z)", "btn_Menu4_Btn8", {xs},
        listed({}, "rbDetail", Via::Menu, "查看单据(&Z)"));
    // 业务员销售统计's 销售商品汇总: a goods item above, its sale's line below.
    add("业务员销售统计 销售商品汇总 查看单据", "btn_Menu4_Btn7", {xs}, [goods](const QString& no) {
        return [=](QDialog* d) {
            ClickShown(d, QStringLiteral("rbGoods"));
            RunQuery(d);
            if (!Pick(d, {QStringLiteral("g_sn")}, goods) || !PickBill(d, no)) return;
            ClickShown(d, QStringLiteral("查看单据"));
        };
    });
    // 商品销售统计's partner tabs: the partner's row current above, the sale's line below.
    for (const auto& [tab, code, field, lines] :
         QList<std::tuple<QString, QString, QString, QString>>{
             {"按供货商统计", seed::kSupplier, "ghs_sn", {}},
             {"按客户统计", seed::kCustomerName, "khname", "rbKhDetail"}})
        add("商品销售统计 " + tab + " 查看单据", "btn_Menu4_Btn8", {xs}, [=](const QString& no) {
            return [=](QDialog* d) {
                FrontTab(d, tab);
                RunQuery(d);
                if (!Pick(d, {field}, code)) return;
                if (!lines.isEmpty()) ClickShown(d, lines);
                if (!PickBill(d, no)) return;
                ClickShown(d, QStringLiteral("查看单据"));
            };
        });
    // 业务员管理: the handler taken from the list, the bill among his.
    for (const Via via : {Via::DoubleClick, Via::Menu})
        add(via == Via::Menu ? "业务员管理 右键 查看单据(&Z)" : "业务员管理 双击", "btn_Menu5_Btn3",
            {cj, ct, xs, xt}, [via](const QString& no) {
                return [=](QDialog* d) {
                    ClickShown(d, QStringLiteral("btnQuery"));
                    if (!Pick(d, {QStringLiteral("u_sn")}, kReprintHandler)) return;
                    ClickShown(d, QStringLiteral("btnGhs1OK"));
                    DataGrid* g = PickBill(d, no);
                    if (via == Via::Menu)
                        MenuEntry(g, QStringLiteral("查看单据(&Z)"));
                    else
                        DoubleClick(g);
                };
            });
    // The query over all bills: the number searched, its row current.
    for (const Via via : {Via::Button, Via::DoubleClick})
        add(via == Via::Button ? "单据查询 查看单据" : "单据查询 双击", "btn_Djcx",
            {cj, ct, xs, xt}, [via](const QString& no) {
                return [=](QDialog* d) {
                    d->findChild<QLineEdit*>(QStringLiteral("tSearch"))->setText(no);
                    ClickShown(d, QStringLiteral("btnSearch"));
                    auto* bills = d->findChild<QTableView*>(QStringLiteral("gridBills"));
                    ASSERT_NE(bills, nullptr);
                    ASSERT_EQ(bills->model()->rowCount(), 1) << "the bill searched";
                    bills->setCurrentIndex(bills->model()->index(0, 0));
                    Settle();
                    if (via == Via::Button) {
                        ClickShown(d, QStringLiteral("查看单据"));
                        return;
                    }
                    const QPoint p = bills->visualRect(bills->currentIndex()).center();
                    for (QEvent::Type t :
                         {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                          QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
                        QMouseEvent e(
                            t, QPointF(p), bills->viewport()->mapToGlobal(QPointF(p)),
                            Qt::LeftButton,
                            t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                            Qt::NoModifier);
                        QApplication::sendEvent(bills->viewport(), &e);
                    }
                    Settle();
                };
            });
    // The overviews: the partner taken from the list, the bill's record previewed.
    for (const auto& [name, entry, code, field, numbers] :
         QList<std::tuple<QString, QString, QString, QString, QStringList>>{
             {"供货商管理", "btn_Menu5_Btn1", seed::kSupplier, "ghs_sn", {cj, ct}},
             {"客户综合管理", "btn_Menu5_Btn5", seed::kCustomer, "kh_sn", {xs, xt}}})
        for (const Via via : {Via::DoubleClick, Via::Menu})
            add(name + (via == Via::Menu ? " 右键 查看单据(&Z)" : " 双击"), entry, numbers,
                [=](const QString& no) {
                    return [=](QDialog* d) {
                        RunQuery(d);
                        DoubleClick(Pick(d, {field}, code));
                        DataGrid* g = PickBill(d, no);
                        if (via == Via::Menu)
                            MenuEntry(g, QStringLiteral("查看单据(&Z)"));
                        else
                            DoubleClick(g);
                    };
                });
    // Goods lent to customers.
    add("客户借货管理 借货列表 查看单据", "btn_Menu5_Btn6", {bills.lending},
        listed(QStringLiteral("借货列表"), {}, Via::Button, view));
    // The stock ledger of the goods item, opened from the stock query.
    for (const Via via : {Via::Button, Via::DoubleClick})
        add(via == Via::Button ? "商品库存明细 查看单据" : "商品库存明细 双击", "btn_Menu3_Btn5",
            {cj, ct, xs, xt}, [via, goods](const QString& no) {
                return [=](QDialog* d) {
                    DataGrid* stock = Pick(d, {QStringLiteral("g_sn")}, goods);
                    Within([stock] { DoubleClick(stock); },
                           [=](QDialog* ledger) {
                               DataGrid* g = PickBill(ledger, no);
                               if (via == Via::Button)
                                   ClickShown(ledger, QStringLiteral("查看单据"));
                               else
                                   DoubleClick(g);
                           });
                };
            });

    QStringList faulty;
    for (const Reprint& r : table) {
        const QString where = r.path + QStringLiteral(" / ") + r.billNo;
        SCOPED_TRACE(where.toStdString());
        // One handler for the whole path (a handler must not be replaced while it runs): the
        // case's window shown and acted in, a window it opens as Within asks, and every print
        // preview printed to a PDF whose text is read.
        QTemporaryDir dir;
        QStringList pdfs, others;
        bool opened = false;
        SetModalHandler([&](QDialog* d) -> int {
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(d)) {
                pdfs << dir.filePath(QStringLiteral("preview%1.pdf").arg(pdfs.size()));
                test::PrintPreviewToPdf(preview, pdfs.last());
                return int(QDialog::Rejected);
            }
            std::function<void(QDialog*)> act;
            if (!opened) {
                opened = true;
                act = r.act;
            } else if (NextWindow()) {
                act = std::exchange(NextWindow(), nullptr);
            } else {
                others << d->objectName();
                return int(QDialog::Rejected);
            }
            d->show();
            Activate(d);
            Settle();
            act(d);
            d->hide();
            return int(QDialog::Rejected);
        });
        try {
            F_MainForm->RunEntry(r.entry);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "exception: " << e.what();
        }
        Settle();
        SetModalHandler(nullptr);
        putAway();
        EXPECT_TRUE(others.isEmpty()) << "also opened: " << others.join(", ").toStdString();
        QStringList texts;
        for (const QString& pdf : pdfs) texts << test::NormalisedPdfText(pdf);
        EXPECT_TRUE(opened) << "the window did not come up";
        EXPECT_EQ(texts.size(), 1) << "previews shown";
        const QString paper = test::PaperForm(texts.value(0));
        QStringList missing;
        for (const QString& shown : {kReprintWarehouseName, bills.date, kReprintHandlerName})
            if (!paper.contains(shown)) missing << shown;
        if (!missing.isEmpty()) faulty << where + QStringLiteral(" lacks ") + missing.join(',');
    }
    EXPECT_TRUE(faulty.isEmpty()) << faulty.join(QLatin1Char('\n')).toStdString();
}
