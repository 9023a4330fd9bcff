/*
 * Builds one goods form and the two windows based on it, one entering new goods and one changing a
 * stored row. Activate fills lists and fields, the operator edits, and save collects the fields
 * into a GoodsInput, has it checked, writes it and reopens the goods list. The chosen class is
 * held in classCid and classSn, and the class box only displays its name. The derived constructors
 * lay out the widgets the base constructor made. Setting the code from the program does not start
 * the barcode rule, so a path that needs the rule calls applyBarcodeRule itself.
 */
#include "spxxgl_add.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "color.h"
#include "datagrid.h"
#include "datamodule.h"
#include "dwgl.h"
#include "ggxh.h"
#include "globals.h"
#include "goodsclass.h"
#include "goodsclass_logic.h"
#include "keyedcombo.h"
#include "modal.h"
#include "numbering.h"
#include "panel_over.h"
#include "prompt.h"
#include "settings.h"
#include "skins.h"
#include "spxxgl.h"
#include "spxxgl_copy.h"
#include "spxxgl_logic.h"
#include "spxxgl_price.h"
#include "tips.h"

namespace jxc {

TF_Spxxgl_Add* F_Spxxgl_Add = nullptr;
TF_Spxxgl_Modi* F_Spxxgl_Modi = nullptr;

namespace {

// A maxLength of 0 means no limit of its own and leaves Qt's default in place. A positive limit
// cuts text put in by setText as well as typed text, so a 40-character name set into a box made
// with 32 keeps its first 32.
QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength = 0) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QComboBox* comboBox(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// The text of an attribute list; its extra item is no value.
QString attrText(const QComboBox* box, GoodsAttr attr) {
    const QString t = box->currentText();
    return t == AttrInfo(attr).extraItem ? QString() : t;
}

// The search starts at index 1, so the first item is never selected by a match. The comparison is
// exact, and a text that is not in the list leaves the current selection as it was.
void positionOn(QComboBox* box, const QString& text) {
    for (int i = 1; i < box->count(); ++i)
        if (box->itemText(i) == text) {
            box->setCurrentIndex(i);
            return;
        }
}

}  // namespace

// The base makes the widgets and the field grid but gives the window no layout. Each derived
// constructor places fieldsLayout_ and the two buttons where it wants them.
GoodsEditWindow::GoodsEditWindow(bool addMode, QWidget* parent)
    : BaseWindow(parent), addMode_(addMode) {
    resize(720, 460);
    className_ = lineEdit(this, "EditClass");
    className_->setReadOnly(true);
    className_->setPlaceholderText(QStringLiteral("请点击红色按钮,选择商品分类!"));
    classButton_ = button(this, "BtnClass", QStringLiteral("..."));
    classButton_->setStyleSheet(QStringLiteral("font-weight: bold"));
    Skins::setTone(classButton_, TextTone::Alert);
    code_ = lineEdit(this, "EditSn", 20);
    if (!addMode) code_->setPlaceholderText(QStringLiteral("可以输入条形码"));
    name_ = lineEdit(this, "EditName", 32);
    nameButton_ = button(this, "BtnName", QStringLiteral("..."));
    barcode_ = lineEdit(this, "EditTm", 32);
    specBox_ = comboBox(this, "ComboGgxh");
    colourBox_ = comboBox(this, "ComboColor");
    unitBox_ = comboBox(this, "ComboDw");
    purchasePrice_ = lineEdit(this, "EditJj");
    salePrice_ = lineEdit(this, "EditSj");
    priceButton_ = button(this, "BtnPrice", QStringLiteral("..."));
    minStock_ = lineEdit(this, "EditZdkc");
    // The upper bound fits a 32-bit int, so the toInt in collect cannot overflow on a number typed
    // here.
    minStock_->setValidator(new QIntValidator(0, 999999999, minStock_));
    maker_ = lineEdit(this, "EditSccs", 32);
    note_ = lineEdit(this, "EditBz", 32);
    saveButton_ = button(this, "BtnSave", QStringLiteral("保存(F5)"));
    exitButton_ = button(this, "BtnExit", QStringLiteral("退出(Esc)"));
    setMainButton(saveButton_);

    auto* fields = new QGridLayout;
    auto withButton = [this](QWidget* w, QPushButton* b) {
        auto* box = new QWidget(this);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(w, 1);
        h->addWidget(b);
        b->setFixedWidth(28);
        return box;
    };
    int r = 0;
    // Adds one line of the grid, two label and field pairs wide, and moves r on. The second pair
    // is left out when w2 is null.
    auto row = [&](const QString& l1, QWidget* w1, const QString& l2, QWidget* w2) {
        fields->addWidget(new QLabel(l1, this), r, 0);
        fields->addWidget(w1, r, 1);
        if (w2) {
            fields->addWidget(new QLabel(l2, this), r, 2);
            fields->addWidget(w2, r, 3);
        }
        ++r;
    };
    row(QStringLiteral("商品类别："), withButton(className_, classButton_),
        QStringLiteral("商品编号："), code_);
    row(QStringLiteral("商品名称："), withButton(name_, nameButton_), QStringLiteral("商品条码："),
        barcode_);
    row(QStringLiteral("规格型号："), specBox_, QStringLiteral("颜色："), colourBox_);
    row(QStringLiteral("单位："), unitBox_, QStringLiteral("最低库存："), minStock_);
    row(QStringLiteral("预设进价："), purchasePrice_, QStringLiteral("预设售价："),
        withButton(salePrice_, priceButton_));
    row(QStringLiteral("生产厂商："), maker_, QStringLiteral("备注："), note_);
    fieldsLayout_ = fields;
    // The next free grid row. The six calls above used rows 0 to 5, so this is 6, and
    // buildOpeningStock puts the opening quantity there.
    fieldsRow_ = r;

    // Class panel: tree and history list with "操作", "确认", "退出".
    classPanel_ = new QWidget(this);
    classPanel_->setObjectName(QStringLiteral("PanelClass"));
    classTabs_ = new QTabWidget(classPanel_);
    tree_ = new GoodsClassTree(classTabs_);
    // The tree must stay the first tab: confirmClass takes tab index 0 as the tree and any other
    // index as the history list.
    classTabs_->addTab(tree_, QStringLiteral("分类列表"));
    classList_ = new DataGrid(classTabs_);
    classList_->setObjectName(QStringLiteral("GridGoodsClass2"));
    classList_->addColumn(QStringLiteral("gc_name"), QString());
    classList_->view()->horizontalHeader()->hide();
    classList_->view()->horizontalHeader()->setStretchLastSection(true);
    classTabs_->addTab(classList_, QStringLiteral("选择历史"));
    auto* opButton = button(classPanel_, "BtnClassMenu", QStringLiteral("操作"));
    auto* okButton = button(classPanel_, "BtnClassOk", QStringLiteral("确认"));
    auto* closeButton = button(classPanel_, "BtnClassExit", QStringLiteral("退出"));
    auto* panelLayout = new QVBoxLayout(classPanel_);
    panelLayout->addWidget(classTabs_);
    auto* panelButtons = new QHBoxLayout;
    for (QPushButton* b : {opButton, okButton, closeButton}) panelButtons->addWidget(b);
    panelLayout->addLayout(panelButtons);
    classPanel_->hide();

    namePanel_ = new QListWidget(this);
    namePanel_->setObjectName(QStringLiteral("ListName"));
    namePanel_->hide();
    // Both lists hang over the window from their boxes.
    new PanelOver(classPanel_, this, PanelSide::Below, className_);
    new PanelOver(namePanel_, this, PanelSide::Below, name_);

    connect(classButton_, &QPushButton::clicked, this, &GoodsEditWindow::showClassPanel);
    // The class box is read-only: a click into it shows the class panel as its button does.
    className_->installEventFilter(this);
    connect(opButton, &QPushButton::clicked, this, [this, opButton] {
        // The menu is brought up to date before it pops up, because the selection in the tree may
        // have changed since it was last shown.
        tree_->updateMenu();
        tree_->classMenu()->popup(opButton->mapToGlobal(QPoint(0, opButton->height())));
    });
    connect(okButton, &QPushButton::clicked, this, &GoodsEditWindow::confirmClass);
    connect(closeButton, &QPushButton::clicked, classPanel_, &QWidget::hide);
    // A click only moves the panel's selection; the class the window acts on, barcode rule
    // included, is the one confirmed.
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, &GoodsEditWindow::confirmClass);
    connect(classList_, &DataGrid::rowActivated, this, [this](int) { confirmClass(); });
    // The history list shows the result of a query, so it is opened again when the tree reports a
    // changed or renamed class. Otherwise it would go on offering the old rows.
    auto reopenHistory = [this] { classList_->setModel(OpenGoodsClassList()); };
    connect(tree_, &GoodsClassTree::classesChanged, this, reopenHistory);
    connect(tree_, &GoodsClassTree::classRenamed, this, reopenHistory);
    // textEdited fires for the operator's typing only, not for setText. confirmClass and takeCopy,
    // which set the code from the program, therefore call the rule themselves, and loading a
    // stored item leaves its barcode alone.
    connect(code_, &QLineEdit::textEdited, this, &GoodsEditWindow::applyBarcodeRule);
    connect(nameButton_, &QPushButton::clicked, this, [this] {
        // The button works as a switch: a second press puts the open list away.
        if (namePanel_->isVisible()) {
            namePanel_->hide();
            return;
        }
        namePanel_->clear();
        // The names are fetched at each opening with the current classSn, so the list follows a
        // class confirmed in the meantime.
        namePanel_->addItems(GoodsNamesInClass(classSn));
        namePanel_->show();
    });
    connect(namePanel_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The name is built from the item's text and the code, not from what the box holds. A
        // double-click first arrives as a click, and the same name is then set twice instead of
        // being extended twice.
        name_->setText(ExtendPickedName(item->text(), code_->text()));
    });
    connect(namePanel_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        name_->setText(ExtendPickedName(item->text(), code_->text()));
        namePanel_->hide();
    });
    // This signal also fires when the program refills or positions the list. onAttrChosen must
    // therefore do nothing unless the extra item is the current one.
    connect(specBox_, &QComboBox::currentIndexChanged, this,
            [this] { onAttrChosen(specBox_, int(GoodsAttr::Spec)); });
    connect(colourBox_, &QComboBox::currentIndexChanged, this,
            [this] { onAttrChosen(colourBox_, int(GoodsAttr::Colour)); });
    connect(unitBox_, &QComboBox::currentIndexChanged, this,
            [this] { onAttrChosen(unitBox_, int(GoodsAttr::Unit)); });
    connect(priceButton_, &QPushButton::clicked, this, &GoodsEditWindow::openPrices);
    // close() sends a close event, so leaving by this button goes through the clean-up in
    // closeEvent.
    connect(exitButton_, &QPushButton::clicked, this, &QDialog::close);
}

