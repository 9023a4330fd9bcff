/*
 * Builds the widgets that bill-entry windows share and supplies the behaviour that goes with them.
 * Builders hand back bare pointers, singly or in structs, whose lifetime depends on the Qt parent
 * they get once placed; menus belong to the menuParent passed in. PartnerChooser::build must run
 * before the chooser's other methods, which use the tabs, grids and panel it creates. The drag,
 * key, focus and placement functions keep no state: offsets and flags live with the caller. The
 * print functions take a factory for the report, so that errors while making it are shown like
 * errors while printing.
 */
#include "bill_window_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "bill_window_logic.h"
#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "keyedcombo.h"
#include "lookups.h"
#include "modal.h"
#include "money_display.h"
#include "numbers_logic.h"
#include "prompt.h"
#include "report.h"
#include "settings.h"
#include "tips.h"

namespace jxc::bill_window {

// --- small builders ---------------------------------------------------------------

QPushButton* button(QBoxLayout* lay, const char* name, const QString& text) {
    // Created without a parent: the layout supplies one when it belongs to a widget. With a null
    // lay the caller has to place the button itself, as pickerButton leaves its callers to do.
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    if (lay) lay->addWidget(b);
    return b;
}

QToolButton* menuButton(QBoxLayout* lay, const char* name, const QString& text, QMenu* menu) {
    auto* b = new QToolButton;
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    // setMenu does not take ownership, so the menu must have a parent of its own that outlives the
    // button's use of it.
    b->setMenu(menu);
    // A click anywhere on the button opens the menu; PartnerChooser::build changes this mode for
    // its add button.
    b->setPopupMode(QToolButton::InstantPopup);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (lay) lay->addWidget(b);
    return b;
}

QAction* action(QMenu* menu, const char* name, const QString& text) {
    // The menu becomes the parent of the new action, so the returned pointer is good as long as
    // the menu lives.
    QAction* a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    return a;
}

void addFieldRow(QBoxLayout* into, QLayout* row) {
    // The row has to be added first, because setAlignment looks it up among the items of into and
    // does nothing for a layout it does not find there.
    into->addLayout(row);
    // Aligned, a row that does not expand keeps its preferred width instead of handing the
    // room over to its labels.
    into->setAlignment(row, Qt::AlignLeft);
}

QButtonGroup* choiceGroup(QObject* owner, std::initializer_list<QAbstractButton*> choices) {
    // QButtonGroup is exclusive by default, so nothing more is needed for a single choice. It does
    // not own the buttons; they keep their own parents.
    auto* group = new QButtonGroup(owner);
    for (QAbstractButton* b : choices) group->addButton(b);
    return group;
}

QPushButton* pickerButton(const char* name) {
    QPushButton* b = button(nullptr, name, QStringLiteral("..."));
    // A click leaves the focus in the field beside the button. If the button took the focus,
    // FollowFocus would hide it as soon as it was pressed, when it serves there as a handler or
    // note button.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(28);
    return b;
}

QHBoxLayout* editWithButton(QWidget* edit, QWidget* button) {
    auto* h = new QHBoxLayout;
    h->setSpacing(2);
    // Stretch 1 against the button's 0 gives the edit all the spare width. A null button is
    // allowed and leaves the edit alone in the row.
    h->addWidget(edit, 1);
    if (button) h->addWidget(button);
    return h;
}

QDateEdit* billDateEdit(const char* name) {
    auto* edit = new QDateEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // Never the editor's own default (2000-01-01), whichever way the window is first shown.
    edit->setDate(QDate::currentDate());
    edit->setCalendarPopup(true);
    edit->setKeyboardTracking(false);
    return edit;
}

void RefuseKeyCharacters(QLineEdit* edit) {
    // The range "!-/" runs from 0x21 to 0x2F, so quotes, "%", "*", "-" and "." are refused as
    // well: typing "A-12" yields "A12". A space or a colon lies outside it and passes. The edit is
    // the validator's parent and deletes it.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^!-/?@]*")), edit));
}

QLineEdit* keyEdit(const char* name, int maxLength) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    // A 0 must not reach setMaxLength, which would then leave a field that accepts no text.
    if (maxLength > 0) edit->setMaxLength(maxLength);
    RefuseKeyCharacters(edit);
    return edit;
}

QString ComboKey(const QComboBox* box) {
    return CurrentComboKey(box);
}

