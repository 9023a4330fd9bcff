/*
 * Runs the entry window of a bill whose lines are stored under its number while the operator works
 * on it. A configuration supplies queries, captions, messages and optional dialogs, called doors,
 * so the code is not tied to one kind of bill. Activation sets up a new bill, the line commands go
 * through linesChanged, which reopens the list and recounts the amount, and btnSaveClick checks,
 * asks, posts and then sets up the next bill. Globals such as lineEditMode and currentBillNo carry
 * parameters to opened windows and are cleared afterwards. The flags skipSetup_, keepShown_ and
 * setupRunning_ decide what an activation or a date change may do.
 */
#include "bill_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

#include "amount_box.h"
#include "bill_print_support.h"
#include "bill_save_dialog.h"
#include "ckgl_logic.h"
#include "djbz.h"
#include "globals.h"
#include "keyedcombo.h"
#include "line_picker_support.h"
#include "lookups.h"
#include "modal.h"
#include "money_display.h"
#include "numbering.h"
#include "prompt.h"
#include "report.h"
#include "rights.h"
#include "settings.h"
#include "user2.h"
#include "user2_logic.h"

namespace jxc {

using namespace bill_window;

namespace {

// Dates are written, compared and read back in this one form. billDateChanged compares strings, so
// a second format would make equal dates look different.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

}  // namespace

// A door counts as open only if the pointer is set and the function behind it is not empty. The
// function is looked at on each call, so a door filled in after construction is noticed.
bool BillWindow::Open(const std::function<void()>* door) {
    return door && *door;
}

// --- construction -----------------------------------------------------------------

BillWindow::BillWindow(BillWindowConfig config, QWidget* parent)
    : BaseWindow(parent), config_(std::move(config)) {
    setObjectName(config_.objectName);
    setWindowTitle(config_.caption);

    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("cxPageControl1"));
    billPage_ = new QWidget;
    billPage_->setObjectName(QStringLiteral("cxTabSheet1"));
    buildBillPage(billPage_);
    pages_->addTab(billPage_,
                   config_.pageCaption.isEmpty() ? config_.caption : config_.pageCaption);
    // The factory may be absent, and it may also return no widget. The pending tab is optional,
    // which is why later code tests pendingTab_ before using it.
    if (config_.doors.makePendingTab && *config_.doors.makePendingTab) {
        pendingTab_ = (*config_.doors.makePendingTab)(pages_);
        if (pendingTab_) pages_->addTab(pendingTab_, config_.pendingCaption);
    }

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(pages_);
    resize(1040, 660);

    wirePartnerAccount();
    config_.hosts.setHost(this);
    // The two registered functions capture a QPointer, which Qt sets to null when the window is
    // destroyed. A later call then gets no box, or does nothing, instead of reaching a dead
    // window.
    const QPointer<BillWindow> self(this);
    RegisterHandlerBox(config_.pickerTag,
                       [self]() -> QComboBox* { return self ? self->comUser_ : nullptr; });
    RegisterNoteBox(config_.pickerTag, [self](const QString& text) {
        if (self) self->tnote_->setText(text);
    });
    // The signal belongs to the whole application, so the connection is kept in a member for the
    // destructor to cut before the children go.
    focusConnection_ = connect(qApp, &QApplication::focusChanged, this,
                               [this](QWidget*, QWidget* now) { focusChanged(now); });
}

BillWindow::~BillWindow() {
    // Focus moves while the children are destroyed; this window no longer follows it.
    disconnect(focusConnection_);
    // Only this window's own registration is withdrawn. If another window has become the host in
    // the meantime, it stays registered.
    if (config_.hosts.host() == this) config_.hosts.setHost(nullptr);
}

// --- host -------------------------------------------------------------------------

QString BillWindow::billNo() const {
    return number_->text();
}

QString BillWindow::warehouseKey() const {
    return ComboKey(comCk_);
}