QString GoodsEditWindow::attrCallerTag() const {
    return addMode_ ? QStringLiteral("spxxgl_add") : QStringLiteral("spxxgl_modi");
}

// Called from the constructor of a window that enters new goods, before that window connects or
// places copyLink_. In a window that doesn't call it, the opening stock pointers stay null, which
// clearCopyStock and eventFilter test for.
void GoodsEditWindow::buildOpeningStock() {
    openingQty_ = lineEdit(this, "EditQty");
    warehouse_ = comboBox(this, "ComboCk");
    warehousePanel_ = new QWidget(this);
    warehousePanel_->setObjectName(QStringLiteral("PanelCk"));
    auto* ckLayout = new QHBoxLayout(warehousePanel_);
    ckLayout->setContentsMargins(0, 0, 0, 0);
    ckLayout->addWidget(new QLabel(QStringLiteral("期初仓库："), warehousePanel_));
    ckLayout->addWidget(warehouse_, 1);
    auto* ckClose = button(warehousePanel_, "BtnCkClose", QStringLiteral("X"));
    ckClose->setFixedWidth(28);
    ckLayout->addWidget(ckClose);
    connect(ckClose, &QPushButton::clicked, warehousePanel_, &QWidget::hide);
    // The warehouse choice shows on a click into the opening quantity and whenever a
    // quantity is entered, so the operator sees where the opening stock goes.
    openingQty_->installEventFilter(this);
    connect(openingQty_, &QLineEdit::textEdited, warehousePanel_, &QWidget::show);
    // Catches quantities set from the program too, which textEdited does not report. Resetting the
    // box to "0" does not bring the panel up, while "5" does.
    connect(openingQty_, &QLineEdit::textChanged, this, [this](const QString& text) {
        double qty = 0;
        if (ReadNumber(text, NumberStyle::Money, &qty) && qty > 0) warehousePanel_->show();
    });
    copyLink_ = new QLabel(QStringLiteral("<a href=\"#\">从老商品复制</a>"), this);
    copyLink_->setObjectName(QStringLiteral("LinkCopy"));

    fieldsLayout_->addWidget(new QLabel(QStringLiteral("期初数量："), this), fieldsRow_, 0);
    fieldsLayout_->addWidget(openingQty_, fieldsRow_, 1);
    fieldsLayout_->addWidget(warehousePanel_, fieldsRow_, 2, 1, 2);
    ++fieldsRow_;
}

