/*
 * Builds the class and supplier choosers and a bar that gathers the stock filters into one
 * StockFilter. The panels are made hidden and without a parent, so their owner has to place them
 * and connect their first button. In the bar, a confirmed class, a click on a check box or a
 * change of warehouse ends in queryRequested, and the receiver reads the state through filter().
 * The flag quiet_ holds that signal back while code, not the user, changes the controls.
 */
#include "kccx_filter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "datagrid.h"
#include "datagrid_filter.h"
#include "goodsclass.h"
#include "keyedcombo.h"
#include "line_picker_support.h"
#include "stock_window_support.h"

namespace jxc {

using namespace bill_window;

namespace {

const QString kAllClasses = QStringLiteral("所有类别");

}  // namespace

// With no node current the result is the same as for the root, so a caller need not check for a
// selection.
QString ClassPanel::chosenName() const {
    const QTreeWidgetItem* node = tree->currentItem();
    return !node || tree->currentIsRoot() ? kAllClasses : node->text(0);
}

// Code and name come from the same current node in one step, which keeps the box's text and its
// key in agreement.
void ClassPanel::takeInto(TakenBox& box) const {
    box.take(TreeClassSn(tree), chosenName());
}

ClassPanel MakeClassPanel() {
    ClassPanel p;
    p.panel = new QFrame;
    p.panel->setObjectName(QStringLiteral("RzPanel_GClass"));
    p.panel->setMaximumWidth(240);
    auto* lay = new QVBoxLayout(p.panel);
    p.tree = new GoodsClassTree;
    p.tree->setObjectName(QStringLiteral("tvClass"));
    p.tree->setContextMenuPolicy(Qt::NoContextMenu);  // a chooser, not the catalogue
    lay->addWidget(p.tree);
    auto* buttons = new QHBoxLayout;
    p.ok = button(buttons, "btnClassOk", QStringLiteral("确定"));
    QPushButton* exit = button(buttons, "btnClassExit", QStringLiteral("退出"));
    lay->addLayout(buttons);
    // The double click goes through the button, so whatever the owner connects to "确定" runs for
    // both ways of choosing.
    QObject::connect(p.tree, &QTreeWidget::itemDoubleClicked, p.ok, &QPushButton::click);
    QObject::connect(exit, &QPushButton::clicked, p.panel, &QWidget::hide);
    p.panel->hide();
    return p;
}

void SupplierPanel::filterSuppliers(const QString& text) const {
    // The filter works on the rows the grid already has. A first row is selected afterwards
    // because picking reads the current row, and the earlier one may have been filtered out.
    grid->setFilter(GridFilter::anyContains(
        {QStringLiteral("ghs_name"), QStringLiteral("ghs_jm"), QStringLiteral("ghs_sn")},
        text.trimmed()));
    SelectFirstRow(grid);
}

SupplierPanel MakeSupplierPanel(bool withContacts, const QString& okText, const QString& exitText) {
    SupplierPanel p;
    p.panel = new QFrame;
    p.panel->setObjectName(QStringLiteral("RzPanel_Ghs"));
    p.grid = new DataGrid;
    p.grid->setObjectName(QStringLiteral("gridGhs"));
    // This only binds the grid to the named query; the rows are read later, by the dialog as it
    // opens.
    p.grid->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Ghsxx")));
    p.grid->addColumn(QStringLiteral("ghs_sn"), QStringLiteral("编号"), 70);
    p.grid->addColumn(QStringLiteral("ghs_name"), QStringLiteral("供货商名称"), 160);
    if (withContacts) {
        p.grid->addColumn(QStringLiteral("ghs_lxr"), QStringLiteral("联系人"), 70);
        p.grid->addColumn(QStringLiteral("ghs_tele"), QStringLiteral("联系电话"), 90);
        p.grid->addColumn(QStringLiteral("ghs_address"), QStringLiteral("联系地址"), 160);
    }
    auto* lay = new QVBoxLayout(p.panel);
    lay->addWidget(p.grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    p.ok = button(buttons, "btnGhsOk", okText);
    p.exit = button(buttons, "btnGhsExit", exitText);
    lay->addLayout(buttons);
    QObject::connect(p.grid, &DataGrid::rowActivated, p.ok, &QPushButton::click);
    QObject::connect(p.exit, &QPushButton::clicked, p.panel, &QWidget::hide);
    p.panel->hide();
    return p;
}

StockFilterBar::StockFilterBar(const char* queryButton, QWidget* parent) : QWidget(parent) {
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    comCk_ = AddWarehouseBox(lay, QStringLiteral("仓库："));
    lay->addWidget(new QLabel(QStringLiteral("商品类别：")));
    tsplb_ = new QLineEdit;
    tsplb_->setObjectName(QStringLiteral("tsplb"));
    tsplb_->setReadOnly(true);
    // The box is read-only, so a mouse press on it is caught in eventFilter() and opens the class
    // panel instead of serving text entry.
    tsplb_->installEventFilter(this);
    lay->addWidget(tsplb_);
    QPushButton* btnClass = button(lay, "btnClass", QStringLiteral("..."));
    lay->addWidget(new QLabel(QStringLiteral("商品编号或名称：")));
    tkey_ = keyEdit("tkey", 0);
    lay->addWidget(tkey_);
    chk0_ = new QCheckBox(QStringLiteral("不显示库存为零的商品"));
    chk0_->setObjectName(QStringLiteral("chk0"));
    chkJy_ = new QCheckBox(QStringLiteral("显示禁用商品"));
    chkJy_->setObjectName(QStringLiteral("chkJy"));
    lay->addWidget(chk0_);
    lay->addWidget(chkJy_);
    query_ = button(lay, queryButton, QStringLiteral("查询(F2)"));
    lay->addStretch();

    classPanel_ = MakeClassPanel();
    classBox_.attach(tsplb_);

    connect(query_, &QPushButton::clicked, this, &StockFilterBar::queryRequested);
    connect(btnClass, &QPushButton::clicked, classPanel_.panel, &QWidget::show);
    // The class is taken before the signal is sent, since a receiver calling filter() at once must
    // find the new key.
    connect(classPanel_.ok, &QPushButton::clicked, this, [this] {
        classPanel_.takeInto(classBox_);
        classPanel_.panel->hide();
        emit queryRequested();
    });
    // clicked is used because setChecked() in reset() does not emit it; only the user's own click
    // asks for a query.
    for (QCheckBox* box : {chk0_, chkJy_})
        connect(box, &QCheckBox::clicked, this, &StockFilterBar::askQuery);
    // Unlike clicked, currentIndexChanged also fires when code changes the index, which is why
    // askQuery() has to look at quiet_.
    connect(comCk_, &QComboBox::currentIndexChanged, this, &StockFilterBar::askQuery);
}

// The press is passed on after opening the panel, so the box still handles it normally.
bool StockFilterBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tsplb_ && event->type() == QEvent::MouseButtonPress) classPanel_.panel->show();
    return QWidget::eventFilter(watched, event);
}