void SelectText(QComboBox* box, const QString& text) {
    // findText matches the whole text and its case. A text that is not in the list selects the
    // first entry without notice, so with entries A and B, "C" gives index 0; an empty box gets
    // -1.
    const int index = box->findText(text);
    box->setCurrentIndex(index >= 0 ? index : (box->count() > 0 ? 0 : -1));
}

// --- panels -----------------------------------------------------------------------

PaymentAccountPanel BuildPaymentAccountPanel(const QString& caption) {
    PaymentAccountPanel p{};
    p.panel = new QFrame;
    p.panel->setObjectName(QStringLiteral("pnlYhzh"));
    p.panel->setFrameShape(QFrame::StyledPanel);
    auto* yh = new QHBoxLayout(p.panel);
    yh->setContentsMargins(4, 2, 4, 2);
    yh->addWidget(new QLabel(caption));
    p.account = new QComboBox;
    p.account->setObjectName(QStringLiteral("comYhzh"));
    yh->addWidget(p.account, 1);
    p.close = button(yh, "btnYhzhClose", QStringLiteral("X"));
    p.close->setFixedWidth(24);
    yh->addStretch();
    // An explicit hide keeps the panel hidden when the window around it is shown; FollowFocus
    // brings it up later.
    p.panel->hide();
    QObject::connect(p.close, &QPushButton::clicked, p.panel, &QWidget::hide);
    return p;
}

AccountStrip BuildAccountStrip(QWidget* menuParent, const AccountStripSetup& setup) {
    AccountStrip s{};
    s.panel = new QFrame;
    s.panel->setObjectName(QLatin1String(setup.panelName));
    s.panel->setFrameShape(QFrame::StyledPanel);
    auto* acc = new QHBoxLayout(s.panel);
    acc->setContentsMargins(4, 2, 4, 2);
    acc->addWidget(new QLabel(setup.title));
    // The index carries the meaning: showBalance writes payable, paid and open into 0, 1 and 2, so
    // labelNames and captions must come in that same order.
    for (int i = 0; i < 3; ++i) {
        s.amounts[i] = new QLabel;
        s.amounts[i]->setObjectName(QLatin1String(setup.labelNames[i]));
    }
    for (int i = 0; i < 3; ++i) {
        acc->addWidget(new QLabel(setup.captions[i]));
        acc->addWidget(s.amounts[i]);
    }
    auto* infoMenu = new QMenu(menuParent);
    s.card = action(infoMenu, setup.cardName, setup.cardText);
    // These actions are not handed back in the strip; only card is, for the caller to connect.
    for (const auto& [name, text] : setup.disabledEntries)
        action(infoMenu, name, text)->setEnabled(false);
    s.info = menuButton(acc, setup.buttonName, QStringLiteral("详细信息"), infoMenu);
    acc->addStretch();
    s.panel->hide();
    return s;
}

void AccountStrip::showBalance(const PartnerBalance& balance) const {
    amounts[0]->setText(BalanceText(balance.payable));
    amounts[1]->setText(BalanceText(balance.paid));
    amounts[2]->setText(BalanceText(balance.open));
    panel->show();
}

QString BalanceText(const QString& amount) {
    return MoneyDisplay(amount.toDouble()) + QStringLiteral(" 元");
}

void KeepPartnerTotals(const PartnerBalance& balance) {
    // The amounts are stored as they came, without the formatting of BalanceText. The variables
    // are shared, so each call replaces the totals of the partner kept before.
    payableAmount = balance.payable;
    paidAmount = balance.paid;
    openAmount = balance.open;
}

BarcodePanel BuildBarcodePanel(QWidget* page, QObject* handleFilter, QWidget* menuParent) {
    BarcodePanel b{};
    // The panel is a child of page but is put in no layout here, so it can float over the grid and
    // be moved freely.
    b.panel = new QFrame(page);
    b.panel->setObjectName(QStringLiteral("pnlTm"));
    b.panel->setFrameShape(QFrame::Panel);
    b.panel->setFrameShadow(QFrame::Raised);
    // Without a filled background the widgets underneath would show through the floating panel.
    b.panel->setAutoFillBackground(true);
    auto* h = new QHBoxLayout(b.panel);
    h->setContentsMargins(4, 2, 4, 2);
    b.handle = new QLabel(QStringLiteral("⠿"));
    b.handle->setObjectName(QStringLiteral("tmHandle"));
    b.handle->setCursor(Qt::SizeAllCursor);
    b.handle->setToolTip(QStringLiteral("拖动"));
    b.handle->installEventFilter(handleFilter);
    h->addWidget(b.handle);
    h->addWidget(new QLabel(QStringLiteral("条码：")));
    b.code = new QLineEdit;
    b.code->setObjectName(QStringLiteral("tSptm"));
    b.code->setMinimumWidth(180);
    h->addWidget(b.code);
    auto* menu = new QMenu(menuParent);
    b.hide = action(menu, "actHideTm", QStringLiteral("隐藏条码输入面板(&Y)"));
    b.openEdit = action(menu, "actOpenModi", QStringLiteral("添加完商品后打开修改窗口(&Z)"));
    b.openEdit->setCheckable(true);
    b.openEdit->setChecked(false);
    QToolButton* menuButtonTm = menuButton(h, "btnTmMenu", QStringLiteral("▼"), menu);
    // Opening the menu with the mouse must not take the focus away from the barcode field.
    menuButtonTm->setFocusPolicy(Qt::NoFocus);
    // With no outer layout to size it, the panel takes the size its own contents ask for.
    b.panel->adjustSize();
    return b;
}

