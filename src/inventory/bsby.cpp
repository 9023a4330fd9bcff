/*
 * Lets the user enter, confirm, save, print and query the goods written off as lost or booked in
 * as surplus in one warehouse. TF_Bsby fills in the hooks of StockBillWindow, while the statements
 * and the posting come from the logic functions it calls. The current kind, loss or overflow, runs
 * through it all: kind_ steers the entry page, its picker and its confirmation, and the separate
 * comType_ box steers the query page. Saving goes from saveRefusal through confirmSave to post,
 * and the confirmation and filter dialogs hand back their answers in openMode and dialogResult,
 * which are cleared before each showing. Captions are written in the loss wording and reworded for
 * the kind shown.
 */
#include "bsby.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "datagrid.h"
#include "globals.h"
#include "keyedcombo.h"
#include "lookups.h"
#include "modal.h"
#include "prompt.h"
#include "query_grids.h"
#include "stock_print.h"
#include "stock_window_support.h"
#include "tips.h"
#include "user2_logic.h"

namespace jxc {

using namespace bill_window;

// Each pointer stays null until the code below first needs the window; the window is then created
// once and reused. Whatever depends on the bill or its kind must therefore be set again before
// each showing.
TF_Bsby* F_Bsby = nullptr;
TF_Bsby_Add* F_Bsby_Add = nullptr;
TF_Bsby_Sele* F_Bsby_Sele = nullptr;
TF_Bsby_Modi* F_Bsby_Modi = nullptr;
TF_Bsby_Confirm* F_Bsby_Confirm = nullptr;
TF_Bsby_Cx* F_Bsby_Cx = nullptr;

namespace {

// The confirmation grid is bound to this dataset in the constructor and Activate reopens the same
// one, so both must use this one name.
const QString kConfirmQuery = QStringLiteral("Q_CfspTmp");

StockBillWindowConfig BsbyConfig() {
    StockBillWindowConfig c;
    c.objectName = QStringLiteral("F_Bsby");
    c.caption = QStringLiteral("商品报损/报溢");
    c.entryCaption = QStringLiteral("报损/报溢");
    c.queryCaption = QStringLiteral("报损/报溢查询");
    c.pickerTag = QStringLiteral("bsby");
    c.modiText = QStringLiteral("修改商品(F3)");
    c.deleText = QStringLiteral("删除商品(F4)");
    c.printText = QStringLiteral("打印商品(F8)");
    // Only the starting text: setKind writes the caption again with the word of the kind chosen.
    c.dateCaption = QStringLiteral("报损日期：");
    c.lineNotes = true;
    c.quantityFooter = false;
    c.linesQuery = QStringLiteral("Q_Bsby");
    return c;
}

// "报损" / "报溢": the word of the kind in captions and labels.
QString KindWord(LossOverflow kind) {
    // Both words are two characters long, and SetKindCaptions relies on that when it cuts the old
    // word off.
    return kind == LossOverflow::Loss ? QStringLiteral("报损") : QStringLiteral("报溢");
}

// Created on demand because the picker's constructor takes the finished dialog as an argument.
TF_Bsby_Sele* Sele() {
    if (!F_Bsby_Sele) F_Bsby_Sele = new TF_Bsby_Sele;
    return F_Bsby_Sele;
}

// One dialog serves both the picker and editLine, so each use has to present its own line before
// showing it.
TF_Bsby_Modi* Modi() {
    if (!F_Bsby_Modi) F_Bsby_Modi = new TF_Bsby_Modi;
    return F_Bsby_Modi;
}

// Captions beginning with a kind's word take the word of the kind shown.
void SetKindCaptions(DataGrid* grid, LossOverflow kind) {
    // Passing over a null grid lets callers loop over the upper and lower grid of every form,
    // although the details form is given no lower columns here.
    if (!grid) return;
    QList<GridColumn> cols = grid->gridModel()->columns();
    // The loop changes a copy of the columns, so nothing shows until setColumns hands it back. For
    // an overflow "报损数量" loses its first two characters and becomes "报溢数量", while "商品编号" stays as
    // it is. Running it twice with the same kind changes nothing more.
    for (GridColumn& c : cols)
        if (c.caption.startsWith(QStringLiteral("报损")) ||
            c.caption.startsWith(QStringLiteral("报溢")))
            c.caption = KindWord(kind) + c.caption.mid(2);
    grid->setColumns(cols);
}

}  // namespace

// --- the dialogs -----------------------------------------------------------------------------

TF_Bsby_Sele::TF_Bsby_Sele(QWidget* parent)
    : StockQtyDialog(QStringLiteral("F_Bsby_Sele"), true, kLossQtyRefusal, parent) {
    setWindowTitle(QStringLiteral("商品信息(商品报损)"));
}

TF_Bsby_Modi::TF_Bsby_Modi(QWidget* parent)
    : StockQtyDialog(QStringLiteral("F_Bsby_Modi"), true, kLossQtyRefusal, parent) {
    setWindowTitle(QStringLiteral("商品信息"));
}

// The hooks look at F_Bsby each time they are called instead of capturing its values, because the
// picker is built once and outlives many bills. The bill number, warehouse and kind are thus those
// of the moment. Without a window they fall back to empty keys and the loss kind.
TF_Bsby_Add::TF_Bsby_Add(QWidget* parent)
    : StockPickerDialog(
          QStringLiteral("F_Bsby_Add"),
          {[] { return F_Bsby ? F_Bsby->billNo() : QString(); },
           [] { return F_Bsby ? F_Bsby->warehouseKey() : QString(); },
           [] {
               if (F_Bsby) F_Bsby->linesChanged();
           },
           []() -> const StockBillKind& { return F_Bsby ? F_Bsby->kind() : LossBillKind(); }},
          LossBillKind(), Sele(), Modi(), true, parent) {
    setWindowTitle(QStringLiteral("增加商品(商品报损)"));
}

TF_Bsby_Confirm::TF_Bsby_Confirm(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Bsby_Confirm"));
    setWindowTitle(QStringLiteral("报损确认"));
    ckCaption_ = new QLabel(QStringLiteral("报损仓库："), this);
    ckCaption_->setObjectName(QStringLiteral("lblCkCaption"));
    ck_ = new QLabel(this);
    ck_->setObjectName(QStringLiteral("lblCk"));
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("lblZje"));
    auto* head = new QHBoxLayout;
    head->addWidget(ckCaption_);
    head->addWidget(ck_, 1);
    head->addWidget(new QLabel(QStringLiteral("总金额："), this));
    head->addWidget(total_, 1);

