/*
 * Runs the window common to the stock bills: an entry page for one unsaved bill and a query page
 * for others, with texts and names taken from a configuration and the rest left to hooks such as
 * saveRefusal, post and printBill. Activation resets the fields, draws a number and loads the
 * lines stored under it. Adding, changing or deleting goods writes to the database first, then
 * linesChanged reloads the grid. A new date moves the lines to another number. A save checks,
 * asks, posts and then starts the next bill; closing with lines left asks what to do with them.
 */
#include "stock_bill_window.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "bill_window_support.h"
#include "datagrid.h"
#include "globals.h"
#include "keyedcombo.h"
#include "modal.h"
#include "prompt.h"
#include "user2.h"
#include "user2_logic.h"

namespace jxc {

using namespace bill_window;

namespace {
// Used both to write the date as text and to read it back, and it is the form the numbering by
// date expects.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
}  // namespace

// Only stores the configuration. build() has to run before the other methods, because they use the
// widgets it creates.
StockBillWindow::StockBillWindow(StockBillWindowConfig config, QWidget* parent)
    : BaseWindow(parent), config_(std::move(config)) {}

StockBillWindow::~StockBillWindow() = default;

void StockBillWindow::build() {
    setObjectName(config_.objectName);
    setWindowTitle(config_.caption);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("cxPageControl1"));