bool GoodsEditWindow::fillWarehouses() {
    // The default warehouse (ck_default set, 1) first, then the newest: opening stock goes
    // to the default warehouse unless another one is chosen. A plain "ck_default" would
    // sort the default (1) after the others (0).
    FillKeyedComboItems(warehouse_, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                        QStringLiteral("ck_sn"), QStringLiteral("(ck_default<>0) desc,id desc"));
    // An empty list is reported before an index is chosen, so the caller can tell the operator to
    // add a warehouse.
    if (warehouse_->count() == 0) return false;
    warehouse_->setCurrentIndex(0);
    return true;
}

GoodsInput GoodsEditWindow::collectNew() const {
    GoodsInput in = collect();
    in.openingQty = NumberOrNaN(openingQty_->text(), GoodsOpeningQtyField());
    // With no warehouse selected the index is -1 and there is no key to read, so the input carries
    // a null string for the warehouse.
    in.warehouseSn = warehouse_->currentIndex() >= 0
                         ? GetComboKey(warehouse_, warehouse_->currentIndex())
                         : QString();
    return in;
}

void GoodsEditWindow::clearCopyStock() {
    // A copy is a new item that the shop has not received: the original's stock is its own,
    // and taken over it would enter stock (and its value) from nothing.
    if (openingQty_) openingQty_->setText(QStringLiteral("0"));
}

