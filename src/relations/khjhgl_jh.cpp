/*
 * Runs the lending bill: choosing the customer, warehouse, date and handler, editing the goods
 * lines, printing and saving. Lines live in the database under billNo_ while the bill is still
 * being edited, and the grid shows whatever the named query Q_Jhadd last read for that number. So
 * a step that changes lines or the number must be followed by reloadLines. Saving starts the next
 * bill in the same window, and closing with lines left asks whether to save or delete them.
 */
#include "khjhgl_jh.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "cgth_ghs.h"
#include "datagrid.h"
#include "globals.h"
#include "keyedcombo.h"
#include "khjhgl_jh_add.h"
#include "khjhgl_jh_logic.h"
#include "line_picker_support.h"
#include "lookups.h"
#include "modal.h"
#include "partner_kind.h"
#include "prompt.h"
#include "relations_clock_logic.h"
#include "taken_box_choice.h"
#include "tips.h"

namespace jxc {

using namespace bill_window;

TF_Khjhgl_Jh* F_Khjhgl_Jh = nullptr;

namespace {
// The same format writes numberDate_ and reads it back when a date change is undone, so both
// directions must keep sharing it.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kStockHandlers =
    QStringLiteral("where u_kc<>0 and u_name<>'' and u_name is not null");
}  // namespace

TF_Khjhgl_Jh::TF_Khjhgl_Jh(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Khjhgl_Jh"));
    setWindowTitle(QStringLiteral("新增借货"));
    resize(860, 560);

    QHBoxLayout* top = HeadingRow(QStringLiteral("客户借货"), &number_);

    auto* head = new QGridLayout;
    tkh_ = keyEdit("tkh", 32);
    tkh_->setPlaceholderText(QStringLiteral("输入编号,名称,拼音简码,联系电话,联系地址进行查询"));
    QPushButton* btnKh = pickerButton("btnKh");
    head->addWidget(new QLabel(QStringLiteral("客户名称：")), 0, 0);
    head->addLayout(editWithButton(tkh_, btnKh), 0, 1);
    comCk_ = new QComboBox;
    comCk_->setObjectName(QStringLiteral("comCk"));
    head->addWidget(new QLabel(QStringLiteral("出货仓库：")), 0, 2);
    head->addWidget(comCk_, 0, 3);
    dateJh_ = billDateEdit("dateJh");
    head->addWidget(new QLabel(QStringLiteral("借货日期：")), 0, 4);
    head->addWidget(dateJh_, 0, 5);

    AccountStripSetup setup{
        "pnlZm",
        QStringLiteral("客户账目"),
        {"lyfje", "lsfje", "lwfje"},
        {QStringLiteral("应收金额："), QStringLiteral("实收金额："), QStringLiteral("未收金额：")},
        "popKhxx",
        QStringLiteral("客户详细信息(&V)"),
        {},
        "btnInfo"};
    // The strip has to be built first, because the three further actions are added to the menu it
    // creates; its own first entry comes back as strip_.card.
    strip_ = BuildAccountStrip(this, setup);
    QMenu* info = strip_.info->menu();
    QAction* popWlzw = action(info, "popKhwl", QStringLiteral("客户往来帐务(&W)"));
    QAction* popXs = action(info, "popXscx", QStringLiteral("消费信息查询(&X)"));
    QAction* popTh = action(info, "popThcx", QStringLiteral("退货信息查询(&Y)"));

    grid_ = new DataGrid;
    grid_->setObjectName(QStringLiteral("gridJh"));
    grid_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 180);
    grid_->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 60);
    grid_->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 100);
    grid_->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 60);
    grid_->addColumn(QStringLiteral("jh_sl"), QStringLiteral("数量"), 80, ColumnKind::Quantity(0));
    grid_->setFooter(QStringLiteral("jh_sl"), FooterItem::Sum());
    grid_->setFooter(QStringLiteral("g_name"), FooterItem::Count(QStringLiteral("商品种类：")));
    // The grid is tied to the query by name, so reopening Q_Jhadd in reloadLines is what refreshes
    // it.
    grid_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Jhadd")));

    comUser_ = new QComboBox;
    comUser_->setObjectName(QStringLiteral("comUser"));
    tnote_ = new QLineEdit;
    tnote_->setObjectName(QStringLiteral("tnote"));
    tnote_->setMaxLength(32);
    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(QStringLiteral("经办人：")));
    foot->addWidget(comUser_);
    foot->addWidget(new QLabel(QStringLiteral("备         注：")));
    foot->addWidget(tnote_, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* btnAdd = button(buttons, "btnAdd", QStringLiteral("添加商品(F2)"));
    btnModi_ = button(buttons, "btnModi", QStringLiteral("修改"));
    btnDele_ = button(buttons, "btnDele", QStringLiteral("删除"));
    auto* printMenu = new QMenu(this);
    QAction* prn = action(printMenu, "popPrint", QStringLiteral("打印单据(&W)"));
    QAction* pre = action(printMenu, "popPreview", QStringLiteral("预览单据(&X)"));
    btnPrin_ = menuButton(buttons, "btnPrin", QStringLiteral("打印"), printMenu);
    buttons->addStretch();
    QPushButton* btnSave = button(buttons, "btnSave", QStringLiteral("保存(F5)"));
    QPushButton* btnExit = button(buttons, "btnExit", QStringLiteral("退出(Esc)"));
    setMainButton(btnSave);

    lineMenu_ = new QMenu(this);
    QAction* popAdd = action(lineMenu_, "popAdd", QStringLiteral("增加商品(&T)"));
    QAction* popModi = action(lineMenu_, "popModi", QStringLiteral("修改商品(&U)"));
    QAction* popDele = action(lineMenu_, "popDele", QStringLiteral("删除商品(&V)"));
    QMenu* popPrint = lineMenu_->addMenu(QStringLiteral("打印单据(&W)"));
    popPrint->setObjectName(QStringLiteral("popPrintMenu"));
    QAction* popPrn = action(popPrint, "popPrn", QStringLiteral("打印单据(&X)"));
    QAction* popPre = action(popPrint, "popPre", QStringLiteral("预览单据(&Z)"));
    QMenu* popKh = lineMenu_->addMenu(QStringLiteral("客户信息(&Y)"));
    popKh->setObjectName(QStringLiteral("popKhMenu"));
    QAction* popCard = action(popKh, "popCard", QStringLiteral("客户详细信息(&Y)"));
    QAction* popAcc = action(popKh, "popAcc", QStringLiteral("客户往来账务(&Z)"));
    grid_->setContextMenu(lineMenu_);
    // The actions are captured by copy because these local pointers are gone once the constructor
    // returns. Adding goods stays enabled on an empty bill, since it is the way to get a first
    // line.
    connect(lineMenu_, &QMenu::aboutToShow, this, [=, this] {
        const bool any = lineCount() > 0;
        for (QAction* a : {popModi, popDele}) a->setEnabled(any);
        popPrint->setEnabled(any);
        popKh->setEnabled(any);
    });

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(head);
    lay->addWidget(strip_.panel);
    lay->addWidget(grid_, 1);
    lay->addLayout(foot);
    lay->addLayout(buttons);
    // A choice from the panel goes through chooseCustomer and not straight into the box, so that
    // the account strip follows it.
    customers_.build(this, "pnlKh", [this](const QString& code, const QString& name) {
        chooseCustomer(code, name);
    });

    customer_.attach(tkh_);
    connect(tkh_, &QLineEdit::textEdited, this, [this](const QString& t) {
        // The account strip shows the customer taken, and only while the box names it.
        if (!customer_.isTaken()) strip_.panel->hide();
        customers_.showFiltered(t, tkh_);
    });
    connect(btnKh, &QPushButton::clicked, this,
            [this] { customers_.showFiltered(QString(), tkh_); });
    connect(dateJh_, &QDateEdit::dateChanged, this, [this] { billDateChanged(); });
    for (QPushButton* b : {btnAdd})
        connect(b, &QPushButton::clicked, this, &TF_Khjhgl_Jh::btnAddClick);
    connect(popAdd, &QAction::triggered, this, &TF_Khjhgl_Jh::btnAddClick);
    connect(btnModi_, &QPushButton::clicked, this, &TF_Khjhgl_Jh::btnModiClick);
    connect(popModi, &QAction::triggered, this, &TF_Khjhgl_Jh::btnModiClick);
    connect(grid_, &DataGrid::rowActivated, this, [this](int) { btnModiClick(); });
    connect(btnDele_, &QPushButton::clicked, this, &TF_Khjhgl_Jh::btnDeleClick);
    connect(popDele, &QAction::triggered, this, &TF_Khjhgl_Jh::btnDeleClick);
    for (QAction* a : {prn, popPrn})
        connect(a, &QAction::triggered, this, [this] { print(false); });
    for (QAction* a : {pre, popPre}) connect(a, &QAction::triggered, this, [this] { print(true); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    for (QAction* a : {strip_.card, popCard})
        connect(a, &QAction::triggered, this,
                [this] { openDetail(QStringLiteral("TF_Cgth_Ghs"), {}); });
    for (QAction* a : {popWlzw, popAcc})
        connect(a, &QAction::triggered, this,
                [this] { openDetail(QStringLiteral("TF_WlzwKh"), QStringLiteral("spxs1")); });
    connect(popXs, &QAction::triggered, this,
            [this] { openDetail(QStringLiteral("TF_Xsdjcx"), QStringLiteral("spxs")); });
    connect(popTh, &QAction::triggered, this,
            [this] { openDetail(QStringLiteral("TF_Xsth"), QStringLiteral("spxs")); });
}

// Counts the rows of the grid, not of the table, so the answer is as fresh as the last
// reloadLines. The buttons, printing and the question on closing all rely on it.
int TF_Khjhgl_Jh::lineCount() const {
    return grid_->rowCount();
}

QString TF_Khjhgl_Jh::warehouseKey() const {
    return SelectedKey(comCk_);
}

// savedCustomer_ is cleared here and not in startBill, because btnSaveClick sets it and then calls
// startBill. It therefore lasts from a save until the window is next opened or another save
// replaces it.
void TF_Khjhgl_Jh::Activate() {
    savedCustomer_.clear();
    startBill();
}

// Puts the window into the state of a new bill, both on opening and after each save. The default
// customer is taken directly, without chooseCustomer, so no balance is loaded and the strip stays
// hidden.
void TF_Khjhgl_Jh::startBill() {
    // While this is set, the setDate below does not make billDateChanged renumber a bill that is
    // only just being set up.
    resetting_ = true;
    customers_.hide();
    strip_.panel->hide();
    customer_.take(GetDefaultKhSn(), GetDefaultKhName());
    tnote_->clear();
    try {
        dateJh_->setDate(RelationsToday());
        // The number about to be drawn belongs to this date; billDateChanged compares against it
        // to tell a real change.
        numberDate_ = dateJh_->date().toString(kDateFormat);
        billNo_ = NextLendBillNo();
        FillHandlerBox(comUser_, kStockHandlers);
        FillKeyedComboItems(comCk_, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                            QStringLiteral("ck_sn"), QStringLiteral("id"));
        SelectComboKeyOrFirst(comCk_, GetDefaultCkSn());
        customers_.reload();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    number_->setText(billNo_);
    resetting_ = false;
    // The lines are read last, as the query needs the new billNo_.
    reloadLines();
}

// Reads the current bill's lines again and selects the first. The edit, delete and print buttons
// are then shown or hidden by the count, which also happens after a failed read.
void TF_Khjhgl_Jh::reloadLines() {
    try {
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_Jhadd"), LendBillLinesSql(), {billNo_});
        SelectFirstRow(grid_);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    const bool any = lineCount() > 0;
    btnModi_->setVisible(any);
    btnDele_->setVisible(any);
    btnPrin_->setVisible(any);
}

// Takes the customer into the box and shows the account strip with that customer's balance. For
// the default customer no balance is read and the strip is hidden.
void TF_Khjhgl_Jh::chooseCustomer(const QString& code, const QString& name) {
    customer_.take(code, name);
    if (code != GetDefaultKhSn()) {
        const PartnerBalance b = LoadKhBalance(code);
        KeepPartnerTotals(b);
        strip_.showBalance(b);
    } else {
        strip_.panel->hide();
    }
}

void TF_Khjhgl_Jh::openDetail(const QString& className, const QString& tag) {
    // Handed to the window about to open: the customer the box names (taken, or the one
    // customer of exactly the typed name). The card needs one, by the box rule; the other
    // windows search by the box's text and get none when it names none. The bill's customer
    // stays its own.
    QString customer;
    try {
        if (className == QLatin1String("TF_Cgth_Ghs")) {
            if (!ResolveTakenBox(customer_, PartnerKind::Customer().lookup(), EmptyBox::Refused,
                                 this, &customer, kLendCustomerRefusals))
                return;
        } else {
            customer = ResolveLendCustomer(customer_.text(), customer_.key());
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    currentCustomerCode = customer;
    // The card and the other windows get their context through shared variables. Each is set just
    // before the window opens and cleared straight after, so that a window opened later does not
    // pick up a stale value.
    if (className == QLatin1String("TF_Cgth_Ghs")) {
        presetText = QStringLiteral("kh");
        ShowModal(EnsureCgthGhs());
        presetText.clear();
    } else {
        callerTag = tag;
        callerParam = tkh_->text().trimmed();
        // windowDoor may be unset; then nothing opens and the caller values are simply cleared
        // again.
        if (windowDoor) windowDoor(className);
        callerTag.clear();
        callerParam.clear();
    }
    // The window just closed may have changed customer records, so the panel's list is read again.
    try {
        customers_.reload();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

// Moves the bill to a number that fits the new date. Changes made by the window itself are ignored
// through resetting_, and a date equal to numberDate_ needs no new number.
void TF_Khjhgl_Jh::billDateChanged() {
    if (resetting_) return;
    const QString date = dateJh_->date().toString(kDateFormat);
    if (date == numberDate_) return;
    try {
        billNo_ = RenumberLendBill(billNo_, date);
        // This is set only after RenumberLendBill has succeeded, so on failure it still holds the
        // date the catch block puts back.
        numberDate_ = date;
        number_->setText(billNo_);
    } catch (const DbError&) {
        // The bill keeps its number and date.
        resetting_ = true;
        dateJh_->setDate(QDate::fromString(numberDate_, kDateFormat));
        resetting_ = false;
    }
    // The query takes the bill number as its parameter, so after a renumbering the lines must be
    // read under the new one.
    reloadLines();
}

void TF_Khjhgl_Jh::btnAddClick() {
    if (comCk_->count() == 0) {
        Prompt::Info(QStringLiteral("请添加仓库信息！"), this);
        return;
    }
    // The dialog is created once and kept. Its callbacks ask this window for the number and
    // warehouse when called, so after a save, a date change or another choice of warehouse it
    // works with the current values and not those of its creation.
    if (!F_Khjhgl_Jh_Add)
        F_Khjhgl_Jh_Add = new TF_Khjhgl_Jh_Add([] { return F_Khjhgl_Jh->billNo(); },
                                               [] { return F_Khjhgl_Jh->warehouseKey(); },
                                               [] { F_Khjhgl_Jh->reloadLines(); });
    ShowModal(F_Khjhgl_Jh_Add);
    reloadLines();
    if (lineCount() > 0) comUser_->setFocus();
}

// Changes the quantity of the selected line, or of the first when none is selected; an empty grid
// gives a negative row and nothing happens.
void TF_Khjhgl_Jh::btnModiClick() {
    const int row = CurrentOrFirstRow(grid_);
    if (row < 0) return;
    // The id is read before the dialog opens, because reloadLines later rebuilds the rows and a
    // row index would no longer be reliable.
    const qint64 id = grid_->value(row, QStringLiteral("id")).toLongLong();
    const QString goods = ValueText(grid_->value(row, QStringLiteral("g_sn")));
    openMode = QStringLiteral("jh_modi");
    currentGoodsCode = goods;
    TF_Khjhgl_Jh_Modi* d = LendLineDialog();
    d->present(goods, GetStockQty(warehouseKey(), goods),
               grid_->value(row, QStringLiteral("jh_sl")).toDouble(), QString());
    const bool accepted = ShowModal(d) == QDialog::Accepted;
    // Cleared before the result is looked at, so the mode does not linger after a cancelled dialog
    // either.
    openMode.clear();
    if (!accepted) return;
    try {
        SetLendLineQty(id, d->quantity());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    reloadLines();
    // reloadLines has selected the first row, so the edited line is sought again by its id.
    grid_->locate(QStringLiteral("id"), id);
}

// Deletes the stored line at once, after a confirmation, without waiting for the bill to be saved.
void TF_Khjhgl_Jh::btnDeleClick() {
    const int row = CurrentOrFirstRow(grid_);
    if (row < 0) return;
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除当前选中的商品吗！"), this)) return;
    try {
        DeleteLendLine(grid_->value(row, QStringLiteral("id")).toLongLong());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    reloadLines();
}

// Returns true only when the bill was saved, which done relies on to decide whether the window may
// close. A refusal, a declined question or a database error returns false and leaves the bill as
// the user's current one.
bool TF_Khjhgl_Jh::btnSaveClick() {
    LendBill b;
    b.billNo = billNo_;
    b.customerText = tkh_->text();
    b.khSn = customer_.key();
    b.ckSn = warehouseKey();
    b.userSn = SelectedKey(comUser_);
    b.date = dateJh_->date().toString(kDateFormat);
    b.note = tnote_->text();
    try {
        // The customer by the box rule, after the refusals that come before it: a refused
        // box holds no customer, a typed exact name stands taken.
        if (const QString why = LendBillPlaceRefusal(b); !why.isEmpty()) {
            Prompt::Info(why, this);
            return false;
        }
        if (!ResolveTakenBox(customer_, PartnerKind::Customer().lookup(), EmptyBox::Refused, this,
                             &b.khSn, kLendCustomerRefusals))
            return false;
        // Resolving the customer can change what the box shows, so the text is read again to match
        // b.khSn.
        b.customerText = tkh_->text();
        if (const QString why = LendBillRefusal(b); !why.isEmpty()) {
            Prompt::Info(why, this);
            return false;
        }
        // The question comes after the checks, so the user is asked to confirm only a bill that
        // has passed them.
        if (!Prompt::Ask(QStringLiteral("数据保存后不能再修改，是否确认保存！"), this))
            return false;
        savedCustomer_ = SaveLendBill(b);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return false;
    }
    ShowTip(QStringLiteral("信息保存成功！"));
    startBill();
    return true;
}

// Prints or previews the current lines without saving the bill. A customer must be resolved first,
// since the contact details are looked up by customer code, while the heading takes the name from
// the box.
void TF_Khjhgl_Jh::print(bool preview) {
    if (lineCount() == 0) return;
    QString customer;
    try {
        if (!ResolveTakenBox(customer_, PartnerKind::Customer().lookup(), EmptyBox::Refused, this,
                             &customer, kLendCustomerRefusals))
            return;
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    QList<std::pair<QString, QString>> v;
    QStringList kh;
    try {
        kh = LendCustomerContact(customer);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    // The contact list is read by position, so LendCustomerContact must return at least three
    // entries in this order: contact, telephone, address.
    v = {{QStringLiteral("khName"), tkh_->text().trimmed()},
         {QStringLiteral("khLxr"), kh[0]},
         {QStringLiteral("khTele"), kh[1]},
         {QStringLiteral("khAddress"), kh[2]},
         {QStringLiteral("ckName"), comCk_->currentText()},
         {QStringLiteral("jhDate"), dateJh_->date().toString(kDateFormat)},
         {QStringLiteral("Note"), tnote_->text()},
         {QStringLiteral("uName"), comUser_->currentText()}};
    ShowLendBillReport(billNo_, v, preview, this);
}

// QDialog sends accept and reject through here, so the exit button and Esc meet the same question.
// Returning without calling BaseWindow::done keeps the window open, which is what cancelling, a
// failed save and a failed delete do.
void TF_Khjhgl_Jh::done(int r) {
    if (!saving_ && lineCount() > 0) {
        switch (Prompt::AskYesNoCancel(QStringLiteral("当前单据还未保存，是否保存？"), this)) {
            case PromptAnswer::Yes:
                // While this is set, a further call of done during the save does not ask the
                // question a second time. It is reset before the result is checked, so a refused
                // save leaves the question in place for the next attempt to close.
                saving_ = true;
                {
                    const bool saved = btnSaveClick();
                    saving_ = false;
                    if (!saved) return;
                }
                break;
            case PromptAnswer::No:
                try {
                    // The lines are already stored under the bill number, so giving up the bill
                    // means deleting them; closing alone would leave them in the table.
                    DeleteLendBillLines(billNo_);
                } catch (const DbError& e) {
                    Prompt::Error(e.message(), this);
                    return;
                }
                reloadLines();
                break;
            default:
                return;
        }
    }
    customers_.hide();
    BaseWindow::done(r);
}

void TF_Khjhgl_Jh::keyPressEvent(QKeyEvent* event) {
    // The customer list gets each key first, and a key it uses goes no further. F2 adds goods, and
    // the remaining keys are left to the base window.
    if (customers_.handleKey(event->key())) return;
    if (event->key() == Qt::Key_F2) {
        btnAddClick();
        return;
    }
    BaseWindow::keyPressEvent(event);
}

}  // namespace jxc