    auto* entry = new QWidget;
    entry->setObjectName(QStringLiteral("cxTabSheet1"));
    title_ = new QLabel(config_.caption);
    title_->setObjectName(QStringLiteral("LabelTitle"));
    QFont f = title_->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.5);
    title_->setFont(f);
    title_->setAlignment(Qt::AlignCenter);

    auto* head = new QGridLayout;
    number_ = new QLabel;
    number_->setObjectName(QStringLiteral("gldjh"));
    head->addWidget(new QLabel(QStringLiteral("单号：")), 0, 0);
    head->addWidget(number_, 0, 1);
    dateCaption_ = new QLabel(config_.dateCaption);
    dateCg_ = billDateEdit("dateCg");
    head->addWidget(dateCaption_, 0, 2);
    head->addWidget(dateCg_, 0, 3);
    comUser_ = new QComboBox;
    comUser_->setObjectName(QStringLiteral("comUser"));
    btnUser_ = pickerButton("btnUser");
    btnUser_->hide();
    head->addWidget(new QLabel(QStringLiteral("经办人：")), 0, 4);
    head->addLayout(editWithButton(comUser_, btnUser_), 0, 5);
    addHeaderFields(head);
    tnote_ = keyEdit("tnote", 32);
    head->addWidget(new QLabel(QStringLiteral("备         注：")), 2, 0);
    head->addWidget(tnote_, 2, 1, 1, 5);

    grid_ = new DataGrid;
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    grid_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 160);
    grid_->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    grid_->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 90);
    grid_->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 60);
    grid_->addColumn(QStringLiteral("sl"), QStringLiteral("数量"), 70, ColumnKind::Quantity(2));
    if (config_.amountColumns) {
        grid_->addColumn(QStringLiteral("dj"), QStringLiteral("单价"), 70, ColumnKind::Money(2));
        grid_->addColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 90, ColumnKind::Money(2));
    }
    if (config_.lineNotes) grid_->addColumn(QStringLiteral("dnote"), QStringLiteral("备注"), 140);
    // Only a kind without amount columns can get the quantity total under the grid.
    if (!config_.amountColumns && config_.quantityFooter)
        grid_->setFooter(QStringLiteral("sl"), FooterItem::Sum());
    // The named query belongs to the data module and outlives the window, so rows from earlier use
    // are dropped before the grid takes it as its model.
    F_DataModule->NamedQuery(config_.linesQuery)->clear();
    grid_->setModel(F_DataModule->NamedQuery(config_.linesQuery));

    auto* commands = new QHBoxLayout;
    btnAdd_ = button(commands, "btnAdd", QStringLiteral("添加商品(F2)"));
    btnModi_ = button(commands, "btnModi", config_.modiText);
    btnDele_ = button(commands, "btnDele", config_.deleText);
    auto* printMenu = new QMenu(this);
    QAction* printBillAct = action(printMenu, "mnuPrint", QStringLiteral("打印单据(&W)"));
    QAction* previewAct = action(printMenu, "mnuPreview", QStringLiteral("预览单据(&X)"));
    btnPrin_ = menuButton(commands, "btnPrin", config_.printText, printMenu);
    commands->addStretch();
    QPushButton* save = button(commands, "btnSave", QStringLiteral("保存(F5)"));
    QPushButton* exit = button(commands, "btnExit", QStringLiteral("退出(Esc)"));
    setMainButton(save);

    lineMenu_ = new QMenu(this);
    QAction* popAdd = action(lineMenu_, "popAdd", QStringLiteral("增加商品(&W)"));
    popModi_ = action(lineMenu_, "popModi", QStringLiteral("修改商品(&X)"));
    popDele_ = action(lineMenu_, "popDele", QStringLiteral("删除商品(&Y)"));
    popPrint_ = lineMenu_->addMenu(QStringLiteral("打印单据(&Z)"));
    popPrint_->setObjectName(QStringLiteral("popPrint"));
    QAction* popPrintBill = action(popPrint_, "popPrintBill", QStringLiteral("打印单据(&Y)"));
    QAction* popPreview = action(popPrint_, "popPreview", QStringLiteral("预览单据(&Z)"));
    grid_->setContextMenu(lineMenu_);

    auto* entryLay = new QVBoxLayout(entry);
    entryLay->addWidget(title_);
    entryLay->addLayout(head);
    entryLay->addWidget(grid_, 1);
    entryLay->addLayout(commands);
    pages_->addTab(entry, config_.entryCaption);
    pages_->addTab(makeQueryPage(), config_.queryCaption);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(pages_);
    resize(900, 600);

    connect(btnAdd_, &QPushButton::clicked, this, &StockBillWindow::btnAddClick);
    connect(popAdd, &QAction::triggered, this, &StockBillWindow::btnAddClick);
    connect(btnModi_, &QPushButton::clicked, this, &StockBillWindow::btnModiClick);
    connect(popModi_, &QAction::triggered, this, &StockBillWindow::btnModiClick);
    connect(btnDele_, &QPushButton::clicked, this, &StockBillWindow::btnDeleClick);
    connect(popDele_, &QAction::triggered, this, &StockBillWindow::btnDeleClick);
    for (QAction* a : {printBillAct, popPrintBill})
        connect(a, &QAction::triggered, this, [this] { print(false); });
    for (QAction* a : {previewAct, popPreview})
        connect(a, &QAction::triggered, this, [this] { print(true); });
    connect(save, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &DataGrid::rowActivated, this, [this](int) { btnModiClick(); });
    connect(btnUser_, &QPushButton::clicked, this, &StockBillWindow::openHandlerPicker);
    connect(comUser_, &QComboBox::activated, this, [this](int index) {
        // "新增经办人....." empties the box and opens the picker.
        if (comUser_->itemData(index).toString() != kExtraItemKey) return;
        comUser_->setCurrentIndex(-1);
        openHandlerPicker();
    });
    // The signal also comes when code sets the date, so such code raises resetting_ first to keep
    // billDateChanged from drawing a number.
    connect(dateCg_, &QDateEdit::dateChanged, this, [this] { billDateChanged(); });
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1) queryPageEntered();
    });
    // The button counts as well as the box, since a click moves the focus to it and it would
    // otherwise vanish under the mouse.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        btnUser_->setVisible(now == comUser_ || now == btnUser_);
    });
    // The registered function can be called after this window is gone; the guarded pointer then
    // yields null instead of a dangling box.
    const QPointer<StockBillWindow> self(this);
    RegisterHandlerBox(config_.pickerTag,
                       [self]() -> QComboBox* { return self ? self->comUser_ : nullptr; });
}

QString StockBillWindow::billNo() const {
    return number_->text();
}

QString StockBillWindow::billDate() const {
    return dateCg_->date().toString(kDateFormat);
}

// The entry for adding a handler is no handler, so its key is turned into an empty one, the same
// as no choice.
QString StockBillWindow::handlerKey() const {
    const QString key = ComboKey(comUser_);
    return key == kExtraItemKey ? QString() : key;
}