    grid_ = new DataGrid(this);
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    // The field names are the columns FillLossOverflowConfirm writes: price, quantity, stock
    // before and stock after. The captions that begin with the loss word are reworded by Activate;
    // "当前库存数量" fits both kinds.
    AddQueryColumns(grid_, {{"g_name", "报损商品名称", 160, QueryColumn::Text},
                            {"tmp_ckje", "成本价", 90, QueryColumn::Money},
                            {"tmp_cksl", "报损数量", 80, QueryColumn::Quantity},
                            {"tmp_currkc", "当前库存数量", 90, QueryColumn::Quantity},
                            {"tmp_kc", "报损后库存数量", 100, QueryColumn::Quantity}});
    grid_->setFooter(0, FooterItem::Count(QStringLiteral("合计：")));
    grid_->setFooter(QStringLiteral("tmp_cksl"), FooterItem::Sum());
    // Emptied before the grid takes it as its model, as the rows belong to a bill that only
    // Activate knows.
    F_DataModule->NamedQuery(kConfirmQuery)->clear();
    grid_->setModel(F_DataModule->NamedQuery(kConfirmQuery));

    auto* row = new QHBoxLayout;
    row->addStretch();
    QPushButton* ok = button(row, "btnOk", QStringLiteral("确定(F5)"));
    QPushButton* cancel = button(row, "btnCancel", QStringLiteral("退出(Esc)"));
    // confirmSave decides by openMode and not by the dialog's result code, so it has to be set
    // before accept() ends the modal loop.
    connect(ok, &QPushButton::clicked, this, [this] {
        openMode = QStringLiteral("OK");
        accept();
    });
    // Clearing openMode makes leaving by this button count as a refusal in confirmSave.
    connect(cancel, &QPushButton::clicked, this, [this] {
        openMode.clear();
        reject();
    });
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(head);
    lay->addWidget(grid_, 1);
    lay->addLayout(row);
    setMainButton(ok);
    resize(640, 400);
}