bool DragBarcodePanel(QEvent* event, QFrame* panel, const QRect& area, QPoint* dragOffset,
                      bool* moved) {
    // The press records how far the pointer is from the panel's corner. Pressed at global (500,
    // 400) with the panel at (300, 200), the offset is (200, 200); a move to (550, 420) then puts
    // the panel at (350, 220).
    if (event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        *dragOffset = me->globalPosition().toPoint() - panel->pos();
        return true;
    }
    if (event->type() == QEvent::MouseMove) {
        auto* me = static_cast<QMouseEvent*>(event);
        // Global positions are needed because the handle moves along with the panel, which would
        // make positions relative to the handle jump.
        QPoint p = me->globalPosition().toPoint() - *dragOffset;
        // Keeps the whole panel inside the area: 800 wide with a panel of 300 allows x from 0 to
        // 500. qMax holds the upper limit at 0 when the panel is the larger one, since qBound
        // needs its minimum not above its maximum.
        p.setX(qBound(0, p.x(), qMax(0, area.width() - panel->width())));
        p.setY(qBound(0, p.y(), qMax(0, area.height() - panel->height())));
        panel->move(p);
        *moved = true;
        return true;
    }
    // Other events, the button release among them, are left to their normal handling.
    return false;
}

void PlaceOverlays(const QRect& gridArea, QWidget* chooser, QFrame* barcodePanel, bool moved) {
    // An invalid rectangle leaves both overlays where they are. The chooser starts 4 pixels above
    // the grid.
    if (gridArea.isValid()) chooser->setGeometry(gridArea.adjusted(0, -4, 0, 0));
    // Has to come before the move below, which reckons with the panel's width and height.
    barcodePanel->adjustSize();
    // QRect::right() is left + width - 1: for a grid 800 wide at 0 and a panel of 300, x is 799 -
    // 300 - 24 = 475. Once moved is set, the operator's position stays even when the grid area
    // changes.
    if (!moved && gridArea.isValid())
        barcodePanel->move(gridArea.right() - barcodePanel->width() - 24,
                           gridArea.bottom() - barcodePanel->height() - 40);
}

// --- partner chooser --------------------------------------------------------------