// Runs the copy window and takes over its choice. Leaving that window without a choice returns
// false before a field or the class is touched.
bool GoodsEditWindow::copyOldGoods(const QString& target, bool extendName) {
    // copyTarget works in both directions. It goes in as the target mark, for example "1" from the
    // add window, and the copy window overwrites it with the class code of the chosen goods before
    // it accepts.
    copyTarget = target;
    // The copy window is made on first use and kept, so later calls reuse it. Its Activate clears
    // the previous search.
    if (!F_Spxxgl_Copy) F_Spxxgl_Copy = new TF_Spxxgl_Copy(this);
    if (ShowModal(F_Spxxgl_Copy) != QDialog::Accepted) return false;
    // These refer to fields of the copy window, which still exists after the dialog has ended.
    const GoodsRecord& src = F_Spxxgl_Copy->chosen;
    const QString& code = F_Spxxgl_Copy->chosenCode;
    // With extendName, an item named "Mug" that gets the new code "0102" becomes "Mug 0102".
    // Without it the name is taken unchanged.
    takeCopy(src, code, extendName ? QString(src.name % QStringLiteral(" ") % code) : src.name);
    // By now this is the class code written by the copy window's confirm, no longer the target
    // passed in.
    classSn = copyTarget;
    classCid = src.gcCid;
    return true;
}

void GoodsEditWindow::takeCopy(const GoodsRecord& src, const QString& code, const QString& name) {
    // fillFromCopy comes first because it sets the code and the class the barcode rule needs. It
    // also brings in the original's barcode and must be followed by the clearing below, since the
    // rule is given whatever the box holds.
    fillFromCopy(src, code, name);
    clearCopyStock();
    // The original keeps its barcode: the copy starts with what the rule gives its own code
    // and class, or with none.
    barcode_->clear();
    applyBarcodeRule();
}

void GoodsEditWindow::fillAttributeLists() {
    RefillAttrList(specBox_, GoodsAttr::Spec, QString());
    RefillAttrList(colourBox_, GoodsAttr::Colour, QString());
    RefillAttrList(unitBox_, GoodsAttr::Unit, QString());
}

