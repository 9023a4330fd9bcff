/*
 * Runs the counter's sales window: goods are found by code, added as lines of the current bill,
 * changed, parked, paid or discarded. The lines live in the database under billNo_, and the grid
 * is a view of them, so each change is followed by reloadLines and a refresh of the total. Keys
 * reach handleKey from the event filter, from keyPressEvent and from the panel buttons, which act
 * as if their key had been pressed. setInitValue starts a bill, and done settles what happens to
 * its remaining lines before the window closes.
 */
#include "posxs.h"

#include <QComboBox>
#include <QDateTime>
#include <QDoubleValidator>
#include <QFontDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "keyedcombo.h"
#include "lookups.h"
#include "modal.h"
#include "money_display.h"
#include "posset.h"
#include "posxs_dialogs.h"
#include "posxs_fk.h"
#include "posxs_lock.h"
#include "prompt.h"
#include "retail_widgets.h"
#include "rights.h"
#include "settings.h"
#include "skins.h"
#include "virtualkeys_logic.h"

namespace jxc {

using retail_widgets::named;

TF_Posxs* F_Posxs = nullptr;

namespace {

// The key panel: each function with the object name of its button; the first three keep
// their keys.
struct PanelKey {
    // The name is both the key of keys_ and keyButtons_ and the text that handleKey compares with,
    // so it must be spelled the same in each place.
    const char* function;
    const char* button;
    // Shown before the key's name on the button. Two functions may share a caption: "付款" and
    // "F5付款" do, yet each has its own key.
    const char* caption;
};
constexpr PanelKey kPanelKeys[] = {
    {"付款", "btnFk", "付款"},   {"数量", "btnSl", "数量"},
    {"钱箱", "btnQx", "钱箱"},   {"挂单", "btnGd", "挂单"},
    {"解挂", "btnJg", "解挂"},   {"删除", "btnSc", "删除"},
    {"全清", "btnQq", "全清"},   {"已选商品数量", "btnYxsp", "已选商品数量"},
    {"锁机", "btnSj", "锁机"},   {"F5付款", "btnF5", "付款"},
    {"F2会员", "btnHy", "会员"}, {"F7修改单价", "btnXgdj", "修改单价"},
};

QLabel* valueLabel(const char* name) {
    auto* l = named(new QLabel, name);
    l->setMinimumWidth(80);
    return l;
}

}  // namespace

TF_Posxs::TF_Posxs(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Posxs"));
    setWindowTitle(QStringLiteral("POS终端"));
    resize(1000, 680);

    lblDjh = valueLabel("lblDjh");
    lblDjh->setStyleSheet(QStringLiteral("font-weight:bold"));
    Skins::setTone(lblDjh, TextTone::Alert);
    lblHjje = valueLabel("lblHjje");
    lblHjje->setStyleSheet(QStringLiteral("font-weight:bold;font-size:20px"));
    Skins::setTone(lblHjje, TextTone::Alert);
    lblHybh = valueLabel("lblHybh");
    lblHyname = valueLabel("lblHyname");
    lblHylx = valueLabel("lblHylx");
    lblHyzk = valueLabel("lblHyzk");
    lblHyjf = valueLabel("lblHyjf");
    lblSyy = valueLabel("lblSyy");
    lblStatus = valueLabel("lblStatus");
    lblTime = valueLabel("lblTime");

    edtSpbh = named(new QLineEdit, "edtSpbh");
    edtSl = named(new QLineEdit, "edtSl");
    edtSl->setMaxLength(7);
    // The largest quantity, 99999.9, has exactly the seven characters that the box allows.
    // Standard notation keeps out input such as 1e3.
    auto* qtyValidator = new QDoubleValidator(0, 99999.9, 1, edtSl);
    qtyValidator->setNotation(QDoubleValidator::StandardNotation);
    edtSl->setValidator(qtyValidator);
    comUser = named(new QComboBox, "comUser");
    comCk = named(new QComboBox, "comCk");

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("单号：")), 0, 0);
    top->addWidget(lblDjh, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("合计金额：")), 0, 2);
    top->addWidget(lblHjje, 0, 3);
    top->addWidget(new QLabel(QStringLiteral("会员编号：")), 1, 0);
    top->addWidget(lblHybh, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("会员姓名：")), 1, 2);
    top->addWidget(lblHyname, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("会员类型：")), 1, 4);
    top->addWidget(lblHylx, 1, 5);
    top->addWidget(new QLabel(QStringLiteral("会员折扣：")), 1, 6);
    top->addWidget(lblHyzk, 1, 7);
    top->addWidget(new QLabel(QStringLiteral("会员积分：")), 1, 8);
    top->addWidget(lblHyjf, 1, 9);

    grid_ = named(new DataGrid, "cxGrid1");
    // The model belongs to the data module under this name. reloadLines fills it by the same name,
    // which is how new lines show up here without setting the model again.
    grid_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Posxs")));
    grid_->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 100);
    grid_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 180);
    grid_->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 90);
    grid_->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    grid_->addColumn(QStringLiteral("ls_dj"), QStringLiteral("单价"), 80, ColumnKind::Money());
    grid_->addColumn(QStringLiteral("ls_dzl"), QStringLiteral("折扣"), 60,
                     ColumnKind::Money(1, QStringLiteral("0.0")));
    grid_->addColumn(QStringLiteral("ls_dhdj"), QStringLiteral("折后价"), 80, ColumnKind::Money());
    grid_->addColumn(QStringLiteral("ls_sl"), QStringLiteral("数量"), 70, ColumnKind::Quantity());
    grid_->addColumn(QStringLiteral("ls_zje"), QStringLiteral("金额"), 90, ColumnKind::Money());
    grid_->setFooter(QStringLiteral("g_sn"), FooterItem::Count(QStringLiteral("记录数：")));
    grid_->setFooter(QStringLiteral("ls_sl"), FooterItem::Sum());
    grid_->setFooter(QStringLiteral("ls_zje"), FooterItem::Sum());

    goods_ = named(new DataGrid, "cxGridGoods");
    goods_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_PosGoods")));
    goods_->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 100);
    goods_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 200);
    goods_->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 60);
    goods_->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 100);
    goods_->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 80);
    goods_->hide();
    connect(goods_, &DataGrid::rowActivated, this, [this](int) { selectGoods(); });

    buildPanels();

    // The key panel: the functions with their keys; a click runs the function.
    auto* keyPanel = new QVBoxLayout;
    for (const PanelKey& k : kPanelKeys) {
        auto* b = named(new QPushButton, k.button);
        // A click must not take the focus: the cursor stays in the box in use, and an open panel
        // keeps its input.
        b->setFocusPolicy(Qt::NoFocus);
        keyButtons_.insert(QString::fromUtf8(k.function), b);
        keyPanel->addWidget(b);
        const QString function = QString::fromUtf8(k.function);
        // The click is translated from function to virtual-key code to Qt key and sent through
        // handleKey, so it obeys the same order as the keyboard. With a panel open, a button whose
        // key is F5 therefore confirms the panel. A function without a key does nothing. The name
        // is captured by value because the loop variable is gone by the time of a click.
        connect(b, &QPushButton::clicked, this, [this, function] {
            const int vk = keys_.value(function);
            int qt = 0;
            bool pad = false;
            if (vk && QtKeyOfVirtual(vk, &qt, &pad))
                handleKey(qt, pad ? Qt::KeypadModifier : Qt::NoModifier);
        });
    }
    auto* exit = named(new QPushButton(QStringLiteral("退出系统：ESC")), "btnExit");
    exit->setFocusPolicy(Qt::NoFocus);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    keyPanel->addWidget(exit);
    auto* set = named(new QPushButton(QStringLiteral("设置(&Z)")), "btnSet");
    set->setFocusPolicy(Qt::NoFocus);
    auto* menu = new QMenu(set);
    // The dialog is created on first use and kept. The keys are reloaded however it was closed,
    // because assignments are written at once and remain even after leaving by the exit button.
    menu->addAction(QStringLiteral("快捷键设置"), this, [this] {
        if (!F_PosKey) F_PosKey = new TF_PosKey;
        ShowModal(F_PosKey);
        loadKey();
    });
    menu->addAction(QStringLiteral("打印设置"), this, [] {
        // The print dialog reads this tag when it is activated, to decide whether printing after
        // payment can be changed. It is cleared afterwards so that opening the dialog from
        // elsewhere does not look like a call from the counter.
        callerTag = QStringLiteral("posxs");
        if (!F_PosPrinSet) F_PosPrinSet = new TF_PosPrinSet;
        ShowModal(F_PosPrinSet);
        callerTag.clear();
    });
    menu->addAction(QStringLiteral("商品列表字体设置"), this, &TF_Posxs::showFontDialog);
    set->setMenu(menu);
    keyPanel->addWidget(set);
    keyPanel->addStretch();

    auto* entry = new QFormLayout;
    entry->addRow(QStringLiteral("请输入商品编号："), edtSpbh);
    entry->addRow(QStringLiteral("数量："), edtSl);
    entry->addRow(QStringLiteral("导    购："), comUser);
    entry->addRow(QStringLiteral("仓    库："), comCk);
    entry->addRow(QStringLiteral("收银员："), lblSyy);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("系统状态：")));
    bottom->addWidget(lblStatus);
    bottom->addStretch();
    bottom->addWidget(lblTime);

    auto* centre = new QVBoxLayout;
    centre->addLayout(top);
    centre->addWidget(grid_, 3);
    centre->addWidget(goods_, 2);
    centre->addWidget(pnlSl);
    centre->addWidget(pnlDj);
    centre->addLayout(entry);
    auto* body = new QHBoxLayout;
    body->addLayout(centre, 1);
    body->addLayout(keyPanel);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(body, 1);
    lay->addLayout(bottom);

    // Only created here: setInitValue starts the clock and done stops it.
    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, [this] {
        lblTime->setText(
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    });

    // The hot keys are taken before the controls see them.
    for (QWidget* w : std::initializer_list<QWidget*>{edtSpbh, edtSl, comUser, comCk, grid_->view(),
                                                      goods_->view(), edtNewSl, edtNewDj})
        w->installEventFilter(this);
    // An open panel stays bound to the line it was opened for; closing it on a click avoids a
    // panel for one line beside a selection on another.
    connect(grid_->view(), &QTableView::clicked, this, [this] { hidePanels(); });
}