void PartnerChooser::build(QWidget* page, QWidget* menuParent, const PartnerChooserSetup& setup) {
    // Kept because filter needs the column prefix later, when setup is gone.
    field_ = setup.field;
    // With tag "Ghs", name("pnl") gives "pnlGhs" and name("t", "Key") gives "tGhsKey".
    const auto name = [&setup](const char* before, const char* after = "") {
        return QStringList{QLatin1String(before), setup.tag, QLatin1String(after)}.join(QString());
    };
    // The caption pieces hold Chinese text, so they are read as UTF-8; the Latin-1 conversion used
    // for names would garble them.
    const auto caption = [&setup](const char* before, const char* after) {
        return QStringList{QString::fromUtf8(before), setup.party, QString::fromUtf8(after)}.join(
            QString());
    };
    panel = new QFrame(page);
    panel->setObjectName(name("pnl"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(caption("查找", "(F2)：")));
    key = new QLineEdit;
    key->setObjectName(name("t", "Key"));
    if (!setup.placeholder.isEmpty()) key->setPlaceholderText(setup.placeholder);
    RefuseKeyCharacters(key);
    top->addWidget(key, 1);

    tabs = new QTabWidget;
    tabs->setObjectName(QStringList{setup.field, QStringLiteral("Tabs")}.join(QString()));
    // The suffix picks grid and query together: with tag "Ghs", "" gives cxGridGhs on Q_Ghsxx, and
    // "Ls" gives cxGridGhsLs on Q_GhsxxLs.
    const auto makeGrid = [&](const char* suffix) {
        auto* grid = new DataGrid;
        grid->setObjectName(name("cxGrid", suffix));
        const QString query = name("Q_", suffix[0] ? "xxLs" : "xx");
        // A model left over from an earlier account set must not be read while binding.
        F_DataModule->NamedQuery(query)->clear();
        grid->setModel(F_DataModule->NamedQuery(query));
        // Prefixes the partner's own columns, "ghs" giving "ghs_name". The kind and region columns
        // do not follow that pattern and arrive in setup with their full names.
        const auto column = [&setup](const char* suffix) {
            return QStringList{setup.field, QLatin1String(suffix)}.join(QString());
        };
        grid->addColumn(column("_name"), setup.party + QStringLiteral("名称"), 180);
        grid->addColumn(column("_lxr"), QStringLiteral("联系人"), 80);
        grid->addColumn(column("_tele"), QStringLiteral("联系电话"), 110);
        grid->addColumn(column("_address"), QStringLiteral("联系地址"), 180);
        grid->addColumn(setup.kindColumn, setup.party + QStringLiteral("类型"), 100);
        if (!setup.regionColumn.isEmpty())
            grid->addColumn(setup.regionColumn, QStringLiteral("所属地区"), 90);
        return grid;
    };
    all = makeGrid("");
    recent = makeGrid("Ls");
    // The order is relied on: currentGrid takes tab 0 for the full list and any other index for
    // the recent one.
    tabs->addTab(all, caption("全部", "信息"));
    tabs->addTab(recent, caption("最近往来", ""));

    auto* buttons = new QHBoxLayout;
    auto* addMenu = new QMenu(menuParent);
    // The temporary byte array lives until the end of the statement, long enough for action to
    // copy the name.
    add = action(addMenu, name("act", "Add").toLatin1().constData(), caption("新增加", "(&Y)"));
    copy = action(
        addMenu, name("act", "Copy").toLatin1().constData(),
        QStringList{QStringLiteral("从"), setup.otherParty, QStringLiteral("资料中复制(&Z)")}.join(
            QString()));
    addButton = menuButton(buttons, name("btn", "Add").toLatin1().constData(),
                           caption("添加", "(F8)"), addMenu);
    // Replaces the InstantPopup set by menuButton: the arrow opens the menu, and the body of the
    // button can be clicked as a command of its own.
    addButton->setPopupMode(QToolButton::MenuButtonPopup);
    modify =
        button(buttons, name("btn", "Modi").toLatin1().constData(), QStringLiteral("修改(F9)"));
    buttons->addStretch();
    ok = button(buttons, name("btn", "Choose").toLatin1().constData(), QStringLiteral("确定(F5)"));
    quit =
        button(buttons, name("btn", "Close").toLatin1().constData(), QStringLiteral("退出(Esc)"));

    // The rows were filled before they had a parent; adding them to the panel's layout makes the
    // panel the parent of their widgets.
    auto* v = new QVBoxLayout(panel);
    v->addLayout(top);
    v->addWidget(tabs, 1);
    v->addLayout(buttons);
    panel->hide();
}

DataGrid* PartnerChooser::currentGrid() const {
    return tabs->currentIndex() == 0 ? all : recent;
}

void PartnerChooser::filter(const QString& text) const {
    DataGrid* grid = currentGrid();
    QStringList fields;
    // The _jm and _sn fields have no column in the grids but are searched too, so a row can match
    // on text that the operator does not see.
    for (const char* suffix : {"_name", "_jm", "_sn", "_tele", "_address"})
        fields << QStringList{field_, QLatin1String(suffix)}.join(QString());
    grid->setFilter(GridFilter::anyContains(fields, text.trimmed()));
    const QList<int> rows = grid->visibleRows();
    // A current row is kept; only when there is none does the first shown row become current. With
    // rows 4 and 7 shown, that is row 4.
    if (grid->currentRow() < 0 && !rows.isEmpty()) grid->setCurrentRow(rows.first());
}

int PartnerChooser::chosenRow() const {
    DataGrid* grid = currentGrid();
    int row = grid->currentRow();
    // The fallback is repeated here because filter sets a row only in the grid shown at that
    // moment; after a change of tab the other grid may have none.
    if (row < 0 && !grid->visibleRows().isEmpty()) row = grid->visibleRows().first();
    return row;
}

bool PartnerChooser::isOpen() const {
    // isVisible would also be false while the page or window around the panel is not shown;
    // isHidden tells whether the panel itself was closed.
    return !panel->isHidden();
}

// --- window events ----------------------------------------------------------------

bool HandleBillKey(QKeyEvent* event, bool chooserActive, const std::function<void()>& choose,
                   const std::function<void()>& close) {
    // Number pad keys carry KeypadModifier and count as plain; Shift+F5 or Ctrl+Esc do not, and
    // fall through to the checks below.
    const bool plain =
        event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (plain && chooserActive) {
        if (event->key() == Qt::Key_F5) {
            choose();
            event->accept();
            return true;
        }
        if (event->key() == Qt::Key_Escape) {
            close();
            event->accept();
            return true;
        }
    }
    // Holds with any modifier and with the chooser closed as well, so that Enter does not set off
    // a dialog's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return true;
    }
    return false;
}

