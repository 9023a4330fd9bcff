/*
 * Finds goods to put on the purchase or return reference list, by condition, by goods text or by
 * supplier. chooseMode shows the page of one mode and runs its search at once; the three searches
 * fill the same result grid, and addSelected takes the current row from it whatever the mode.
 * setList decides which of the two lists receives the goods, and the add buttons, F2 and
 * activating a row all end in addSelected. The class and supplier panels lie over the window and
 * hand their choice to class_ and supplier_ before a search reads it.
 */
#include "kccx_add.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "datagrid.h"
#include "goodsclass.h"
#include "kccx_jth.h"
#include "kccx_jth_logic.h"
#include "line_picker_support.h"
#include "lookups.h"
#include "panel_over.h"
#include "prompt.h"

namespace jxc {

using namespace bill_window;

TF_Kccx_Add* F_Kccx_Add = nullptr;

namespace {

// The range is set because a QSpinBox otherwise stops at 0 to 99; negative limits are allowed too,
// as for a search on stock below -5.
QSpinBox* threshold(const char* name) {
    auto* box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(-99999, 99999);
    return box;
}

}  // namespace

TF_Kccx_Add::TF_Kccx_Add(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Kccx_Add"));
    resize(900, 600);
    auto* group = new QGroupBox(QStringLiteral("查询库存商品"));
    auto* groupLay = new QVBoxLayout(group);
    auto* modeRow = new QHBoxLayout;
    const char* modeNames[] = {"rbCondition", "rbGoods", "rbSupplier"};
    const char* modeCaptions[] = {"按条件查询", "按商品查询", "按供货商查询"};
    // One index ties together a mode's radio button, page and add button, and it is cast to Mode
    // below. The order of these arrays must therefore follow the values of Mode.
    for (int i = 0; i < 3; ++i) {
        modes_[i] = new QRadioButton(QString::fromUtf8(modeCaptions[i]));
        modes_[i]->setObjectName(QLatin1String(modeNames[i]));
        modeRow->addWidget(modes_[i]);
        pages_[i] = new QWidget;
    }
    modeRow->addStretch();
    groupLay->addLayout(modeRow);

    // Condition mode, on two rows so that the window fits the screen: the period and the
    // class, then the condition and the buttons.
    auto* condRows = new QVBoxLayout(pages_[0]);
    auto* cond = new QHBoxLayout;
    period_ =
        AddPeriodBoxes(cond, this, QStringLiteral("起始日期从："), [this] { conditionSearch(); });
    cond->addWidget(new QLabel(QStringLiteral("商品类别：")));
    tsplb_ = new QLineEdit;
    tsplb_->setObjectName(QStringLiteral("tsplb"));
    tsplb_->setReadOnly(true);
    class_.attach(tsplb_);
    QPushButton* btnClass = pickerButton("btnClass");
    cond->addLayout(editWithButton(tsplb_, btnClass));
    cond->addStretch();
    condRows->addLayout(cond);
    // From here cond is the second row; the widgets added above stay in the first.
    cond = new QHBoxLayout;
    condRows->addLayout(cond);
    cond->addWidget(new QLabel(QStringLiteral("查询条件：销售量大于：")));
    tXssl_ = threshold("tXssl");
    cond->addWidget(tXssl_);
    cond->addWidget(new QLabel(QStringLiteral("或库存小于：")));
    tKcsl_ = threshold("tKcsl");
    cond->addWidget(tKcsl_);
    QPushButton* btnCx1 = button(cond, "btnCx1", QStringLiteral("查询"));
    // The add buttons are made without a caption, since setList words them for the list in use.
    addButtons_[0] = button(cond, "btnAdd1", QString());
    cond->addStretch();
    // Goods mode.
    auto* goods = new QHBoxLayout(pages_[1]);
    goods->addWidget(new QLabel(QStringLiteral("输入商品编号或名称：")));
    tGoods_ = keyEdit("tGoods", 0);
    goods->addWidget(tGoods_, 1);
    QPushButton* btnCx2 = button(goods, "btnCx2", QStringLiteral("查询"));
    chkBj_ = new QCheckBox(QStringLiteral("只显示库存报警商品"));
    chkBj_->setObjectName(QStringLiteral("chkBj"));
    goods->addWidget(chkBj_);
    addButtons_[1] = button(goods, "btnAdd2", QString());
    // Supplier mode.
    auto* supplier = new QHBoxLayout(pages_[2]);
    supplier->addWidget(new QLabel(QStringLiteral("输入供货商名称或简码：")));
    tGhs_ = keyEdit("tGhs", 0);
    supplier_.attach(tGhs_);
    supplier->addWidget(tGhs_, 1);
    QPushButton* btnCx3 = button(supplier, "btnCx3", QStringLiteral("查询"));
    addButtons_[2] = button(supplier, "btnAdd3", QString());
    for (QWidget* page : pages_) groupLay->addWidget(page);

    classes_ = MakeClassPanel();
    suppliers_ = MakeSupplierPanel(true, QStringLiteral("确定(F5)"), QStringLiteral("退出(Esc)"));
    // All three searches open their statements on this grid, so each replaces the rows of the one
    // before, and each must supply g_sn, which addSelected reads.
    result_ = StockGrid("gridResult", "Q_Ckjth",
                        {{"g_sn", "商品编号", 80, StockColumn::Text},
                         {"g_name", "商品名称", 140, StockColumn::Text},
                         {"gc_name", "所属类别", 90, StockColumn::Text},
                         {"dw_name", "单位", 45, StockColumn::Text},
                         {"gg_name", "规格型号", 80, StockColumn::Text},
                         {"color_name", "颜色", 50, StockColumn::Text},
                         {"xssl", "销售数量", 70, StockColumn::Quantity},
                         {"g_kc", "库存数量", 70, StockColumn::Quantity}});
    result_->setFooter(0, FooterItem::Caption(QStringLiteral("记录总数：")));
    result_->setFooter(QStringLiteral("g_name"), FooterItem::Count());
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addWidget(result_, 1);
    // The class list opens over the result at its left; the supplier list hangs over the
    // window from the supplier box.
    new PanelOver(classes_.panel, result_, PanelSide::Left);
    new PanelOver(suppliers_.panel, this, PanelSide::Below, tGhs_);

    for (int i = 0; i < 3; ++i) {
        // clicked is emitted for the user's clicks but not for setChecked, so chooseMode can check
        // the button itself without being called again.
        connect(modes_[i], &QRadioButton::clicked, this,
                [this, i] { chooseMode(static_cast<Mode>(i)); });
        connect(addButtons_[i], &QPushButton::clicked, this, &TF_Kccx_Add::addSelected);
    }
    connect(result_, &DataGrid::rowActivated, this, [this](int) { addSelected(); });
    connect(btnClass, &QPushButton::clicked, classes_.panel, &QWidget::show);
    // The class is taken over before the search, which reads its key from class_.
    connect(classes_.ok, &QPushButton::clicked, this, [this] {
        classes_.takeInto(class_);
        classes_.panel->hide();
        conditionSearch();
    });
    connect(btnCx1, &QPushButton::clicked, this, &TF_Kccx_Add::conditionSearch);
    connect(btnCx2, &QPushButton::clicked, this, &TF_Kccx_Add::goodsSearch);
    connect(chkBj_, &QCheckBox::clicked, this, &TF_Kccx_Add::goodsSearch);
    // This button opens the supplier list instead of searching; the search follows once
    // pickSupplier has taken a row.
    connect(btnCx3, &QPushButton::clicked, suppliers_.panel, &QWidget::show);
    // textEdited reports typing only, so a name put into the box by code does not open the panel
    // again.
    connect(tGhs_, &QLineEdit::textEdited, this, [this](const QString& text) {
        suppliers_.panel->show();
        suppliers_.filterSuppliers(text);
    });
    connect(suppliers_.ok, &QPushButton::clicked, this, &TF_Kccx_Add::pickSupplier);
    // Starts with the purchase list; this has to come after the add buttons exist, as setList
    // writes their captions.
    setList(kPurchaseList);
}

// Any flag other than kPurchaseList is treated as the return list, here and in addSelected. The
// rows already found stay, as the searches do not depend on the flag.
void TF_Kccx_Add::setList(const QString& flag) {
    flag_ = flag;
    const bool purchase = flag == kPurchaseList;
    setWindowTitle(purchase ? QStringLiteral("添加参考进货商品")
                            : QStringLiteral("添加参考退货商品"));
    for (QPushButton* b : addButtons_)
        b->setText(purchase ? QStringLiteral("添加到进货参考(F2)")
                            : QStringLiteral("添加到退货参考(F2)"));
}

// Puts the window back to condition mode with no class, this month and both limits at 0.
// chooseMode comes last because it runs the condition search, which reads these values.
void TF_Kccx_Add::Activate() {
    classes_.tree->reload();
    classes_.tree->selectNode(0);
    classes_.panel->hide();
    suppliers_.panel->hide();
    suppliers_.grid->clearFilter();
    // A database error here is reported and activation goes on, so the condition and goods
    // searches are still offered without a fresh supplier list.
    try {
        OpenGhsList();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    class_.clear();
    period_.setThisMonth();
    tXssl_->setValue(0);
    tKcsl_->setValue(0);
    chooseMode(Mode::Condition);
}

// Also called from code, hence the setChecked. A click on the second button passes 1: pages_[1] is
// shown, pages_[0] and pages_[2] are hidden, and the search of that mode refreshes the result so
// that it matches the visible page.
void TF_Kccx_Add::chooseMode(Mode mode) {
    const int index = static_cast<int>(mode);
    modes_[index]->setChecked(true);
    for (int i = 0; i < 3; ++i) pages_[i]->setVisible(i == index);
    if (mode == Mode::Condition) conditionSearch();
    if (mode == Mode::Goods) goodsSearch();
    if (mode == Mode::Supplier) supplierSearch();
}

void TF_Kccx_Add::conditionSearch() {
    Params p;
    const QString sql = ConditionSearchSql(class_.key(), period_.fromText(), period_.toText(),
                                           tXssl_->value(), tKcsl_->value(), &p);
    OpenStockGrid(result_, "Q_Ckjth", sql, p);
}

void TF_Kccx_Add::goodsSearch() {
    // The alert option replaces the goods text: the box is emptied before the statement is built
    // from it. Unticking the option then searches with an empty text, because the earlier one is
    // gone.
    if (chkBj_->isChecked()) tGoods_->clear();
    Params p;
    const QString sql = GoodsSearchSql(tGoods_->text(), chkBj_->isChecked(), &p);
    OpenStockGrid(result_, "Q_Ckjth", sql, p);
}

// Passes the text of the box as well as the key held by supplier_, so it can also run when
// chooseMode calls it before a supplier has been picked.
void TF_Kccx_Add::supplierSearch() {
    Params p;
    const QString sql = SupplierSearchSql(supplier_.text(), &p, supplier_.key());
    OpenStockGrid(result_, "Q_Ckjth", sql, p);
}

// With no supplier listed nothing is taken and the panel stays open for other text. Otherwise the
// number and name go into supplier_ first, since supplierSearch reads both from there.
void TF_Kccx_Add::pickSupplier() {
    if (suppliers_.grid->rowCount() == 0) return;
    supplier_.take(CurrentText(suppliers_.grid, "ghs_sn"),
                   CurrentText(suppliers_.grid, "ghs_name"));
    suppliers_.panel->hide();
    supplierSearch();
}

void TF_Kccx_Add::addSelected() {
    // An empty result has no current row to take a goods number from.
    if (result_->rowCount() == 0) return;
    AddToReferenceAsking(CurrentText(result_, "g_sn"), flag_ == kPurchaseList,
                         QStringLiteral("参考进货中已存在该商品，是否修改数量？"), this);
}

// F2 is tested first and adds the current result row even while the supplier panel is open. F5 and
// Escape belong to that panel only while it is visible; when it is hidden they pass to BaseWindow.
void TF_Kccx_Add::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2) {
        addSelected();
        return;
    }
    if (suppliers_.panel->isVisible() && event->key() == Qt::Key_F5) {
        pickSupplier();
        return;
    }
    if (suppliers_.panel->isVisible() && event->key() == Qt::Key_Escape) {
        suppliers_.panel->hide();
        return;
    }
    BaseWindow::keyPressEvent(event);
}

}  // namespace jxc