// Builds the quantity and price panels with one shared lambda. It must run before the constructor
// lays out pnlSl and pnlDj and installs the event filter on their boxes, since those pointers are
// set here.
void TF_Posxs::buildPanels() {
    const auto panel = [this](const char* name, const QString& title, QLabel** goodsName,
                              QLabel** oldValue, const QString& oldCaption, QLineEdit** edit,
                              const char* editName, const QString& newCaption) {
        auto* frame = named(new QFrame, name);
        frame->setFrameShape(QFrame::StyledPanel);
        *goodsName = new QLabel;
        *oldValue = new QLabel;
        *edit = named(new QLineEdit, editName);
        auto* form = new QFormLayout;
        form->addRow(new QLabel(title));
        form->addRow(QStringLiteral("商品名称："), *goodsName);
        form->addRow(oldCaption, *oldValue);
        form->addRow(newCaption, *edit);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        auto* ok = new QPushButton(QStringLiteral("确定(F5)"));
        auto* quit = new QPushButton(QStringLiteral("退出(Esc)"));
        ok->setObjectName(QLatin1String(name) + QStringLiteral("Ok"));
        quit->setObjectName(QLatin1String(name) + QStringLiteral("Exit"));
        buttons->addWidget(ok);
        buttons->addWidget(quit);
        form->addRow(buttons);
        frame->setLayout(form);
        frame->hide();
        connect(quit, &QPushButton::clicked, this, [this] {
            hidePanels();
            edtSpbh->setFocus();
        });
        // Leaving works the same in both panels and is connected above, but confirming differs, so
        // the button is handed back for the caller to connect.
        return std::pair{frame, ok};
    };
    auto [sl, slOk] = panel("pnlSl", QStringLiteral("已选商品数量"), &lblSlName, &lblSlOld,
                            QStringLiteral("原  数  量："), &edtNewSl, "edtNewSl",
                            QStringLiteral("新  数  量："));
    pnlSl = sl;
    edtNewSl->setMaxLength(7);
    // The range also admits negative quantities; SetCounterLineQuantity has the last word on the
    // value. With seven characters 99999.9 fits, while a negative number has one place less for
    // digits.
    edtNewSl->setValidator(new QDoubleValidator(-99999.9, 99999.9, 1, edtNewSl));
    connect(slOk, &QPushButton::clicked, this, &TF_Posxs::applyQuantityPanel);
    auto [dj, djOk] = panel("pnlDj", QStringLiteral("F7修改单价"), &lblDjName, &lblDjOld,
                            QStringLiteral("原  单  价："), &edtNewDj, "edtNewDj",
                            QStringLiteral("新  单  价："));
    pnlDj = dj;
    // Eight characters are just enough for the highest price, 99999.99.
    edtNewDj->setMaxLength(8);
    edtNewDj->setValidator(new QDoubleValidator(-99999.99, 99999.99, 2, edtNewDj));
    connect(djOk, &QPushButton::clicked, this, &TF_Posxs::applyPricePanel);
}