void StockFilterBar::askQuery() {
    if (!quiet_) emit queryRequested();
}

// The tree is reloaded before its top node is selected, and the class box is filled only after
// that, so it never keeps a class from before the reset. quiet_ spans the whole sequence because
// refilling the warehouses can change the index as well.
void StockFilterBar::reset(bool refillWarehouses) {
    quiet_ = true;
    if (refillWarehouses) {
        FillWarehouseBox(comCk_);
        classPanel_.tree->reload();
    }
    comCk_->setCurrentIndex(0);
    classPanel_.tree->selectNode(0);
    classPanel_.takeInto(classBox_);
    tkey_->clear();
    chk0_->setChecked(false);
    chkJy_->setChecked(false);
    quiet_ = false;
}

void StockFilterBar::setWarehouseQuietly(const QString& key) {
    quiet_ = true;
    // Entries are compared by key, not by the name shown. A key that is not in the box leaves the
    // present choice standing.
    for (int i = 0; i < comCk_->count(); ++i)
        if (GetCxComboKey(comCk_, i) == key) comCk_->setCurrentIndex(i);
    quiet_ = false;
}

bool StockFilterBar::hideClassPanel() {
    // isHidden() tells whether the panel itself was hidden, whatever the state of its window.
    // False leaves the key to the caller.
    if (classPanel_.panel->isHidden()) return false;
    classPanel_.panel->hide();
    return true;
}

QString StockFilterBar::classText() const {
    return tsplb_->text().trimmed();
}

StockFilter StockFilterBar::filter() const {
    StockFilter f;
    f.warehouse = WarehouseKey(comCk_);
    f.classCode = classBox_.key();
    // The text goes over as typed; nothing is trimmed here.
    f.text = tkey_->text();
    f.hideZero = chk0_->isChecked();
    f.showDisabled = chkJy_->isChecked();
    return f;
}

}  // namespace jxc