void GoodsEditWindow::onAttrChosen(QComboBox* box, int kind) {
    const GoodsAttr attr = GoodsAttr(kind);
    // Ordinary choices end here. Only the extra item, which stands for no value, opens the
    // maintenance window of its list.
    if (box->currentText() != AttrInfo(attr).extraItem) return;
    // Set before the window is shown, so that it can tell which form opened it.
    callerTag = attrCallerTag();
    GoodsAttrWindow* w = nullptr;
    switch (attr) {
        case GoodsAttr::Unit:
            if (!F_Dwgl) F_Dwgl = new TF_Dwgl(this);
            w = F_Dwgl;
            break;
        case GoodsAttr::Colour:
            if (!F_Color) F_Color = new TF_Color(this);
            w = F_Color;
            break;
        case GoodsAttr::Spec:
            if (!F_Ggxh) F_Ggxh = new TF_Ggxh(this);
            w = F_Ggxh;
            break;
    }
    // The maintenance window is shared by its callers, so it is told at each opening which list it
    // is working for.
    w->setCallerList(box);
    ShowModal(w);
}

// Takes the selection of the visible tab as the goods class. The root of the tree, an empty
// selection and a class that can no longer be found all leave the window unchanged, with the panel
// still open.
void GoodsEditWindow::confirmClass() {
    GoodsClassRow row;
    if (classTabs_->currentIndex() == 0) {
        if (!tree_->currentItem() || tree_->currentIsRoot()) return;
        row = GoodsClassByCid(tree_->currentCid());
    } else {
        const int r = classList_->currentRow();
        if (r < 0) return;
        row = GoodsClassByCid(classList_->value(r, QStringLiteral("gc_cid")).toLongLong());
    }
    // A cid of 0 marks a class that was not found, for instance a history row whose class is gone.
    if (row.cid == 0) return;
    className_->setText(row.name);
    classCid = row.cid;
    classSn = row.sn;
    // Only new goods get a number by class. In the modify window the code stays, since the stored
    // item already has one.
    if (addMode_ && FlagOn(autoGoodsCode)) code_->setText(GetNextGoodsSn(QString::number(row.cid)));
    classPanel_->hide();
    // Must follow the new class and code, because the rule reads both and setText did not trigger
    // it.
    applyBarcodeRule();
}

void GoodsEditWindow::applyBarcodeRule() {
    // Without a class the rule gets an empty key rather than "0". A classCid of 12 is passed as
    // "12".
    const QString classKey = classCid > 0 ? QString::number(classCid) : QString();
    barcode_->setText(ApplyBarcodeRule(code_->text(), barcode_->text(), classKey));
}

// Shared by copying and by loading an item to change, so it takes over the source's barcode and
// does not run the rule. The attribute lists must be filled beforehand, because positionOn can
// only select items that are there.
void GoodsEditWindow::fillFromCopy(const GoodsRecord& src, const QString& code,
                                   const QString& name) {
    code_->setText(code);
    className_->setText(src.gcName);
    name_->setText(name);
    barcode_->setText(src.barcode);
    specBox_->setCurrentText(src.spec);
    positionOn(specBox_, src.spec);
    positionOn(unitBox_, src.unit);
    if (!src.colour.isEmpty()) positionOn(colourBox_, src.colour);
    minStock_->setText(QString::number(src.minStock));
    purchasePrice_->setText(MoneyText(src.purchasePrice));
    salePrice_->setText(MoneyText(src.salePrice));
    maker_->setText(src.maker);
    note_->setText(src.note);
    // The class behind the displayed name. If only the box were set, collect would still report
    // the class chosen before.
    classCid = src.gcCid;
    classSn = src.gcSn;
}

// Reads the form without checking it; the check functions called by save decide what is refused.
// The class id and code come from the members because the box holds only the name.
GoodsInput GoodsEditWindow::collect() const {
    GoodsInput in;
    in.className = className_->text();
    in.classCid = classCid;
    in.classSn = classSn;
    in.sn = code_->text();
    in.name = name_->text();
    in.barcode = barcode_->text();
    in.unit = attrText(unitBox_, GoodsAttr::Unit);
    in.spec = attrText(specBox_, GoodsAttr::Spec);
    in.colour = attrText(colourBox_, GoodsAttr::Colour);
    in.purchasePrice = NumberOrNaN(purchasePrice_->text(), GoodsPurchasePriceField());
    in.salePrice = NumberOrNaN(salePrice_->text(), GoodsSalePriceField());
    // An empty box gives 0, since toInt returns 0 for text it cannot read.
    in.minStock = minStock_->text().trimmed().toInt();
    in.maker = maker_->text();
    in.note = note_->text();
    return in;
}