void TF_Posxs::Activate() {
    try {
        // Lines a counter closed without payment left behind are parked and offered by
        // "解挂", so that no other sale takes them over.
        ParkStrayCounterLines();
        // Comes after the parking, so the new bill is drawn and displayed once stray lines have
        // been moved away.
        setInitValue();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

// Puts the window into its starting state, for a newly drawn bill number or for the one passed in.
// Total and status are reset without looking at the lines, so for a bill that already has some,
// updateBottomHjje is what brings them up to date.
void TF_Posxs::setInitValue(const QString& billNo) {
    billNo_ = billNo.isEmpty() ? DrawCounterBillNo() : billNo;
    lblDjh->setText(billNo_);
    showTotal(0);
    clearMember();
    edtSl->setText(QStringLiteral("1"));
    QFont f = grid_->view()->font();
    f.setPointSize(CounterFontSize());
    grid_->view()->setFont(f);
    reloadLines();
    lblStatus->setText(QStringLiteral("待销售状态"));
    lblSyy->setText(curAdminName);
    lblTime->setText(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    clock_->start();
    edtSpbh->clear();
    edtSpbh->setFocus();
    goods_->hide();
    hidePanels();
    // Remains false until guides, warehouses and keys are loaded. Both early returns below leave
    // it so, and they also skip loadKey.
    ready_ = false;
    // Lists only users with a nonzero u_xs and a name that is neither empty nor null.
    FillKeyedComboWhereLast(comUser, QStringLiteral("jxc_user"), QStringLiteral("u_name"),
                            QStringLiteral("u_sn"), QStringLiteral("id"),
                            QStringLiteral("where u_xs<>0 and u_name<>'' and u_name is not null"),
                            QString());
    if (comUser->count() == 0) {
        Prompt::Info(QStringLiteral("请添加导购信息！"), this);
        return;
    }
    comUser->setCurrentIndex(0);
    FillKeyedCombo(comCk, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                   QStringLiteral("ck_sn"), QStringLiteral("id"), QString());
    if (comCk->count() == 0) {
        Prompt::Info(QStringLiteral("请添加仓库信息！"), this);
        return;
    }
    // Preselects the warehouse given by GetPosCkSn, or the first one when that key is not in the
    // list; the check above has made sure that there is a first one.
    SelectComboKeyOrFirst(comCk, GetPosCkSn());
    loadKey();
    ready_ = true;
}

// Reads all key codes anew and rewrites the button texts to match. The lookup in keyButtons_ finds
// a button for each panel function because the constructor filled it from the same table.
void TF_Posxs::loadKey() {
    keys_.clear();
    for (const QString& f : CounterKeyFunctions()) keys_.insert(f, CounterKeyCode(f));
    for (const PanelKey& k : kPanelKeys) {
        const QString function = QString::fromUtf8(k.function);
        keyButtons_.value(function)->setText(QString::fromUtf8(k.caption) + QStringLiteral("：") +
                                             KeyCodeToName(keys_.value(function)));
    }
}

// Loads the lines of the current bill and keeps the selection at the same position. After deleting
// the last of five lines, the old row 4 is limited to 3, the new last row; with no row selected
// before, -1 becomes 0.
void TF_Posxs::reloadLines() {
    const int row = grid_->currentRow();
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Posxs"), CounterLinesSql(), {billNo_});
    if (grid_->rowCount() > 0) grid_->setCurrentRow(std::clamp(row, 0, grid_->rowCount() - 1));
    // A panel whose line was deleted closes: it has no line left to change.
    if (panelLine_ != 0 && !grid_->shows(QStringLiteral("id"), panelLine_)) hidePanels();
}

void TF_Posxs::showTotal(double total) {
    // Money at the counter is in fen: the total as every amount shows, "94.82", "0.00".
    lblHjje->setText(MoneyDisplay(total));
}

// Recomputes the total from the stored lines and derives the status from whether any exist, so it
// has to run after the change is written.
void TF_Posxs::updateBottomHjje() {
    showTotal(CounterTotal(billNo_));
    lblStatus->setText(hasLines() ? QStringLiteral("销售状态") : QStringLiteral("待销售状态"));
}

// Used after deletions. It takes the sum from CounterGoodsTotal, whereas updateBottomHjje uses
// CounterTotal, and it leaves the status text alone.
void TF_Posxs::updateBottomJe() {
    showTotal(CounterGoodsTotal(billNo_));
}

QString TF_Posxs::totalText() const {
    return lblHjje->text();
}

double TF_Posxs::total() const {
    return CounterTotal(billNo_);
}

// The label is the only place where this window keeps the member's number, so clearing it detaches
// the member from the sale.
QString TF_Posxs::memberNo() const {
    return lblHybh->text();
}

// Empty when nothing is selected, which spares callers the check for index -1.
QString TF_Posxs::guideKey() const {
    const int i = comUser->currentIndex();
    return i >= 0 ? GetCxComboKey(comUser, i) : QString();
}

QString TF_Posxs::warehouseKey() const {
    const int i = comCk->currentIndex();
    return i >= 0 ? GetCxComboKey(comCk, i) : QString();
}

// Without a member the factor is 1, so a line is added at its full price. With one, it is worked
// out from the discount text shown in the label.
double TF_Posxs::memberFactor() const {
    return memberNo().isEmpty() ? 1 : CounterMemberFactor(lblHyzk->text());
}

// These labels are the member's state and not just a display: memberNo and memberFactor read their
// texts back. A change to how the number or the discount is written here therefore reaches the
// prices.
void TF_Posxs::setMember(const CounterMember& m) {
    lblHybh->setText(m.cardNo);
    lblHyname->setText(m.name);
    lblHylx->setText(m.className);
    lblHyzk->setText(m.discount);
    lblHyjf->setText(m.points);
}

void TF_Posxs::clearMember() {
    for (QLabel* l : {lblHybh, lblHyname, lblHylx, lblHyzk, lblHyjf}) l->clear();
}

// Asks the database and not the grid, so it also notices lines that another dialog, such as the
// payment, has removed in the meantime.
bool TF_Posxs::hasLines() const {
    return !billNo_.isEmpty() && CounterLineCount(billNo_) > 0;
}

QString TF_Posxs::statusText() const {
    return lblStatus->text();
}

// Searches the goods in the selected warehouse. A refused or fruitless search hides the list, so
// results of an earlier search cannot be picked by mistake.
void TF_Posxs::setFilterGoods(const QString& text) {
    if (comCk->count() == 0) {
        Prompt::Info(QStringLiteral("请添加仓库信息！"), this);
        return;
    }
    const CounterSearch s = CounterGoodsSearch(text, warehouseKey());
    if (!s.refusal.isEmpty()) {
        goods_->hide();
        Prompt::Info(s.refusal, this);
        return;
    }
    QSqlQueryModel* m = F_DataModule->OpenNamedQuery(QStringLiteral("Q_PosGoods"), s.sql, s.params);
    if (m->rowCount() == 0) {
        goods_->hide();
        Prompt::Info(QStringLiteral("仓库里没有所查询的商品信息，请重新输入！"), this);
        return;
    }
    goods_->show();
    // selectGoods works on the current row and gives up without one, so the first hit is made
    // current before either branch.
    goods_->setCurrentRow(0);
    // A single hit is added straight away, so entering a full code and pressing Enter is enough to
    // sell an item. With several hits the focus moves to the list, where Enter picks one.
    if (m->rowCount() == 1) {
        selectGoods();
    } else {
        goods_->view()->setFocus();
    }
}

// Adds the current goods row to the bill with the quantity in the box and the member's factor,
// then prepares for the next item. The quantity goes back to 1, so a larger one applies to a
// single item.
void TF_Posxs::selectGoods() {
    const int row = goods_->currentRow();
    if (row < 0) return;
    const QString sn = goods_->value(row, QStringLiteral("g_sn")).toString();
    // An empty quantity box converts to 0, and AddCounterLine judges it. A nonempty result is the
    // reason for a refusal, and the bill's display is then left as it is.
    const QString why = AddCounterLine(billNo_, sn, edtSl->text().toDouble(), memberFactor());
    if (!why.isEmpty()) {
        Prompt::Info(why, this);
        // When the focus arrives in this box, eventFilter also closes the goods list.
        edtSl->setFocus();
        return;
    }
    reloadLines();
    // Overrides the position kept by reloadLines and selects the last row, which relies on
    // CounterLinesSql listing the newest line last.
    grid_->setCurrentRow(grid_->rowCount() - 1);
    goods_->hide();
    updateBottomHjje();
    edtSl->setText(QStringLiteral("1"));
    edtSpbh->setFocus();
}

// Falls back to the last line when no row is selected: with three lines and no selection it gives
// the id of row 2. An id of 0 means that there are no lines, matching the meaning of 0 in
// panelLine_.
qint64 TF_Posxs::currentLineId() const {
    int row = grid_->currentRow();
    if (row < 0) row = grid_->rowCount() - 1;
    return row < 0 ? 0 : grid_->value(row, QStringLiteral("id")).toLongLong();
}

// Uses the same fallback as currentLineId; the two must agree, or a panel would show the name of
// one line and change another.
QString TF_Posxs::currentLineValue(const QString& field) const {
    int row = grid_->currentRow();
    if (row < 0) row = grid_->rowCount() - 1;
    return row < 0 ? QString() : ValueText(grid_->value(row, field));
}

// Deletes without asking. The id has to be read before the reload, because the reload may move the
// selection to a neighbouring line.
void TF_Posxs::delCurrRec() {
    if (!hasLines()) return;
    DeleteCounterLine(billNo_, currentLineId());
    reloadLines();
    updateBottomJe();
}

void TF_Posxs::delAllRec() {
    if (!hasLines()) return;
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除所有信息吗！"), this)) return;
    DeleteCounterLines(billNo_);
    reloadLines();
    updateBottomJe();
}

// Parks the current sale and starts an empty one under a new number. A sale that is already parked
// is turned down before the user is asked, and a refusal by ParkCounterSale leaves the bill on
// screen.
void TF_Posxs::posGD() {
    if (!hasLines()) return;
    if (CounterSaleIsParked(billNo_)) {
        Prompt::Info(QStringLiteral("不允许重复挂单！"), this);
        return;
    }
    if (!Prompt::Ask(QStringLiteral("您确定挂单吗！"), this)) return;
    const QString why = ParkCounterSale(billNo_);
    if (!why.isEmpty()) {
        Prompt::Info(why, this);
        return;
    }
    setInitValue();
}

// Taking up a parked sale needs an empty counter, so the lines on screen must first be paid,
// parked or deleted.
void TF_Posxs::posJG() {
    if (hasLines()) {
        Prompt::Info(QStringLiteral("系统处于销售状态，不能解挂！"), this);
        return;
    }
    if (!F_Posxs_Jg) F_Posxs_Jg = new TF_Posxs_Jg;
    ShowModal(F_Posxs_Jg);
}

// Gives no result of its own; done finds out whether the payment went through by asking hasLines
// again afterwards.
void TF_Posxs::posFk() {
    if (!hasLines()) return;
    if (!F_Posxs_Fk) F_Posxs_Fk = new TF_Posxs_Fk;
    ShowModal(F_Posxs_Fk);
}

void TF_Posxs::posHy() {
    if (!F_Posxs_SeleHy) F_Posxs_SeleHy = new TF_Posxs_SeleHy;
    ShowModal(F_Posxs_SeleHy);
}

void TF_Posxs::posYxsp() {
    if (!hasLines()) return;
    // hidePanels resets panelLine_, so it has to come before the line is noted. From then on the
    // panel keeps that id, and confirming changes this line wherever the grid's selection has
    // moved.
    hidePanels();
    panelLine_ = currentLineId();
    lblSlName->setText(currentLineValue(QStringLiteral("g_name")));
    lblSlOld->setText(currentLineValue(QStringLiteral("ls_sl")));
    edtNewSl->setText(QStringLiteral("1"));
    pnlSl->show();
    edtNewSl->setFocus();
    edtNewSl->selectAll();
}

void TF_Posxs::posXgdj() {
    // The right is checked before the lines, so a user without it gets the message even when the
    // bill is empty.
    if (!FlagOn(posPriceEditable)) {
        Prompt::Info(QStringLiteral("您不能修改商品单价！"), this);
        return;
    }
    if (!hasLines()) return;
    hidePanels();
    panelLine_ = currentLineId();
    // The price before the member discount: the line's factor applies to the new one.
    const QString price =
        QString::number(currentLineValue(QStringLiteral("ls_dj")).toDouble(), 'f', 2);
    lblDjName->setText(currentLineValue(QStringLiteral("g_name")));
    lblDjOld->setText(price);
    edtNewDj->setText(price);
    pnlDj->show();
    edtNewDj->setFocus();
    edtNewDj->selectAll();
}

// A refusal keeps the panel open for another try. On success the lines are reloaded before the
// total is taken, and the focus returns to the code box for the next item.
void TF_Posxs::applyQuantityPanel() {
    const QString why = SetCounterLineQuantity(billNo_, panelLine_, edtNewSl->text().toDouble());
    if (!why.isEmpty()) {
        Prompt::Info(why, this);
        edtNewSl->setFocus();
        return;
    }
    reloadLines();
    updateBottomHjje();
    hidePanels();
    edtSpbh->setFocus();
}

// Follows the same steps as the quantity panel. The typed price is the one before the member's
// discount, as posXgdj displays it.
void TF_Posxs::applyPricePanel() {
    const QString why = SetCounterLinePrice(billNo_, panelLine_, edtNewDj->text().toDouble());
    if (!why.isEmpty()) {
        Prompt::Info(why, this);
        edtNewDj->setFocus();
        return;
    }
    reloadLines();
    updateBottomHjje();
    hidePanels();
    edtSpbh->setFocus();
}

void TF_Posxs::hidePanels() {
    pnlSl->hide();
    pnlDj->hide();
    // 0 stands for no open panel; reloadLines relies on it to skip its check for a vanished line.
    panelLine_ = 0;
}

void TF_Posxs::suoJi() {
    if (!F_PosXs_Lock) F_PosXs_Lock = new TF_PosXs_Lock;
    ShowModal(F_PosXs_Lock);
}

// Of the chosen font only the point size is used; family and style are ignored.
void TF_Posxs::showFontDialog() {
    QFontDialog dialog(grid_->view()->font(), this);
    dialog.setObjectName(QStringLiteral("FontDialog1"));
    if (ShowModal(&dialog) != QDialog::Accepted) return;
    const int size = dialog.selectedFont().pointSize();
    // Qt reports -1 as the point size of a font that is set in pixels, and there is nothing to
    // store then.
    if (size <= 0) return;
    try {
        // Saved before it is applied, so after a failed save the grid still shows the stored size.
        SaveCounterFontSize(size);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    QFont f = grid_->view()->font();
    f.setPointSize(size);
    grid_->view()->setFont(f);
}

// Code 0 means no key. The test for it keeps functions without a key, or names missing from keys_,
// from matching.
bool TF_Posxs::keyIs(const QString& function, int vk) const {
    const int code = keys_.value(function);
    return code != 0 && code == vk;
}

// Decides what a key does and returns true when it was used up. An open panel comes first, then
// Esc, then the configurable keys: F5 confirms the quantity panel while that is open, and
// otherwise runs whichever function holds F5.
bool TF_Posxs::handleKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool confirm = qtKey == Qt::Key_F5 || qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter;
    if (pnlSl->isVisible() && (qtKey == Qt::Key_Escape || confirm)) {
        if (confirm) {
            applyQuantityPanel();
        } else {
            hidePanels();
            edtSpbh->setFocus();
        }
        return true;
    }
    if (pnlDj->isVisible() && (qtKey == Qt::Key_Escape || confirm)) {
        if (confirm) {
            applyPricePanel();
        } else {
            hidePanels();
            edtSpbh->setFocus();
        }
        return true;
    }
    if (qtKey == Qt::Key_Escape) {
        // Does not close at once: reject leads to done, which asks about lines still on the bill.
        reject();
        return true;
    }
    const int vk = VirtualKeyOf(qtKey, modifiers);
    if (vk == 0) return false;
    try {
        // The order of this chain settles conflicts: if two functions had the same code, the one
        // tested first would run. Both payment functions lead to the same dialog, so either key
        // works.
        if (keyIs(QStringLiteral("数量"), vk)) {
            edtSl->setFocus();
            edtSl->selectAll();
        } else if (keyIs(QStringLiteral("删除"), vk)) {
            delCurrRec();
        } else if (keyIs(QStringLiteral("全清"), vk)) {
            delAllRec();
        } else if (keyIs(QStringLiteral("挂单"), vk)) {
            posGD();
        } else if (keyIs(QStringLiteral("解挂"), vk)) {
            posJG();
        } else if (keyIs(QStringLiteral("已选商品数量"), vk)) {
            posYxsp();
        } else if (keyIs(QStringLiteral("F7修改单价"), vk)) {
            posXgdj();
        } else if (keyIs(QStringLiteral("F2会员"), vk)) {
            posHy();
        } else if (keyIs(QStringLiteral("F5付款"), vk) || keyIs(QStringLiteral("付款"), vk)) {
            posFk();
        } else if (keyIs(QStringLiteral("锁机"), vk)) {
            suoJi();
        } else {
            // "钱箱" is shown and configurable; pressing it does nothing.
            return keyIs(QStringLiteral("钱箱"), vk);
        }
    } catch (const DbError& e) {
        // The key still counts as used after an error, so it is not passed on to do something else
        // as well.
        Prompt::Error(e.message(), this);
    }
    return true;
}

// Catches keys pressed while the focus is on a widget without the event filter, or passed on
// unused by a filtered one.
void TF_Posxs::keyPressEvent(QKeyEvent* event) {
    if (handleKey(event->key(), event->modifiers())) return;
    // F5 has no main button here: it is a hot key or nothing.
    if (event->key() == Qt::Key_F5) return;
    BaseWindow::keyPressEvent(event);
}

// Sees the events of the input boxes and grids before they do. For a key press the order is:
// editing in a panel's box, then hot keys, then the rules of the particular box. Returning true
// keeps the key from the widget.
bool TF_Posxs::eventFilter(QObject* watched, QEvent* event) {
    // Entering the code or quantity box closes the goods list and both panels.
    if (event->type() == QEvent::FocusIn && (watched == edtSpbh || watched == edtSl)) {
        goods_->hide();
        hidePanels();
    }
    if (event->type() != QEvent::KeyPress) return BaseWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // In a panel's own box, Delete, Backspace, the cursor keys and typed characters, with
    // Shift or Ctrl too, and the copy, paste and undo keys edit the box: the 删除 key must
    // not delete the line the panel is open for, nor another hot key run.
    if ((watched == edtNewSl || watched == edtNewDj) && editsPanelBox(key))
        return BaseWindow::eventFilter(watched, event);
    // Hot keys win over normal input, so a key assigned to a function never types into the code
    // box.
    if (handleKey(key->key(), key->modifiers())) return true;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == edtSpbh) {
        if (enter) {
            const QString text = edtSpbh->text().trimmed();
            // Cleared before the search, so the box is ready for the next code whether or not the
            // goods are found. The text was copied beforehand.
            edtSpbh->clear();
            if (!text.isEmpty()) {
                try {
                    setFilterGoods(text);
                } catch (const DbError& e) {
                    Prompt::Error(e.message(), this);
                }
            }
            return true;
        }
        // Codes, names and short codes: digits, Latin letters (as capitals) and Chinese;
        // every other character is swallowed.
        const QString text = key->text();
        // Keys without text, such as the arrows, and Backspace are left to the box so that it can
        // still be edited.
        if (text.isEmpty() || key->key() == Qt::Key_Backspace) return false;
        const QChar c = text.at(0);
        if (c.unicode() > 128 || c.isDigit()) return false;
        if (c.isLetter() && c.unicode() < 128) {
            if (c.isLower()) {
                // The capital is inserted at the cursor in place of the typed letter, "a" becoming
                // "A"; returning true stops the box from adding the lower-case one too.
                edtSpbh->insert(QString(c.toUpper()));
                return true;
            }
            return false;
        }
        // Swallows printable signs such as "-" and blanks. Control characters pass, so the copy
        // and paste keys keep working in the box.
        return c.isPrint() || c.isSpace();
    }
    // Enter in the quantity box leads on to the code box, so a quantity can be typed first and the
    // item after it.
    if (watched == edtSl && enter) {
        edtSpbh->setFocus();
        return true;
    }
    if (watched == goods_->view() && enter) {
        selectGoods();
        return true;
    }
    return BaseWindow::eventFilter(watched, event);
}

// Tells whether a key belongs to the text being edited in a panel. With Alt or Meta held it does
// not. Ctrl+Delete does, while F7, which has no text, ends up at false and stays a hot key.
bool TF_Posxs::editsPanelBox(const QKeyEvent* key) {
    // Shift and Ctrl make editing keys of their own (a selection, a word deleted or
    // skipped): they edit the box as well.
    if (key->modifiers() & ~(Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier))
        return false;
    switch (key->key()) {
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            break;
    }
    // Tested before keys with Ctrl are turned away below, since copy, paste and undo usually are
    // such keys.
    for (const QKeySequence::StandardKey edit :
         {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
          QKeySequence::Undo, QKeySequence::Redo})
        if (key->matches(edit)) return true;
    if (key->modifiers() & Qt::ControlModifier) return false;
    const QString text = key->text();
    // The text of Enter and Esc is a control character and not printable, so both go on to
    // handleKey and confirm or close the panel.
    return !text.isEmpty() && text.at(0).isPrint();
}

// Each way of closing the dialog ends here. While lines remain, the user can pay, discard them or
// stay; a plain return keeps the window open.
void TF_Posxs::done(int r) {
    if (isVisible() && hasLines()) {
        switch (Prompt::AskYesNoCancel(QStringLiteral("所选商品还未保存，是否保存？"), this)) {
            case PromptAnswer::Yes:
                posFk();
                // Closes only when the payment posted the sale.
                if (hasLines()) return;
                break;
            case PromptAnswer::No:
                try {
                    // The lines are stored in the database, so discarding them means deleting them
                    // there. If that fails the window stays open, and the bill is not left behind
                    // unnoticed.
                    DeleteCounterLines(billNo_);
                } catch (const DbError& e) {
                    Prompt::Error(e.message(), this);
                    return;
                }
                break;
            default:
                return;
        }
    }
    // Reached when the bill is empty or the window was not visible. The clock stops and both lists
    // are emptied; the next activation fills them again through setInitValue.
    clock_->stop();
    F_DataModule->NamedQuery(QStringLiteral("Q_Posxs"))->clear();
    F_DataModule->NamedQuery(QStringLiteral("Q_PosGoods"))->clear();
    BaseWindow::done(r);
}

}  // namespace jxc