QString StockBillWindow::note() const {
    return tnote_->text().trimmed();
}

// Counts the rows loaded into the grid, so it is right only after linesChanged has followed a
// write.
int StockBillWindow::lineCount() const {
    return grid_->rowCount();
}

void StockBillWindow::setTitleText(const QString& text) {
    title_->setText(text);
}

void StockBillWindow::setDateCaption(const QString& text) {
    dateCaption_->setText(text);
}

void StockBillWindow::Activate() {
    FormActivate();
}

// Starts a fresh bill, at each activation and again after a save.
void StockBillWindow::FormActivate() {
    // Held while the fields are refilled, so setting the date does not renumber; it is lowered
    // even after a DbError because the catch lies before it.
    resetting_ = true;
    // Noted first because callerTag is emptied below; "yyfx" asks for the query page instead of
    // the entry page.
    const bool query = callerTag == QLatin1String("yyfx");
    try {
        FillKeyedComboWhereLast(comUser_, QStringLiteral("jxc_user"), QStringLiteral("u_name"),
                                QStringLiteral("u_sn"), QStringLiteral("id"),
                                HandlerWhereFor(config_.pickerTag), kNewHandlerItem);
        // Picks the first real handler; an empty list, or one that starts with the entry for
        // adding a handler, leaves the box without a choice.
        comUser_->setCurrentIndex(
            comUser_->count() > 0 && comUser_->itemData(0).toString() != kExtraItemKey ? 0 : -1);
        resetFields();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    tnote_->clear();
    dateCg_->setDate(QDate::currentDate());
    resetting_ = false;
    restartNumber();
    callerTag.clear();
    pages_->setCurrentIndex(query ? 1 : 0);
    // currentChanged comes only when the page really changes, so this direct call serves the case
    // where the query page was already in front.
    if (query) queryPageEntered();
}

void StockBillWindow::restartNumber() {
    try {
        // The former value is put back rather than false, so the method can also be called while a
        // reset is under way.
        const bool wasResetting = std::exchange(resetting_, true);
        dateCg_->setDate(QDate::currentDate());
        resetting_ = wasResetting;
        number_->setText(NextStockBillNo(kind()));
        // numberDate_ is the date the shown number was drawn for. billDateChanged compares with it
        // and returns to it on failure, so the two must be set together.
        numberDate_ = billDate();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // Lines left under this number by an earlier visit come back with it.
    linesChanged();
}

void StockBillWindow::linesChanged() {
    try {
        // Reads the lines again from the database under the number shown; the grid is never edited
        // directly.
        F_DataModule->OpenNamedQuery(config_.linesQuery, StockBillLinesSql(kind()), {billNo()});
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // Runs after a failed load too, so the commands follow whatever rows the grid has.
    updateLineCommands();
}

void StockBillWindow::updateLineCommands() {
    // Buttons that need a line are hidden and their menu entries greyed, and the subclass hook
    // gets the same answer.
    const bool has = grid_->rowCount() > 0;
    for (QWidget* w : {static_cast<QWidget*>(btnModi_), static_cast<QWidget*>(btnDele_),
                       static_cast<QWidget*>(btnPrin_)})
        w->setVisible(has);
    popModi_->setEnabled(has);
    popDele_->setEnabled(has);
    popPrint_->setEnabled(has);
    lineStateChanged(has);
}

void StockBillWindow::billDateChanged() {
    if (resetting_) return;
    const QString date = billDate();
    // A return to the date the number was drawn for needs no new number.
    if (date == numberDate_) return;
    try {
        // The label changes only once the lines have moved; a DbError skips both assignments, so
        // number, date and lines still agree.
        number_->setText(RenumberStockBill(kind(), billNo(), date));
        numberDate_ = date;
    } catch (const DbError& e) {
        // The lines stay under the number shown: the date goes back to it.
        const bool wasResetting = std::exchange(resetting_, true);
        dateCg_->setDate(QDate::fromString(numberDate_, kDateFormat));
        resetting_ = wasResetting;
        Prompt::Error(e.message(), this);
    }
    linesChanged();
}

qint64 StockBillWindow::currentLineId() const {
    // With no row selected the first one is taken, so changing or deleting then acts on the top
    // line. A result of 0 means an empty grid, and callers stop on it.
    const int row = grid_->currentRow() >= 0 ? grid_->currentRow() : 0;
    if (grid_->rowCount() == 0) return 0;
    return grid_->value(row, QStringLiteral("id")).toLongLong();
}

void StockBillWindow::btnAddClick() {
    const QString refusal = addRefusal();
    if (!refusal.isEmpty()) {
        Prompt::Info(refusal, this);
        return;
    }
    // The picker's outcome is not asked for; the reload shows whatever lines now stand under the
    // number.
    openPicker();
    linesChanged();
    if (lineCount() > 0) comUser_->setFocus();
}

void StockBillWindow::btnModiClick() {
    const qint64 id = currentLineId();
    if (id == 0) return;
    editLine(id);
    linesChanged();
}

void StockBillWindow::btnDeleClick() {
    const qint64 id = currentLineId();
    if (id == 0) return;
    if (!Prompt::Ask(QStringLiteral("您确定要删除当前选中的商品吗！"), this)) return;
    try {
        DeleteStockBillLine(kind(), id);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // Reloads after a failed delete as well, so the grid shows what is really stored.
    linesChanged();
}

void StockBillWindow::openHandlerPicker() {
    // Created at the first use, without a parent, and kept for later calls.
    if (!F_User2) F_User2 = new TF_User2();
    // The tag has to be set before the picker opens and is the one this window's handler box was
    // registered under in build(). It is emptied afterwards so the next activation does not see
    // it.
    callerTag = config_.pickerTag;
    ShowModal(F_User2);
    callerTag.clear();
}

// Returns true only after the bill was posted; done() relies on this to decide whether the window
// may close.
bool StockBillWindow::btnSaveClick() {
    QString refusal;
    try {
        refusal = saveRefusal();
    } catch (const DbError& e) {
        // A database error during the checks is treated as a refusal, so nothing is posted on
        // checks that did not finish.
        refusal = e.message();
    }
    if (!refusal.isEmpty()) {
        Prompt::Info(refusal, this);
        return false;
    }
    if (!confirmSave()) return false;
    try {
        post();
    } catch (const DbError& e) {
        // Nothing was written: the bill stays on screen with its number and lines.
        Prompt::Error(e.message(), this);
        linesChanged();
        return false;
    }
    // saved() must come before FormActivate, which clears the fields and draws the next number;
    // until then the window still shows the bill just posted.
    saved();
    FormActivate();
    return true;
}

void StockBillWindow::print(bool preview) {
    if (lineCount() == 0) return;
    printBill(preview);
}

bool StockBillWindow::exportLines(const QString& path) {
    return ExportGridLines(grid_, path, this);
}

void StockBillWindow::done(int r) {
    // Rows in the grid mean an unsaved bill, as a successful save has already moved on to a new
    // number.
    if (lineCount() > 0) {
        switch (Prompt::AskYesNoCancel(QStringLiteral("当前单据还未保存，是否保存？"), this)) {
            case PromptAnswer::Yes:
                // Closes only when the bill was saved; a refused save keeps it on screen.
                if (!btnSaveClick()) return;
                break;
            case PromptAnswer::No:
                try {
                    // Lines left behind would come back under the same number at a later visit, so
                    // they are deleted. If that fails the window stays open.
                    DeleteStockBillLines(kind(), billNo());
                } catch (const DbError& e) {
                    Prompt::Error(e.message(), this);
                    return;
                }
                break;
            // Cancelling leaves the window and the lines as they are.
            default:
                return;
        }
    }
    // Reached only when the window really closes; the shared query must not keep this bill's rows.
    F_DataModule->NamedQuery(config_.linesQuery)->clear();
    BaseWindow::done(r);
}

void StockBillWindow::keyPressEvent(QKeyEvent* event) {
    // F2 adds goods only on the entry page and without Ctrl, Shift or Alt; any other key goes on
    // to the base window.
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F2 &&
        pages_->currentIndex() == 0) {
        btnAddClick();
        return;
    }
    BaseWindow::keyPressEvent(event);
}

}  // namespace jxc