void GoodsEditWindow::openPrices() {
    // A new item has no stored code to fall back on, so the named prices cannot be opened until
    // one is entered.
    if (addMode_ && code_->text().trimmed().isEmpty()) {
        Prompt::Info(QStringLiteral("商品编号必须填写！"), this);
        return;
    }
    if (!F_Spxxgl_Price) F_Spxxgl_Price = new TF_Spxxgl_Price(this);
    // The price window is reused, so these three are set at each opening. Left over from an
    // earlier call, they would point it at another item or at the other window's price box.
    F_Spxxgl_Price->formFlag = priceFormFlag();
    F_Spxxgl_Price->goodsCode = code_->text().trimmed();
    F_Spxxgl_Price->priceTarget = salePrice_;
    ShowModal(F_Spxxgl_Price);
}

void GoodsEditWindow::hideLists() {
    classPanel_->hide();
    namePanel_->hide();
}

// With no class to choose, the panel would be empty, so the operator gets a message and it stays
// hidden.
void GoodsEditWindow::showClassPanel() {
    if (!AnyGoodsClass()) {
        Prompt::Info(QStringLiteral("请添加商品类别！"), this);
        return;
    }
    classPanel_->show();
}

bool GoodsEditWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == className_ && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        showClassPanel();
    // The null test keeps this branch out of windows without opening stock.
    if (watched == openingQty_ && warehousePanel_) {
        // A click, or the operator tabbing into the quantity.
        const bool tabbed = event->type() == QEvent::FocusIn &&
                            (static_cast<QFocusEvent*>(event)->reason() == Qt::TabFocusReason ||
                             static_cast<QFocusEvent*>(event)->reason() == Qt::BacktabFocusReason);
        if (event->type() == QEvent::MouseButtonPress || tabbed) warehousePanel_->show();
    }
    // The event is passed on, so the click or focus change still has its normal effect in the box.
    return BaseWindow::eventFilter(watched, event);
}

void GoodsEditWindow::closeEvent(QCloseEvent* event) {
    F_DataModule->NamedQuery(QStringLiteral("Q_GoodsClass"))->clear();
    // The catalogue's tree is reloaded because classes can be changed from the panel here. After a
    // modification it also goes to node 1, while after adding goods no node is selected from here.
    if (F_Spxxgl) {
        F_Spxxgl->classTree()->reload();
        if (!addMode_) F_Spxxgl->classTree()->selectNode(1);
    }
    currentGoodsCode.clear();
    BaseWindow::closeEvent(event);
}

// --- add window ----------------------------------------------------------------------

TF_Spxxgl_Add::TF_Spxxgl_Add(QWidget* parent) : GoodsEditWindow(true, parent) {
    setObjectName(QStringLiteral("F_Spxxgl_Add"));
    setWindowTitle(QStringLiteral("增加商品"));
    // Has to come first: it creates copyLink_, used in the next line, and adds its row to the grid
    // laid out below.
    buildOpeningStock();
    connect(copyLink_, &QLabel::linkActivated, this, &TF_Spxxgl_Add::openCopy);

    savedGoods_ = new DataGrid(this);
    savedGoods_->setObjectName(QStringLiteral("GridGoodsTmp"));
    savedGoods_->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    savedGoods_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 150);

    auto* left = new QVBoxLayout;
    left->addLayout(fieldsLayout_);
    left->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copyLink_);
    buttons->addStretch();
    buttons->addWidget(saveButton_);
    buttons->addWidget(exitButton_);
    left->addLayout(buttons);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("已存商品"), this));
    right->addWidget(savedGoods_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(right, 1);
    connect(saveButton_, &QPushButton::clicked, this, &TF_Spxxgl_Add::save);
    connect(unitBox_, &QComboBox::activated, this, [this] {
        if (unitBox_->count() == 0) Prompt::Info(QStringLiteral("请添加商品单位！"), this);
    });
}