void FollowFocus(const FocusFollowers& f, QWidget* now) {
    // The focus may sit in a child, such as the line edit inside an editable combo box, hence the
    // ancestor test. With now null, both buttons and the account panel are hidden.
    f.handlerButton->setVisible(now == f.handler || f.handler->isAncestorOf(now));
    f.noteButton->setVisible(now == f.note);
    const bool inAmount = now == f.amount || f.amount->isAncestorOf(now);
    // Moving from the amount into the panel keeps it open, or the account could not be chosen.
    // With the flag off, focus in the amount changes nothing.
    if (inAmount && FlagOn(cashBankOn))
        f.accountPanel->show();
    else if (!inAmount && !f.accountPanel->isAncestorOf(now))
        f.accountPanel->hide();
}

// --- line commands ----------------------------------------------------------------

void AddGoodsBarcodeToPrintList(DataGrid* grid, QWidget* parent) {
    const int row = grid->currentRow();
    // Without a current line the command ends silently, with no message and no tip.
    if (row < 0) return;
    const QString goodsSn = ValueText(grid->value(row, QStringLiteral("g_sn")));
    try {
        AddGoodsToBarcodeList(goodsSn);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), parent);
        return;
    }
    ShowTip(QStringLiteral("商品条码添加操作执行完毕！"));
}

bool ExportGridLines(DataGrid* grid, const QString& path, QWidget* parent) {
    QString error;
    // Success is not announced here; that is left to the caller.
    if (grid->exportToXls(path, &error)) return true;
    Prompt::Error(error, parent);
    return false;
}

// --- printing ---------------------------------------------------------------------

bool PrintBillReportOn(const Report& report, QPrinter* printer, int copies, QWidget* parent) {
    if (report.print(printer, copies) > 0) return true;
    Prompt::Error(QStringLiteral("打印机无法使用，单据没有打印！"), parent);
    return false;
}

void PrintBillReport(const std::function<Report()>& makeReport, int copies, QWidget* parent,
                     bool* inDialog) {
    try {
        // Made before the dialog opens, so a report that cannot be built fails before the operator
        // is asked for a printer.
        const Report report = makeReport();
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, parent);
        // Set just around the modal call and cleared before any printing or message.
        if (inDialog) *inDialog = true;
        const int answer = ShowModal(&dialog);
        if (inDialog) *inDialog = false;
        // A cancelled dialog prints nothing and shows nothing.
        if (answer != QDialog::Accepted) return;
        PrintBillReportOn(report, &printer, copies, parent);
    } catch (const std::exception& e) {
        // An exception from the dialog would skip the reset above and leave the caller's flag
        // true.
        if (inDialog) *inDialog = false;
        Prompt::Error(QString::fromStdString(e.what()), parent);
    }
}

void PrintBillReportDirect(const std::function<Report()>& makeReport, QWidget* parent) {
    try {
        const Report report = makeReport();
        QPrinter printer;
        // The result can be dropped because a failed print has already been shown to the operator.
        PrintBillReportOn(report, &printer, 1, parent);
    } catch (const std::exception& e) {
        Prompt::Error(QString::fromStdString(e.what()), parent);
    }
}

void PreviewBillReport(const std::function<Report()>& makeReport, QWidget* parent) {
    try {
        // The report is a temporary that ends with this statement, so it exists only until preview
        // returns.
        makeReport().preview(parent);
    } catch (const std::exception& e) {
        Prompt::Error(QString::fromStdString(e.what()), parent);
    }
}

}  // namespace jxc::bill_window
