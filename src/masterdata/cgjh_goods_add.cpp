/*
 * Runs the window that adds a goods item from within a bill and then carries on with that bill.
 * Activate reloads the lists and resets the boxes; save checks the input, stores the item, closes
 * the window and runs the follow-up registered under openMode. The new code and the opening
 * quantity travel in currentGoodsCode and dialogResult, so they have to be set before the
 * follow-up starts.
 */
#include "cgjh_goods_add.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "goodsclass.h"
#include "goodsclass_logic.h"
#include "prompt.h"
#include "spxxgl_logic.h"

namespace jxc {

TF_Cgjh_Goods_Add* F_Cgjh_Goods_Add = nullptr;

namespace {

// The map is built on the first call, so it is ready whichever code registers first, even during
// static initialization.
QHash<QString, std::function<void()>>& followUps() {
    static QHash<QString, std::function<void()>> f;
    return f;
}

}  // namespace

void RegisterQuickGoodsFollowUp(const QString& openMode, std::function<void()> followUp) {
    if (followUp)
        followUps().insert(openMode, std::move(followUp));
    else
        followUps().remove(openMode);
}

bool RunQuickGoodsFollowUp(const QString& openMode) {
    const auto it = followUps().constFind(openMode);
    if (it == followUps().constEnd()) return false;
    // A copy: the follow-up may register again while it runs.
    const std::function<void()> f = *it;
    f();
    return true;
}

// One window without a parent is kept and reused, so what the user typed survives closing;
// Activate has to reset it.
TF_Cgjh_Goods_Add* EnsureCgjhGoodsAdd() {
    if (!F_Cgjh_Goods_Add) F_Cgjh_Goods_Add = new TF_Cgjh_Goods_Add;
    return F_Cgjh_Goods_Add;
}

TF_Cgjh_Goods_Add::TF_Cgjh_Goods_Add(QWidget* parent) : GoodsEditWindow(true, parent) {
    setObjectName(QStringLiteral("F_Cgjh_Goods_Add"));
    setWindowTitle(QStringLiteral("增加商品"));
    code_->setPlaceholderText(QStringLiteral("可以输入条形码"));
    buildOpeningStock();
    connect(copyLink_, &QLabel::linkActivated, this, &TF_Cgjh_Goods_Add::openCopy);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fieldsLayout_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copyLink_);
    buttons->addStretch();
    buttons->addWidget(saveButton_);
    buttons->addWidget(exitButton_);
    layout->addLayout(buttons);
    connect(saveButton_, &QPushButton::clicked, this, &TF_Cgjh_Goods_Add::save);
}

void TF_Cgjh_Goods_Add::Activate() {
    // The code box keeps the code saved last. No class is chosen until one is confirmed, so
    // the barcode rule has no class key before that.
    hideLists();
    warehousePanel_->hide();
    fillAttributeLists();
    if (!fillWarehouses()) {
        Prompt::Info(QStringLiteral("请添加仓库信息！"), this);
        return;
    }
    OpenGoodsClassTable();
    tree_->reload();
    if (tree_->topLevelItemCount() == 0) {
        Prompt::Info(QStringLiteral("请添加商品类别！"), this);
        return;
    }
    classList_->setModel(OpenGoodsClassList());
    classTabs_->setCurrentIndex(0);
    if (GoodsClassCount() > 1) tree_->selectNode(1);
    for (QLineEdit* e : {name_, className_, maker_, note_, barcode_}) e->clear();
    // The number boxes start at "0" and not blank, so an untouched purchase price reads as 0 and
    // save() asks about it.
    for (QLineEdit* e : {purchasePrice_, salePrice_, minStock_, openingQty_}) e->setText("0");
    // Reset after the tree selection above, so the window starts without a class key whatever that
    // selection did.
    classCid = 0;
    classSn.clear();
}

void TF_Cgjh_Goods_Add::save() {
    const GoodsInput in = collectNew();
    const QString refusal = CheckNewGoods(in);
    if (!refusal.isEmpty()) {
        Prompt::Info(refusal, this);
        return;
    }
    // An empty price box is not asked about; a price that reads as 0 is.
    if (!purchasePrice_->text().trimmed().isEmpty() && NeedsZeroCostQuestion(in) &&
        !Prompt::Ask(kZeroCostQuestion, this)) {
        purchasePrice_->setFocus();
        return;
    }
    // Comes before the hand-over and accept(): if saving throws, the window stays open and no
    // follow-up runs.
    SaveNewGoods(in, CurrentMonth(), false);
    dialogResult = openingQty_->text().trimmed();
    currentGoodsCode = in.sn.trimmed();
    accept();
    // Runs after accept(), so this window is already closed when the line dialog opens. Without a
    // registered mode the false result is ignored and the window simply closes.
    RunQuickGoodsFollowUp(openMode);
}

void TF_Cgjh_Goods_Add::openCopy() {
    copyOldGoods(QStringLiteral("2"), false);
}

// Qt's accept() and reject() both end here, so the two class queries are emptied after a save as
// well as after a cancel. On a save that happens before the follow-up runs.
void TF_Cgjh_Goods_Add::done(int result) {
    F_DataModule->NamedQuery(QStringLiteral("Q_GoodsClass"))->clear();
    F_DataModule->NamedQuery(QStringLiteral("ADOQueryGoodsClass2"))->clear();
    GoodsEditWindow::done(result);
}

void TF_Cgjh_Goods_Add::closeEvent(QCloseEvent* event) {
    // Not the goods windows' closing: the catalogue is not involved and the code handed
    // to the line dialog must stay.
    BaseWindow::closeEvent(event);
}

}  // namespace jxc