// Brings the window in line with the stored lines after a change: list, amount, settled box and
// commands. When the database fails, amount_ keeps its last value and the rest is still updated.
void BillWindow::linesChanged() {
    int goodsLines = 0;
    try {
        openLineList();
        amount_ = RoundMoney(config_.billAmount(billNo()));
        // The count is needed only without a currency sign, because showAmount then uses it to
        // tell an empty bill from one whose goods add up to zero.
        if (!currencySign_) goodsLines = config_.goodsLineCount(billNo());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    const QList<int> rows = grid_->visibleRows();
    // The last visible row becomes current. A caller that wants another line must locate it after
    // this call, as btnModiClick does.
    if (!rows.isEmpty()) grid_->setCurrentRow(rows.last());
    showAmount(amount_, goodsLines);
    // This overwrites a settled figure typed earlier. A caller with a figure of its own, such as
    // showPreparedBill, has to set it after linesChanged.
    settledEdit_->setValue(amount_);
    updateLineCommands();
    linesUpdated();
}

void BillWindow::showAmount(double amount, int goodsLines) {
    if (currencySign_) {
        amountLabel_->setText(MoneyDisplay(amount));
        currencySign_->show();
    } else {
        // With amount 0 and no goods lines the label stays empty, unless the configuration wants
        // zero shown. With amount 0 and two goods lines the zero is displayed.
        amountLabel_->setText(goodsLines > 0 || config_.zeroAmountShown ? MoneyDisplay(amount)
                                                                        : QString());
    }
}

void BillWindow::focusHandler() {
    comUser_->setFocus();
}

// Takes a snapshot of the controls without touching the database. Checks, posting headers and
// printing all work from such a snapshot, so it has to be taken while the bill is still on screen.
BillEntry BillWindow::entry() const {
    BillEntry e;
    e.billNo = billNo();
    e.partnerSn = partnerCode();
    e.partnerName = partnerEdit_->text().trimmed();
    e.ckSn = ComboKey(comCk_);
    e.ckName = comCk_->currentText();
    e.date = dateCg_->date().toString(kDateFormat);
    // "新增经办人....." is no handler.
    const QString user = ComboKey(comUser_);
    if (user != kExtraItemKey) {
        e.userSn = user;
        e.userName = comUser_->currentText();
    }
    e.note = tnote_->text();
    e.sn2 = tsn2_->text();
    e.account = comYhzh_->currentText();
    e.accountSn = ComboKey(comYhzh_);
    // This is the figure of the last recount, not a fresh one; btnSaveClick therefore recounts
    // before it takes the entry that is used for printing.
    e.amount = amount_;
    e.settled = RoundMoney(settledEdit_->value());
    return e;
}

// An empty result means the entry may be saved. Counting the goods lines can throw DbError, so the
// call belongs inside a try, as in btnSaveClick.
QString BillWindow::saveRefusal(const BillEntry& entry) const {
    return BillEntryRefusal(entry, config_.goodsLineCount(entry.billNo), config_.chooser.party);
}

// --- set-up -----------------------------------------------------------------------

void BillWindow::Activate() {
    FormActivate();
}

void BillWindow::FormActivate() {
    // The print dialog activates the window again: that showing starts no new bill.
    if (skipSetup_) {
        // The flag covers a single activation and is used up here; the one after it sets up a bill
        // as usual.
        skipSetup_ = false;
        return;
    }
    // A bill another window prepared is shown as it was prepared, under the window's own
    // captions (also on the window's first showing).
    if (keepShown_) {
        keepShown_ = false;
        showCaptions();
        updatePartnerAccountEntries();
        pages_->setCurrentIndex(0);
        try {
            openLineList();
        } catch (const DbError& e) {
            Prompt::Error(e.message(), this);
        }
        updateLineCommands();
        return;
    }
    updatePartnerAccountEntries();
    // While this is set, billDateChanged returns at once, so filling the date does not renumber
    // the bill. It is lowered only after the number, the lists and the doors have been dealt with.
    setupRunning_ = true;
    // An empty orderMode means the kind has no order variant. Without the first test an empty
    // billMode would equal it and switch order mode on.
    orderMode_ = !config_.orderMode.isEmpty() && billMode == config_.orderMode;
    showCaptions();
    if (pendingTab_) {
        bool showPending = true;
        try {
            // Order mode shows the tab without asking for rights. Otherwise approval has to be
            // switched on, and only then is the operator's right looked up.
            showPending =
                orderMode_ || (FlagOn(billApprovalOn) &&
                               HasRight(config_.pendingRightModule, config_.pendingRightPosition));
        } catch (const DbError& e) {
            // If the flag or the right cannot be read, the tab is shown for order mode alone.
            showPending = orderMode_;
            Prompt::Error(e.message(), this);
        }
        pages_->setTabVisible(pages_->indexOf(pendingTab_), showPending);
    }

    const bool sn2 = config_.paperNumber && FlagOn(originalBillNoOn);
    sn2Label_->setVisible(sn2);
    tsn2_->setVisible(sn2);
    setBarcodePanelVisible(config_.barcodeEntry);
    setWarehouseLocked(false);
    if (config_.setupClearsCallerParam) callerParam.clear();
    dialogResult.clear();
    settledEdit_->setValue(0);
    pages_->setCurrentIndex(0);
    closePartnerChooser();
    yhzhPanel_->hide();
    // A new bill starts without the previous bill's note and paper number.
    tnote_->clear();
    tsn2_->clear();
    amount_ = 0;
    amountLabel_->clear();
    if (currencySign_) currencySign_->hide();
    account_.panel->hide();

    // A line placed for this set-up (a quotation's) is kept under the number it was
    // placed under; the place is taken once.
    QString held;
    if (config_.hosts.heldBillNo) std::swap(held, *config_.hosts.heldBillNo);
    bool keepLines = config_.keepsLinesUnderNumber;
    try {
        setDefaultPartner();
        {
            // With signals blocked, listeners do not take this starting value for a date chosen by
            // the operator.
            const QSignalBlocker block(dateCg_);
            dateCg_->setDate(QDate::currentDate());
        }
        // billDate_ holds the date that belongs to the current number. billDateChanged compares
        // against it and puts it back in the box when renumbering fails.
        billDate_ = QDate::currentDate().toString(kDateFormat);
        const QString no =
            GetNextBillNo(config_.numberTable, config_.numberColumn, config_.numberPrefix);
        // The number has to be in the box before the list is opened, because openLineList reads it
        // through billNo.
        number_->setText(no);
        // If the held number is A7 and the new number is also A7, the lines stay. If the new
        // number is A8, they do not count as held, and what is stored under A8 is deleted unless
        // the configuration keeps lines.
        keepLines = keepLines || (!held.isEmpty() && held == no);
        if (!keepLines) {
            // Lines left under the number belong to no bill.
            config_.deleteLines(no);
            openLineList();
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // Lines held under the number (a quotation's line, or an earlier showing closed
    // without saving) come back with it.
    if (keepLines) linesChanged();
    // The lists have a try of their own, so they are filled even when numbering failed above. A
    // failure within this block skips the lists that follow it.
    try {
        FillKeyedComboWhereLast(comUser_, QStringLiteral("jxc_user"), QStringLiteral("u_name"),
                                QStringLiteral("u_sn"), QStringLiteral("id"),
                                HandlerWhereFor(config_.pickerTag), kNewHandlerItem);
        // The first employee; "新增经办人....." alone is not a handler.
        comUser_->setCurrentIndex(
            comUser_->count() > 0 && comUser_->itemData(0).toString() != kExtraItemKey ? 0 : -1);
        FillKeyedComboItems(comCk_, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                            QStringLiteral("ck_sn"), QStringLiteral("id"));
        SelectComboKeyOrFirst(comCk_, GetDefaultCkSn());
        FillKeyedComboItems(comYhzh_, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"),
                            QStringLiteral("yh_sn"), QStringLiteral("id"));
        comYhzh_->setCurrentIndex(comYhzh_->count() > 0 ? 0 : -1);
        reopenPartnerLists();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    updateDoors();
    // btnSaveClick ends in this set-up too, so the pending list is also searched again after each
    // successful save.
    if (PendingBillHost* pending = config_.hosts.pendingHost()) pending->runSearch();
    setupRunning_ = false;
    billStarted();
    focusEntry();
}

// A kind without a page caption uses the window caption for the tab as well. In order mode one
// caption serves both places.
void BillWindow::showCaptions() {
    const QString& page = config_.pageCaption.isEmpty() ? config_.caption : config_.pageCaption;
    setWindowTitle(orderMode_ ? config_.orderCaption : config_.caption);
    pages_->setTabText(0, orderMode_ ? config_.orderCaption : page);
}

// Fills the window with a bill that already has its number and lines. The set-up flag is held
// until the controls are filled, and only then are the lines read under the given number.
void BillWindow::showPreparedBill(const PreparedBill& bill) {
    setupRunning_ = true;
    closePartnerChooser();
    number_->setText(bill.billNo);
    // A fresh number is today's: the date shows today, whatever the window showed last.
    if (bill.freshNumber) {
        const QSignalBlocker block(dateCg_);
        dateCg_->setDate(QDate::currentDate());
    }
    billDate_ = dateCg_->date().toString(kDateFormat);
    showPartner(bill.partnerSn, bill.partnerName);
    try {
        if (bill.freshNumber)
            FillKeyedComboWhereLast(comUser_, QStringLiteral("jxc_user"), QStringLiteral("u_name"),
                                    QStringLiteral("u_sn"), QStringLiteral("id"),
                                    bill.handlerWhere.isEmpty()
                                        ? QStringLiteral("where u_name<>'' and u_name is not null")
                                        : bill.handlerWhere,
                                    kNewHandlerItem);
        // The window can be filled before its first set-up, when this list is still empty. A list
        // that already has items is left as it is.
        if (comCk_->count() == 0)
            FillKeyedComboItems(comCk_, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                                QStringLiteral("ck_sn"), QStringLiteral("id"));
        if (comYhzh_->count() == 0) {
            FillKeyedComboItems(comYhzh_, QStringLiteral("jxc_yhzh"), QStringLiteral("yh_name"),
                                QStringLiteral("yh_sn"), QStringLiteral("id"));
            comYhzh_->setCurrentIndex(comYhzh_->count() > 0 ? 0 : -1);
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // findData gives -1 for a key that is not in the list, which leaves the box without a
    // selection rather than on a wrong item.
    comCk_->setCurrentIndex(comCk_->findData(bill.ckSn));
    comUser_->setCurrentIndex(comUser_->findData(bill.userSn));
    tnote_->setText(bill.note);
    setWarehouseLocked(true);
    setupRunning_ = false;
    linesChanged();
    // Must follow linesChanged, which has just put the full amount into this box.
    settledEdit_->setValue(bill.settled);
    showPartnerAccount();
    // A hidden window is activated when it is shown, and that would start a new bill over this
    // one. A visible window does not need the flag, and setting it there would make a later
    // activation skip its set-up.
    keepShown_ = !isVisible();
}

void BillWindow::setWarehouseLocked(bool locked) {
    comCk_->setEnabled(!locked);
}

// Has an effect only for kinds that lock the partner while lines exist. A request to hide is
// granted only with lines present, and updateLineCommands shows the button again once the last
// line is gone.
void BillWindow::setPartnerButtonHidden(bool hidden) {
    if (!config_.locksPartnerWithLines) return;
    partnerButtonHidden_ = hidden && lineCount() > 0;
    partnerButton_->setVisible(!partnerButtonHidden_);
}

// Recounts the amount without reopening the list or moving the current row, unlike linesChanged.
// On a database error the old amount stays on screen.
void BillWindow::refreshAmount() {
    double amount = amount_;
    try {
        amount = RoundMoney(config_.billAmount(billNo()));
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    // Differences below 0.00005 count as none, so the inexact storage of decimals in a double does
    // not pass for a change.
    if (qAbs(amount - amount_) < 0.00005) return;
    // The settled box follows only while it still shows the old amount. When the amount goes from
    // 100 to 120, a box at 100 moves to 120 but a typed 80 stays. The test needs the old amount_,
    // so it comes before the assignment.
    if (qAbs(RoundMoney(settledEdit_->value()) - amount_) < 0.00005) settledEdit_->setValue(amount);
    amount_ = amount;
    showAmount(amount_, lineCount());
}

void BillWindow::keepPartner(const QString& partnerSn, const QString& partnerName,
                             const QString& ckSn) {
    showPartner(partnerSn, partnerName);
    comCk_->setCurrentIndex(comCk_->findData(ckSn));
    showPartnerAccount();
}

// Binds the current bill number as the query's parameter. Errors are left to the callers, which
// report them in their own try blocks.
void BillWindow::openLineList() {
    F_DataModule->OpenNamedQuery(config_.linesQuery, config_.linesSql(), {billNo()});
}

int BillWindow::lineCount() const {
    return grid_->rowCount();
}

// Returns 0 when no row is current, and also when the id cell holds no number. btnModiClick and
// btnDeleClick stop at 0.
qint64 BillWindow::currentLineId() const {
    const int row = grid_->currentRow();
    if (row < 0) return 0;
    return grid_->value(row, QStringLiteral("id")).toLongLong();
}

// Makes buttons and menu entries fit the number of lines. It reads the grid, so it has to run
// after the list was reopened.
void BillWindow::updateLineCommands() {
    const bool lines = lineCount() > 0;
    btnModi_->setVisible(lines);
    btnDele_->setVisible(lines);
    btnPrin_->setVisible(lines);
    popModi_->setEnabled(lines && Open(config_.doors.lineEdit));
    popDele_->setEnabled(lines);
    // This entry may be missing from the menu, hence the null test; the partner submenu below is
    // tested for the same reason.
    if (popPrint_) popPrint_->setEnabled(lines);
    popPrintBill_->setEnabled(lines);
    popPreview_->setEnabled(lines);
    if (popPartner_ && config_.lineMenuNeedsLines) popPartner_->menuAction()->setEnabled(lines);
    if (config_.locksPartnerWithLines) {
        partnerEdit_->setReadOnly(lines);
        partnerButton_->setEnabled(!lines);
        if (!lines) partnerButtonHidden_ = false;
        partnerButton_->setVisible(!partnerButtonHidden_);
    }
}

void BillWindow::updateDoors() {
    // A dialog whose door is not set does not exist in this build: its command is off.
    const BillDoors& d = config_.doors;
    btnAdd_->setEnabled(Open(d.picker));
    if (popAdd_) popAdd_->setEnabled(Open(d.picker));
    btnNew_->setEnabled(Open(d.quickGoods));
    btnModi_->setEnabled(Open(d.lineEdit));
    actImport_->setEnabled(Open(d.lineImport));
    account_.card->setEnabled(Open(d.partnerCard));
    if (popCard_) popCard_->setEnabled(Open(d.partnerCard));
    updateLineCommands();
}

bool BillWindow::pendingTabVisible() const {
    return pendingTab_ && pages_->isTabVisible(pages_->indexOf(pendingTab_));
}

// --- line commands ----------------------------------------------------------------

bool BillWindow::requireWarehouse() {
    bool any = false;
    try {
        any = AnyWarehouse();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        // The error has already been reported, so the request to add a warehouse is not shown on
        // top of it.
        return false;
    }
    if (!any) Prompt::Info(QStringLiteral("请添加仓库信息！"), this);
    return any;
}

void BillWindow::btnAddClick() {
    if (!Open(config_.doors.picker)) return;
    if (config_.addNeedsWarehouse && !requireWarehouse()) return;
    // Kinds that need a partner refuse an empty box here in their own words. For the others
    // resolvePartner is told below that an empty box means all partners.
    if (config_.addNeedsPartner) {
        if (partnerEdit_->text().trimmed().isEmpty()) {
            Prompt::Info(QStringLiteral("请选择") + config_.chooser.party + QStringLiteral("！"),
                         this);
            return;
        }
    }
    // The picker lists and prices goods for the partner the box names (a supplier's goods,
    // a customer's quotes): a typed name is resolved before anything is handed over.
    if (!resolvePartner(config_.addNeedsPartner ? EmptyBox::Refused : EmptyBox::MeansAll)) return;
    // The mode is a global read by the opened window. Clearing it once openWindow returns keeps it
    // from reaching a window opened later for another purpose.
    lineEditMode = config_.pickMode;
    openWindow(*config_.doors.picker);
    lineEditMode.clear();
    linesChanged();
}

void BillWindow::btnNewClick() {
    if (!Open(config_.doors.quickGoods)) return;
    if (config_.addNeedsWarehouse && !requireWarehouse()) return;
    // The new goods item's line is priced for the partner.
    if (!resolvePartner(EmptyBox::MeansAll)) return;
    openMode = config_.quickMode;
    openWindow(*config_.doors.quickGoods);
    openMode.clear();
    linesChanged();
}

void BillWindow::btnModiClick() {
    if (!Open(config_.doors.lineEdit) || lineCount() == 0) return;
    // The id is taken before anything opens, because linesChanged makes the last row current. It
    // serves to find the edited line again at the end.
    const qint64 id = currentLineId();
    if (id == 0) return;
    // The line's price dialog shows the partner's quotes.
    if (!resolvePartner(EmptyBox::MeansAll)) return;
    // A kind without an edit mode leaves lineEditMode alone: it is neither set before the window
    // opens nor cleared after it.
    const bool setsMode = !config_.editMode.isEmpty();
    if (setsMode) lineEditMode = config_.editMode;
    // For this call the global carries the id of the line to be edited, not a bill number, and it
    // is emptied as soon as the window returns.
    currentBillNo = QString::number(id);
    openWindow(*config_.doors.lineEdit);
    currentBillNo.clear();
    if (setsMode) lineEditMode.clear();
    linesChanged();
    grid_->locate(QStringLiteral("id"), id);
}

void BillWindow::btnDeleClick() {
    if (lineCount() == 0) return;
    const qint64 id = currentLineId();
    if (id == 0) return;
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除当前选中的商品吗！"), this)) return;
    try {
        config_.deleteLine(id);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // Runs after a failed deletion as well, so the grid shows what is really stored.
    linesChanged();
}

void BillWindow::importLines() {
    if (!Open(config_.doors.lineImport)) return;
    openWindow(*config_.doors.lineImport);
    linesChanged();
}

bool BillWindow::exportLines(const QString& path) {
    return ExportGridLines(grid_, path, this);
}

void BillWindow::barcodeEntered() {
    const QString code = tSptm_->text().trimmed();
    if (code.isEmpty() || !config_.addBarcodeLine) return;
    // A kind may price the line for the partner in its entry dialog.
    if (!resolvePartner(EmptyBox::MeansAll)) return;
    // Stays 0 when the code yields no line, which is reported below. A found line returns its id
    // through the captured variable, as the result of openWindow is not used.
    qint64 id = 0;
    try {
        // A kind may ask for the line in its entry dialog.
        openWindow([&] { id = config_.addBarcodeLine(billNo(), code, *config_.priceMode); });
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    if (id == 0) {
        Prompt::Info(QStringLiteral("没有找到与该条码匹配的商品，请检查！"), this);
        // Selected, the code is corrected by typing or replaced by the next scan.
        tSptm_->selectAll();
        return;
    }
    // The next scan starts in an empty box.
    tSptm_->clear();
    linesChanged();
    if (openEditAfterBarcode() && Open(config_.doors.lineEdit)) {
        // btnModiClick works on the current row, and linesChanged has just selected the last one,
        // so the new line has to be located by its id first.
        grid_->locate(QStringLiteral("id"), id);
        btnModiClick();
    }
}

void BillWindow::addBarcodeToPrintList() {
    AddGoodsBarcodeToPrintList(grid_, this);
}

// isHidden asks about the panel's own setting, so the answer also holds while the window or its
// page is not on screen. isVisible would be false then.
bool BillWindow::barcodePanelVisible() const {
    return !barcodePanel_->isHidden();
}

void BillWindow::setBarcodePanelVisible(bool visible) {
    barcodePanel_->setVisible(visible);
    if (visible) {
        placeOverlays();
        barcodePanel_->raise();
        // Raising the barcode panel could cover an open partner chooser, so the chooser is raised
        // after it and stays on top.
        if (chooser_.panel->isVisible()) chooser_.panel->raise();
    }
    popBarcodePanel_->setText(visible ? QStringLiteral("隐藏条码输入面板(&Z)")
                                      : QStringLiteral("显示条码输入面板(&Z)"));
}

bool BillWindow::openEditAfterBarcode() const {
    return actOpenEdit_->isChecked();
}

// Refreshes the commands each time the menu is about to open. A window without the parking entries
// stops after the line commands.
void BillWindow::prepareLineMenu() {
    updateLineCommands();
    if (!popPark_) return;
    // Park while the operator has nothing parked, retrieve when he has.
    bool parked = false;
    try {
        parked = config_.parking.operatorHasParked(curAdminName);
    } catch (const DbError& e) {
        // If the parked state cannot be read it is taken as nothing parked: retrieving is off, and
        // parking depends on the lines alone.
        Prompt::Error(e.message(), this);
    }
    popPark_->setEnabled(!parked && lineCount() > 0);
    popRetrieve_->setEnabled(parked);
}

void BillWindow::showLineMenu(const QPoint& pos) {
    prepareLineMenu();
    lineMenu_->popup(grid_->view()->viewport()->mapToGlobal(pos));
}

// --- parking ----------------------------------------------------------------------

void BillWindow::parkLines() {
    if (!config_.parking.park) return;
    try {
        // Parking replaces what was parked before: Enter alone keeps it.
        if (config_.parking.anyParked() &&
            !Prompt::AskDestructive(
                QStringLiteral("暂存本单数据会清除上一次暂存的单据信息，确定要暂存本单据数据吗？"),
                this))
            return;
        config_.parking.park(billNo(), curAdminName);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // The list is read again even when parking failed, since only the database tells which lines
    // are now under the number.
    linesChanged();
}

void BillWindow::retrieveLines() {
    if (!config_.parking.retrieve) return;
    try {
        config_.parking.retrieve(billNo());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    linesChanged();
}

// --- save -------------------------------------------------------------------------

bool BillWindow::btnSaveClick() {
    if (!config_.saveModes.isEmpty()) {
        // A kind that lists its save modes does nothing under any other mode. The mode is looked
        // up again here because it is a global that may have changed since the activation.
        if (!config_.saveModes.contains(billMode)) return false;
        orderMode_ = !config_.orderMode.isEmpty() && billMode == config_.orderMode;
    }
    try {
        const QString refusal = saveRefusal(entry());
        if (!refusal.isEmpty()) {
            Prompt::Info(refusal, this);
            return false;
        }
        // The settled box as typed, by the rule for numbers: what it shows is what posts.
        double typed = 0;
        // Only the reason for a refusal matters here. The value itself is read from the box again,
        // for the save question and by entry.
        if (const QString why =
                settledEdit_->readAmount(AmountBoxField(config_.settledCaption), &typed);
            !why.isEmpty()) {
            Prompt::Info(why, this);
            settledEdit_->setFocus();
            return false;
        }
        if (!resolvePartner()) return false;
        // This check comes after the partner has been resolved, so it can rely on the partner the
        // bill will be posted for.
        if (const QString why = postRefusal(); !why.isEmpty()) {
            Prompt::Info(why, this);
            return false;
        }
        // The amount is what the lines hold now.
        amount_ = RoundMoney(config_.billAmount(billNo()));
        amountLabel_->setText(MoneyDisplay(amount_));
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return false;
    }

    // Three ways lead to a posting. An order is saved unapproved after one question, a kind with a
    // save question is saved approved, and for the rest the save dialog decides.
    bool approved = false;
    if (orderMode_) {
        if (!Prompt::Ask(config_.orderQuestion, this)) return false;
    } else if (!config_.saveQuestion.isEmpty()) {
        openWindow([&] { askSettlement(amount_, RoundMoney(settledEdit_->value())); });
        if (!Prompt::Ask(config_.saveQuestion, this)) return false;
        approved = true;
    } else {
        // Starting at 2 makes a dialog that sets nothing count as a cancel. Answer 1 saves
        // approved, 0 saves without approval, and any other value leaves the bill on screen.
        int choice = 2;
        openWindow([&] {
            choice = config_.saveDialog()->ask(amount_, RoundMoney(settledEdit_->value()));
        });
        if (choice == 1)
            approved = true;
        else if (choice != 0)
            return false;
    }

    // The posting is one transaction: on failure nothing is written and the bill stays
    // on screen to be saved again.
    const BillEntry saved = entry();
    try {
        if (approved)
            saveCheckedValue();
        else
            saveNoCheckedValue();
    } catch (const DbError& e) {
        Prompt::Error(QStringLiteral("单据保存失败，没有写入任何数据：\n") + e.message(), this);
        return false;
    }
    // Printing uses the entry taken before the posting and comes before FormActivate, which
    // empties the controls and moves on to a new number.
    if (FlagOn(autoPrintOn)) printAfterSave(saved, approved);
    FormActivate();
    return true;
}

// --- printing ---------------------------------------------------------------------

Report BillWindow::setPrinPara(const QString& linesSql) const {
    return config_.report(PostingHeader(entry()), linesSql);
}

void BillWindow::printBill(const BillHeader& bill, const QString& linesSql, int copies) {
    // The print dialog activates the window again; that is no new bill.
    PrintBillReport([&] { return config_.report(bill, linesSql); }, copies, this, &skipSetup_);
}

void BillWindow::printAfterSave(const BillEntry& saved, bool approved) {
    // An empty or unreadable setting converts to 0 and still prints one copy; "3" prints three and
    // "-2" prints one.
    const int copies = qMax(1, autoPrintCopies.trimmed().toInt());
    if (approved) {
        printBill(PostingHeader(saved), config_.printLinesSql(), copies);
        return;
    }
    // The lines of a pending bill now stand in its pending copy.
    if (!config_.pendingKind) return;
    std::optional<PendingBillHeader> pending;
    try {
        pending = ReadPendingBillHeader(*config_.pendingKind, saved.billNo, false);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    // The header is read back from the pending bill instead of being built from the controls. If
    // none is found under the number, nothing is printed.
    if (pending) printBill(PendingPrintHeader(*pending), config_.pendingPrintLinesSql(), copies);
}

void BillWindow::printDj(int copies) {
    if (lineCount() == 0) return;
    // The bill is printed for the partner the box names, as it would be saved for: a typed
    // name prints that partner's particulars, or is refused.
    if (!resolvePartner(EmptyBox::MeansAll)) return;
    printBill(PostingHeader(entry()), config_.printLinesSql(), copies);
}

void BillWindow::previewDj() {
    if (lineCount() == 0) return;
    if (!resolvePartner(EmptyBox::MeansAll)) return;
    // The report is handed over as a function, so it is built from the controls when the preview
    // asks for it.
    PreviewBillReport([this] { return setPrinPara(config_.printLinesSql()); }, this);
}

// --- bill date --------------------------------------------------------------------

void BillWindow::billDateChanged() {
    if (setupRunning_) return;
    const QString newDate = dateCg_->date().toString(kDateFormat);
    // Choosing the date the bill already has must not use up another number, so an unchanged date
    // ends here.
    if (newDate.isEmpty() || newDate == billDate_) return;
    const QString oldNo = billNo();
    try {
        // The box and billDate_ change only after renumber has returned. If it throws, both still
        // hold the old values, from which the date can be put back.
        const QString newNo = config_.renumber(oldNo, newDate);
        number_->setText(newNo);
        billDate_ = newDate;
        openLineList();
    } catch (const DbError& e) {
        // Nothing moved: the bill keeps its date and number.
        {
            const QSignalBlocker block(dateCg_);
            dateCg_->setDate(QDate::fromString(billDate_, kDateFormat));
        }
        number_->setText(oldNo);
        Prompt::Error(config_.dateChangeFailed + e.message(), this);
    }
    updateLineCommands();
}

// --- window events ----------------------------------------------------------------

void BillWindow::keyPressEvent(QKeyEvent* event) {
    // Keys are offered in a fixed order: first to the open partner chooser, then to the page's own
    // keys, and last to the base window. Away from the bill page the first two are passed over.
    const bool onBillPage = pages_->currentWidget() == billPage_;
    if (HandleBillKey(
            event, partnerChooserOpen() && onBillPage, [this] { choosePartner(); },
            [this] { closePartnerChooser(); }))
        return;
    // A key that no control of the page took (the focus outside the page): the page's
    // keys work all the same.
    if (onBillPage && event->modifiers() == Qt::NoModifier && runPageKey(event->key())) {
        event->accept();
        return;
    }
    BaseWindow::keyPressEvent(event);
}

// Returning true means the key is used up. F2 and F9 count as used even when their button is
// disabled, while F8 is passed on if the kind wants the chooser open and it is closed.
bool BillWindow::runPageKey(int key) {
    switch (key) {
        case Qt::Key_F2:
            if (partnerChooserOpen())
                chooser_.key->setFocus();
            else if (btnAdd_->isEnabled())
                btnAddClick();
            return true;
        case Qt::Key_F8:
            if (config_.addPartnerKeyNeedsChooser && !partnerChooserOpen()) return false;
            addPartner();
            return true;
        case Qt::Key_F9:
            if (partnerChooserOpen())
                modifyPartner();
            else if (btnNew_->isEnabled())
                btnNewClick();
            return true;
        default:
            return false;
    }
}

// Input starts in the barcode box when that panel is switched on, otherwise in the grid.
void BillWindow::focusEntry() {
    if (!barcodePanel_->isHidden())
        tSptm_->setFocus();
    else
        grid_->view()->setFocus();
}

void BillWindow::reject() {
    int lines = 0;
    try {
        lines = config_.heldLineCount(billNo());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    if (lines > 0) {
        switch (Prompt::AskYesNoCancel(QStringLiteral("当前单据还未保存，是否保存？"), this)) {
            case PromptAnswer::Yes:
                // A refused or unconfirmed save keeps the window open with its bill.
                if (!btnSaveClick()) {
                    // Each path that keeps the window open sets closeAllowed to false before
                    // returning. It becomes true only when the lines are saved or deleted, or when
                    // none were counted.
                    closeAllowed = false;
                    return;
                }
                break;
            case PromptAnswer::No:
                try {
                    config_.deleteLines(billNo());
                } catch (const DbError& e) {
                    Prompt::Error(e.message(), this);
                    closeAllowed = false;
                    return;
                }
                break;
            default:
                closeAllowed = false;
                return;
        }
    }
    closeAllowed = true;
    // Parked lines are cleared when the window closes. A failure is reported but does not keep the
    // window open.
    if (config_.parking.clear) {
        try {
            config_.parking.clear();
        } catch (const DbError& e) {
            Prompt::Error(e.message(), this);
        }
    }
    BaseWindow::reject();
}

void BillWindow::done(int r) {
    // Accept and reject of a QDialog both end in done, so the chooser is closed and the queries
    // are released here for either way out.
    closePartnerChooser();
    ReleaseNamedQueries(config_.closedQueries, this);
    BaseWindow::done(r);
}

bool BillWindow::eventFilter(QObject* watched, QEvent* event) {
    // The chooser and the barcode panel are positioned by hand over the grid, so they have to be
    // placed again when the page is resized or shown. The event itself still goes on to the base
    // window.
    if (watched == billPage_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        placeOverlays();
    // Returning true stops an event that was used for dragging, so the handle does not process it
    // a second time.
    if (watched == barcodeHandle_ &&
        DragBarcodePanel(event, barcodePanel_, billPage_->rect(), &dragOffset_, &barcodeMoved_))
        return true;
    return BaseWindow::eventFilter(watched, event);
}

void BillWindow::placeOverlays() {
    PlaceOverlays(grid_->geometry(), chooser_.panel, barcodePanel_, barcodeMoved_);
}

void BillWindow::focusChanged(QWidget* now) {
    // The application reports focus changes of all its windows. A change to no widget, or to one
    // in another window, is ignored, so this window's panels react only to moves within it.
    if (!now || now->window() != this) return;
    FollowFocus({comUser_, btnUser_, tnote_, btnNote_, settledEdit_, yhzhPanel_}, now);
}

}  // namespace jxc