void TF_Spxxgl_Add::Activate() {
    currentGoodsCode.clear();
    hideLists();
    callerTag = QStringLiteral("spxxgl_add");
    // The steps below would empty the fields that were filled before the window was shown.
    if (pasteFlag == 1) return;  // the pasted values stay
    OpenGoodsClassTable();
    tree_->reload();
    if (tree_->topLevelItemCount() == 0) {
        Prompt::Info(QStringLiteral("请添加商品类别！"), this);
        return;
    }
    classList_->setModel(OpenGoodsClassList());
    fillAttributeLists();
    if (!fillWarehouses()) {
        Prompt::Info(QStringLiteral("请先添加仓库信息！"), this);
        return;
    }
    ClearSavedGoodsList();
    savedGoods_->setModel(
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_GoodsTmp"), SavedGoodsSql()));
    // Node 1 is preferred, and node 0 is taken when the tree has no node 1. This only moves the
    // selection; the goods class stays unset until it is confirmed.
    if (!tree_->selectNode(1)) tree_->selectNode(0);
    for (QLineEdit* e : {name_, className_, code_, maker_, note_, barcode_}) e->clear();
    for (QLineEdit* e : {purchasePrice_, salePrice_, minStock_, openingQty_}) e->setText("0");
    // Reset together with the class box, so that a class from the last showing cannot be saved
    // under an empty name.
    classCid = 0;
    classSn.clear();
    warehousePanel_->hide();
}

// Each refusal leaves the form as it is for correction. After a save the window stays open for the
// next item.
void TF_Spxxgl_Add::save() {
    GoodsInput in = collectNew();
    const QString refusal = CheckNewGoods(in);
    if (!refusal.isEmpty()) {
        Prompt::Info(refusal, this);
        return;
    }
    // The question is asked only once the checks have passed. Answering no saves nothing and puts
    // the cursor in the purchase price.
    if (NeedsZeroCostQuestion(in) && !Prompt::Ask(kZeroCostQuestion, this)) {
        purchasePrice_->setFocus();
        return;
    }
    SaveNewGoods(in, CurrentMonth());
    savedGoods_->setModel(
        F_DataModule->OpenNamedQuery(QStringLiteral("Q_GoodsTmp"), SavedGoodsSql()));
    warehousePanel_->hide();
    // Only what belongs to the single item is reset. Class, unit, colour, maker and note stay,
    // which suits entering several similar goods in a row.
    for (QLineEdit* e : {code_, name_, barcode_}) e->clear();
    RefillAttrList(specBox_, GoodsAttr::Spec, QString());
    for (QLineEdit* e : {minStock_, purchasePrice_, salePrice_, openingQty_}) e->setText("0");
    OpenGoodsList(false);
    ShowTip(QStringLiteral("商品信息已成功保存！\r\n\r\n现在可以继续添加新的商品。"));
}

void TF_Spxxgl_Add::openCopy() {
    copyOldGoods(QStringLiteral("1"), true);
}

// --- modify window -------------------------------------------------------------------

TF_Spxxgl_Modi::TF_Spxxgl_Modi(QWidget* parent) : GoodsEditWindow(false, parent) {
    setObjectName(QStringLiteral("F_Spxxgl_Modi"));
    setWindowTitle(QStringLiteral("修改商品"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fieldsLayout_);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton_);
    buttons->addWidget(exitButton_);
    layout->addLayout(buttons);
    connect(saveButton_, &QPushButton::clicked, this, &TF_Spxxgl_Modi::save);
}

// goodsId must be set before the window is shown, as the record is read here.
void TF_Spxxgl_Modi::Activate() {
    callerTag = QStringLiteral("spxxgl_modi");
    hideLists();
    // Comes before fillFromCopy, which selects the item's specification, unit and colour among the
    // entries loaded here.
    fillAttributeLists();
    OpenGoodsClassTable();
    tree_->reload();
    tree_->selectNode(1);
    classList_->setModel(OpenGoodsClassList());
    const std::optional<GoodsRecord> src = ReadGoods(goodsId);
    if (!src) return;
    fillFromCopy(*src, src->sn, src->name);
    // The code is locked once purchase lines use it. The test reads the code box, so it has to
    // come after the fields are filled.
    code_->setEnabled(!GoodsHasPurchaseLines(code_->text()));
}

void TF_Spxxgl_Modi::save() {
    const GoodsInput in = collect();
    // The id goes along so that the check knows which stored row is being changed.
    const QString refusal = CheckModifiedGoods(in, goodsId);
    if (!refusal.isEmpty()) {
        Prompt::Info(refusal, this);
        return;
    }
    try {
        SaveModifiedGoods(goodsId, in);
    } catch (const DbError& e) {
        // A database error keeps the window open with the entries intact, so the operator can
        // correct them and save again.
        Prompt::Info(e.message(), this);
        return;
    }
    OpenGoodsList(false);
    accept();
}

}  // namespace jxc