void TF_Bsby_Confirm::present(LossOverflow kind, const QString& billNo,
                              const QString& warehouseText) {
    // Kind and number are only stored here; the captions, total and rows follow in Activate, so
    // this must be called before the dialog is shown.
    kind_ = kind;
    billNo_ = billNo;
    ck_->setText(warehouseText);
}

// Runs after present() and rebuilds everything that depends on the kind, since the same dialog may
// have shown a bill of the other kind last time. A database error is reported and the dialog stays
// open.
void TF_Bsby_Confirm::Activate() {
    const QString word = KindWord(kind_);
    setWindowTitle(word + QStringLiteral("确认"));
    ckCaption_->setText(word + QStringLiteral("仓库："));
    SetKindCaptions(grid_, kind_);
    try {
        // The fill comes first because it writes the rows into the table that the next statement
        // selects from; in the other order the grid would list the rows of the previous fill.
        total_->setText(MoneyText(FillLossOverflowConfirm(kind_, billNo_)));
        F_DataModule->OpenNamedQuery(kConfirmQuery, LossOverflowConfirmSql());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

TF_Bsby_Cx::TF_Bsby_Cx(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Bsby_Cx"));
    setWindowTitle(QStringLiteral("库存报损查询"));
    ckCaption_ = new QLabel(QStringLiteral("报损仓库："), this);
    comCk_ = new QComboBox(this);
    comCk_->setObjectName(QStringLiteral("comCk"));
    comUser_ = new QComboBox(this);
    comUser_->setObjectName(QStringLiteral("comUser"));
    chkPd_ = new QCheckBox(QStringLiteral("只查询盘点报损商品"), this);
    chkPd_->setObjectName(QStringLiteral("chkPd"));
    auto* form = new QFormLayout;
    form->addRow(ckCaption_, comCk_);
    form->addRow(QStringLiteral("经 办 人："), comUser_);
    form->addRow(chkPd_);
    auto* row = new QHBoxLayout;
    row->addStretch();
    QPushButton* ok = button(row, "btnOk", QStringLiteral("确定(F5)"));
    QPushButton* cancel = button(row, "btnCancel", QStringLiteral("退出(Esc)"));
    connect(ok, &QPushButton::clicked, this, [this] {
        // The query page's advanced hook takes over the filters only when it finds "1" here, so
        // closing the dialog in another way leaves them as they were.
        dialogResult = QStringLiteral("1");
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(row);
    setMainButton(ok);
}

// Called before each showing, because the dialog is shared by both kinds. An overflow gives the
// title "库存报溢查询" and the check box "只查询盘点报溢商品".
void TF_Bsby_Cx::setKind(LossOverflow kind) {
    const QString word = KindWord(kind);
    setWindowTitle(QStringLiteral("库存") + word + QStringLiteral("查询"));
    ckCaption_->setText(word + QStringLiteral("仓库："));
    chkPd_->setText(QStringLiteral("只查询盘点") + word + QStringLiteral("商品"));
}

// Both lists are read again at each activation, so new warehouses and handlers appear, and the
// choice goes back to the first entry. The check box is not touched here and so keeps its state.
void TF_Bsby_Cx::Activate() {
    try {
        FillKeyedCombo(comCk_, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                       QStringLiteral("ck_sn"), QStringLiteral("id"), QStringLiteral("所有仓库"));
        FillKeyedComboWhere(comUser_, QStringLiteral("jxc_user"), QStringLiteral("u_name"),
                            QStringLiteral("u_sn"), QStringLiteral("id"),
                            HandlerWhereFor(QStringLiteral("bsby")), QStringLiteral("所有经办人"));
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // A list left empty, as after a failed read, gets index -1, meaning no selection.
    for (QComboBox* b : {comCk_, comUser_}) b->setCurrentIndex(b->count() > 0 ? 0 : -1);
}

QString TF_Bsby_Cx::ckSn() const {
    return FilterKey(comCk_);
}
QString TF_Bsby_Cx::userSn() const {
    return FilterKey(comUser_);
}
bool TF_Bsby_Cx::stocktakingOnly() const {
    return chkPd_->isChecked();
}

// --- the window --------------------------------------------------------------------------------

TF_Bsby::TF_Bsby(QWidget* parent) : StockBillWindow(BsbyConfig(), parent) {
    // Called from this constructor because, while the base constructor runs, virtual calls do not
    // yet reach the overrides of this class.
    build();
}

void TF_Bsby::addHeaderFields(QGridLayout* grid) {
    comDjlx_ = new QComboBox;
    comDjlx_->setObjectName(QStringLiteral("comDjlx"));
    // The order matters: index 0 is read as loss and index 1 as overflow by the handler below, and
    // resetFields selects 0 for a loss.
    comDjlx_->addItems(
        {LossOverflowName(LossOverflow::Loss), LossOverflowName(LossOverflow::Overflow)});
    comCk_ = new QComboBox;
    comCk_->setObjectName(QStringLiteral("comCk"));
    grid->addWidget(new QLabel(QStringLiteral("单据类型：")), 1, 0);
    grid->addWidget(comDjlx_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("仓库名称：")), 1, 2);
    grid->addWidget(comCk_, 1, 3);
    // Connected after the items are added, since adding the first item already changes the index
    // and would restart the number while the window is being built. In the handler the kind is set
    // first, so kind() gives the new one when restartNumber runs.
    connect(comDjlx_, &QComboBox::currentIndexChanged, this, [this](int index) {
        setKind(index == 1 ? LossOverflow::Overflow : LossOverflow::Loss);
        restartNumber();
    });
}

void TF_Bsby::setKind(LossOverflow kind) {
    // kind() derives its tables and columns from this field, so the picker, line editing and
    // saving all follow the switch from here on.
    kind_ = kind;
    setTitleText(LossOverflowName(kind));
    setDateCaption(KindWord(kind) + QStringLiteral("日期："));
}

void TF_Bsby::resetFields() {
    {
        // Blocked so that going back to the loss entry does not run the handler and restart the
        // number from within the reset. As the handler is skipped, setKind has to be called by
        // hand below.
        const QSignalBlocker block(comDjlx_);
        comDjlx_->setCurrentIndex(0);
    }
    // lineStateChanged may have locked the box for the bill before; a fresh bill may choose its
    // kind again.
    comDjlx_->setEnabled(true);
    setKind(LossOverflow::Loss);
    // Filled again at each reset so that the list follows the warehouse table. The default
    // warehouse is then selected by key, or the first one if that key is not in the list.
    FillKeyedCombo(comCk_, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                   QStringLiteral("ck_sn"), QStringLiteral("id"), QString());
    SelectComboKeyOrFirst(comCk_, GetDefaultCkSn());
}

QString TF_Bsby::warehouseKey() const {
    // No selection gives an empty key, which LossOverflowRefusal answers with "请选择仓库！".
    return comCk_->currentIndex() < 0 ? QString() : ComboKey(comCk_);
}

// Gathers the fields as they stand at the call. saveRefusal and post each take a fresh copy, so
// nothing is carried over from the check to the posting.
LossOverflowEntry TF_Bsby::entry() const {
    LossOverflowEntry e;
    e.kind = kind_;
    e.billNo = billNo();
    e.date = billDate();
    e.ckSn = warehouseKey();
    e.userSn = handlerKey();
    e.note = note();
    return e;
}

QString TF_Bsby::addRefusal() const {
    // Without a warehouse there is no stock to move, so adding goods is refused before the picker
    // opens.
    return comCk_->count() == 0 ? QStringLiteral("请添加仓库信息！") : QString();
}

void TF_Bsby::openPicker() {
    if (!F_Bsby_Add) F_Bsby_Add = new TF_Bsby_Add;
    // The picker is reused for both kinds, so its title is written before each showing and
    // replaces the loss title of its constructor.
    F_Bsby_Add->setWindowTitle(QStringLiteral("增加商品(") + LossOverflowName(kind_) +
                               QStringLiteral(")"));
    ShowModal(F_Bsby_Add);
}

// Reads the line from the database by id, offers its quantity and note beside the stock of that
// goods in the chosen warehouse, and writes them back only when the dialog is accepted. A line
// that no longer exists ends the edit without a message.
void TF_Bsby::editLine(qint64 lineId) {
    try {
        const StockBillLine line = ReadStockBillLine(kind(), lineId);
        if (!line.found) return;
        TF_Bsby_Modi* d = Modi();
        d->present(line.goodsSn, GetStockQty(warehouseKey(), line.goodsSn), line.qty, line.note);
        if (ShowModal(d) != QDialog::Accepted) return;
        UpdateStockBillLine(kind(), lineId, d->quantity(), d->note());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void TF_Bsby::lineStateChanged(bool hasLines) {
    // The kind stays as the lines were entered under.
    comDjlx_->setEnabled(!hasLines);
}

QString TF_Bsby::saveRefusal() const {
    return LossOverflowRefusal(entry());
}

// Saving needs two agreements: the list of stock before and after, then the question that warns
// that the bill is final. Refusing either one returns false.
bool TF_Bsby::confirmSave() {
    // Cleared before the dialog so that an "OK" left from elsewhere cannot pass for this answer
    // when the window is closed without a button, and cleared again after reading so that it does
    // not leak into the next user of openMode.
    openMode.clear();
    if (!F_Bsby_Confirm) F_Bsby_Confirm = new TF_Bsby_Confirm;
    F_Bsby_Confirm->present(kind_, billNo(), comCk_->currentText());
    ShowModal(F_Bsby_Confirm);
    const bool confirmed = openMode == QLatin1String("OK");
    openMode.clear();
    if (!confirmed) return false;
    return Prompt::Ask(QStringLiteral("单据保存后不能修改！是否确认？"), this);
}

void TF_Bsby::post() {
    // PostLossOverflow repeats the refusal checks and throws DbError when one fails. Nothing is
    // caught here, so the caller of post() receives it.
    PostLossOverflow(entry());
}

void TF_Bsby::saved() {
    ShowTip(QStringLiteral("信息已成功保存！"));
}

void TF_Bsby::printBill(bool preview) {
    // The header is taken from the fields on screen and found is set by hand, so a bill can be
    // printed before its header row exists. The lines, in contrast, are read from the database
    // under the bill number.
    LossOverflowHeader h;
    h.found = true;
    h.billNo = billNo();
    h.date = billDate();
    h.note = note();
    h.operatorName = curAdminName;
    h.ckName = comCk_->currentText();
    // The box may show a text with no handler key behind it; the name is then printed blank.
    h.userName = handlerKey().isEmpty() ? QString() : handlerBox()->currentText();
    const auto make = [&] { return LossOverflowReport(kind_, h); };
    if (preview)
        PreviewBillReport(make, this);
    else
        PrintBillReport(make, 1, this);
}

void TF_Bsby::keyPressEvent(QKeyEvent* event) {
    // Only plain keys are taken here; a combination such as Ctrl+F4 goes on to the base window.
    if (event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
            case Qt::Key_F2:
                // F2 runs the query on the page with index 1 only; elsewhere the break passes the
                // key on to the base window.
                if (pages()->currentIndex() != 1) break;
                query_->runQuery();
                return;
            case Qt::Key_F3:
                btnModiClick();
                return;
            case Qt::Key_F4:
                btnDeleClick();
                return;
            case Qt::Key_F8:
                // The print button's drop-down: print or preview.
                if (printButton()->isVisible() && printButton()->menu())
                    printButton()->menu()->popup(
                        printButton()->mapToGlobal(QPoint(0, printButton()->height())));
                return;
            default:
                break;
        }
    }
    StockBillWindow::keyPressEvent(event);
}

// --- the query page ----------------------------------------------------------------------------

QWidget* TF_Bsby::makeQueryPage() {
    // The hooks tell the generic query page which datasets and statements belong to each form.
    // They capture this and share filters_, so the lower grid works with the conditions the upper
    // one was built from. The details form has no lower dataset.
    StockQueryPage::Hooks h;
    h.upperQueries[StockQueryPage::Bills] = QStringLiteral("Q_Bsby1");
    h.upperQueries[StockQueryPage::Summary] = QStringLiteral("Q_BsbyHzb");
    h.upperQueries[StockQueryPage::Details] = QStringLiteral("Q_BsbyList3");
    h.lowerQueries[StockQueryPage::Bills] = QStringLiteral("Q_BsbyList");
    h.lowerQueries[StockQueryPage::Summary] = QStringLiteral("Q_BsbyList2");
    h.upperSql = [this](StockQueryPage::Form f, const QString& d1, const QString& d2, Params* p) {
        // Kind and dates are stored in filters_ whenever an upper statement is built, and lowerSql
        // reads them from there rather than from the boxes on screen.
        filters_.kind = queryKind();
        filters_.date1 = d1;
        filters_.date2 = d2;
        switch (f) {
            case StockQueryPage::Bills:
                return LossOverflowBillsSql(filters_, p);
            case StockQueryPage::Summary:
                return LossOverflowSummarySql(filters_, p);
            case StockQueryPage::Details:
                // Leaves the switch for the return below it, which also gives the lambda a result
                // on every path.
                break;
        }
        return LossOverflowDetailsSql(filters_, p);
    };
    h.lowerSql = [this](StockQueryPage::Form f, const QString& key, Params* p) {
        // Under the bills form the key is a bill number and the only parameter, so it is added
        // here. Under the summary it picks out one goods, and the statement builder receives the
        // list to add its own parameters.
        if (f == StockQueryPage::Bills) {
            *p << key;
            return LossOverflowBillLinesSql(filters_.kind);
        }
        return LossOverflowGoodsLinesSql(filters_, key, p);
    };
    // Kind and dates are left alone because upperSql overwrites them for each query.
    h.clearFilters = [this] {
        filters_.ckSn.clear();
        filters_.userSn.clear();
        filters_.stocktakingOnly = false;
    };
    // The filters hold until the page is entered again or the dialog is confirmed again.
    h.formKeepsFilters = true;
    // Returning false leaves the filters unchanged; they are replaced together, and only after the
    // dialog was confirmed.
    h.advanced = [this] {
        if (!F_Bsby_Cx) F_Bsby_Cx = new TF_Bsby_Cx;
        F_Bsby_Cx->setKind(queryKind());
        dialogResult.clear();
        ShowModal(F_Bsby_Cx);
        if (dialogResult != QLatin1String("1")) return false;
        dialogResult.clear();
        filters_.ckSn = F_Bsby_Cx->ckSn();
        filters_.userSn = F_Bsby_Cx->userSn();
        filters_.stocktakingOnly = F_Bsby_Cx->stocktakingOnly();
        return true;
    };
    h.view = [this](const QString& no) {
        try {
            // The header is read again by number at the time of viewing. A bill that is not found
            // opens no preview and gives no message.
            const LossOverflowHeader header = ReadLossOverflowHeader(queryKind(), no);
            if (header.found)
                PreviewBillReport([&] { return LossOverflowReport(queryKind(), header); }, this);
        } catch (const DbError& e) {
            Prompt::Error(e.message(), this);
        }
    };
    h.listTitle = [this](StockQueryPage::Form f) {
        // The form's enum value is the index, so these words must keep the order of the enum. The
        // summary of an overflow is titled "商品报溢汇总表".
        static const char* const forms[] = {"单据表", "汇总表", "明细表"};
        return LossOverflowName(queryKind()) + QString::fromUtf8(forms[f]);
    };
    query_ = new StockQueryPage(h);

    comType_ = new QComboBox;
    comType_->setObjectName(QStringLiteral("comType"));
    comType_->addItems(
        {LossOverflowName(LossOverflow::Loss), LossOverflowName(LossOverflow::Overflow)});
    query_->topRow()->insertWidget(0, new QLabel(QStringLiteral("单据类型：")));
    query_->topRow()->insertWidget(1, comType_);
    // Connected only after the box is filled, because the first added item changes the index and
    // would start a query before the grids below have their columns.
    connect(comType_, &QComboBox::currentIndexChanged, this, [this] { queryKindChanged(); });

    using Q = QueryColumn;
    using F = StockQueryPage;
    // All grids start with the loss captions. Wording that belongs to the kind must begin with
    // "报损", or SetKindCaptions will not find it.
    AddQueryColumns(query_->upper(F::Bills), {{"gl_djh", "报损单号", 120, Q::Text},
                                              {"rq", "报损日期", 85, Q::Text},
                                              {"u_name", "经办人", 70, Q::Text},
                                              {"a_name", "操作员", 70, Q::Text},
                                              {"ck_name", "仓库名称", 90, Q::Text},
                                              {"dnote", "备注", 160, Q::Text}});
    query_->upper(F::Bills)->setFooter(0, FooterItem::Caption(QStringLiteral("单据合计：")));
    query_->upper(F::Bills)->setFooter(1, FooterItem::Count());
    AddQueryColumns(query_->lower(F::Bills), {{"g_sn", "商品编号", 90, Q::Text},
                                              {"g_name", "商品名称", 140, Q::Text},
                                              {"gc_name", "商品类别", 90, Q::Text},
                                              {"sl", "数量", 70, Q::Quantity},
                                              {"dj", "单价", 80, Q::Money},
                                              {"zje", "总金额", 90, Q::Money},
                                              {"dw_name", "单位", 50, Q::Text},
                                              {"gg_name", "规格型号", 80, Q::Text},
                                              {"color_name", "颜色", 50, Q::Text},
                                              {"dnote", "备注", 120, Q::Text}});
    query_->lower(F::Bills)->setFooter(0, FooterItem::Caption(QStringLiteral("商品合计")));
    query_->lower(F::Bills)->setFooter(1, FooterItem::Count());
    AddQueryColumns(query_->upper(F::Summary), {{"g_sn", "商品编号", 90, Q::Text},
                                                {"g_name", "商品名称", 140, Q::Text},
                                                {"sl", "报损数量", 70, Q::Quantity},
                                                {"dw_name", "单位", 50, Q::Text},
                                                {"gg_name", "规格型号", 80, Q::Text},
                                                {"color_name", "颜色", 50, Q::Text},
                                                {"g_sccs", "生产厂商", 100, Q::Text},
                                                {"g_bz", "备注", 120, Q::Text}});
    query_->upper(F::Summary)->setFooter(0, FooterItem::Count(QStringLiteral("合计：")));
    query_->upper(F::Summary)->setFooter(QStringLiteral("sl"), FooterItem::Sum());
    AddQueryColumns(query_->lower(F::Summary), {{"gl_djh", "报损单号", 120, Q::Text},
                                                {"rq", "报损日期", 85, Q::Text},
                                                {"g_sn", "商品编号", 90, Q::Text},
                                                {"sl", "报损数量", 70, Q::Quantity},
                                                {"dj", "单价", 80, Q::Money},
                                                {"zje", "总金额", 90, Q::Money},
                                                {"ck_name", "仓库名称", 90, Q::Text},
                                                {"u_name", "经办人", 70, Q::Text},
                                                {"a_name", "操作员", 70, Q::Text},
                                                {"dnote", "备注", 120, Q::Text}});
    query_->lower(F::Summary)->setFooter(0, FooterItem::Count(QStringLiteral("单据合计：")));
    query_->lower(F::Summary)->setFooter(QStringLiteral("sl"), FooterItem::Sum());
    AddQueryColumns(query_->upper(F::Details), {{"rq", "报损日期", 85, Q::Text},
                                                {"gl_djh", "报损单号", 120, Q::Text},
                                                {"g_sn", "商品编号", 90, Q::Text},
                                                {"g_name", "商品名称", 140, Q::Text},
                                                {"sl", "报损数量", 70, Q::Quantity},
                                                {"ck_name", "仓库名称", 90, Q::Text},
                                                {"u_name", "经办人", 70, Q::Text},
                                                {"a_name", "操作员", 70, Q::Text},
                                                {"dnote", "备注", 120, Q::Text}});
    query_->upper(F::Details)->setFooter(0, FooterItem::Caption(QStringLiteral("合计：")));
    query_->upper(F::Details)->setFooter(1, FooterItem::Count());
    return query_;
}

// The box does not exist until makeQueryPage creates it, so a null pointer is answered with loss,
// as is any index other than 1.
LossOverflow TF_Bsby::queryKind() const {
    return comType_ && comType_->currentIndex() == 1 ? LossOverflow::Overflow : LossOverflow::Loss;
}

void TF_Bsby::queryKindChanged() {
    using F = StockQueryPage;
    // The captions change first and the query runs last, so the new rows appear under the right
    // headings.
    for (int f = 0; f < 3; ++f) {
        SetKindCaptions(query_->upper(F::Form(f)), queryKind());
        SetKindCaptions(query_->lower(F::Form(f)), queryKind());
    }
    // The filters stay; the statements and captions follow the kind.
    query_->runQuery();
}

void TF_Bsby::queryPageEntered() {
    {
        // With signals on, a change back to loss would run a query through queryKindChanged before
        // enter() is reached. The captions are therefore reset by hand below, as that handler is
        // skipped.
        const QSignalBlocker block(comType_);
        comType_->setCurrentIndex(0);
    }
    using F = StockQueryPage;
    for (int f = 0; f < 3; ++f) {
        SetKindCaptions(query_->upper(F::Form(f)), LossOverflow::Loss);
        SetKindCaptions(query_->lower(F::Form(f)), LossOverflow::Loss);
    }
    query_->enter();
}

TF_Bsby* EnsureBsby() {
    // A second call returns the window already made, which the picker's hooks also find through
    // F_Bsby.
    if (!F_Bsby) F_Bsby = new TF_Bsby;
    return F_Bsby;
}

Report LossOverflowReport(LossOverflow kind, const LossOverflowHeader& h) {
    // Combines the header values given by the caller with the stored lines selected by the bill
    // number, so both an unsaved bill and a saved one can use it. The title is the kind's name
    // plus "单", for example "商品报损单".
    return StockBillReport(
        {{QStringLiteral("title"), LossOverflowName(kind) + QStringLiteral("单")},
         {QStringLiteral("jhDate"), h.date},
         {QStringLiteral("aName"), h.operatorName},
         {QStringLiteral("ckName"), h.ckName},
         {QStringLiteral("uName"), h.userName},
         {QStringLiteral("dNote"), h.note.trimmed()}},
        {{QStringLiteral("g_name"), QStringLiteral("商品名称")},
         {QStringLiteral("g_sn"), QStringLiteral("商品编号")},
         {QStringLiteral("dw_name"), QStringLiteral("单位")},
         {QStringLiteral("gg_name"), QStringLiteral("规格型号")},
         {QStringLiteral("color_name"), QStringLiteral("颜色")},
         {QStringLiteral("sl"), QStringLiteral("数量"), true, false},
         {QStringLiteral("dj"), QStringLiteral("单价"), false, true},
         {QStringLiteral("zje"), QStringLiteral("总金额"), true, true},
         {QStringLiteral("dnote"), QStringLiteral("备注")}},
        LossOverflowPrintLinesSql(kind), h.billNo);
}

}  // namespace jxc
