#pragma once
// The goods add window "增加商品" and modify window "修改商品": class panel, code with
// the barcode rule, name panel, attribute lists, prices with the named prices, and
// (add window) the opening stock in a chosen warehouse.

#include "basewindow.h"
#include "spxxgl_logic.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace jxc {

class DataGrid;
class GoodsClassTree;
struct GoodsInput;

class GoodsEditWindow : public BaseWindow {
    Q_OBJECT
public:
    GoodsEditWindow(bool addMode, QWidget* parent);

    // The chosen class.
    qint64 classCid = 0;
    QString classSn;

    QComboBox* unitList() const { return unitBox_; }
    QComboBox* colourList() const { return colourBox_; }
    QComboBox* specList() const { return specBox_; }
    QLineEdit* salePriceBox() const { return salePrice_; }
    GoodsClassTree* classTree() const { return tree_; }
    QWidget* classPanel() const { return classPanel_; }

    // Shows the class panel (the class box's button, a click into the box); without a
    // class "请添加商品类别！".
    void showClassPanel();
    // Takes the class of the panel ("确认").
    void confirmClass();
    void applyBarcodeRule();
    // Fills the fields from a copied goods item under the given code and name.
    void fillFromCopy(const GoodsRecord& src, const QString& code, const QString& name);
    // A new goods item copied from src (the copy link, the catalogue's paste): its fields,
    // class, an opening quantity of 0, and the barcode the rule gives the new code, or none.
    void takeCopy(const GoodsRecord& src, const QString& code, const QString& name);

    // Windows that enter new goods: the opening quantity a copy or paste starts with (0:
    // the original's stock stays its own), and the warehouse list of the opening stock.
    void clearCopyStock();
    QComboBox* warehouseList() const { return warehouse_; }
    QWidget* warehousePanel() const { return warehousePanel_; }

protected:
    // Puts the class and name lists away, as each showing of the window starts: a list left
    // open when the window was closed does not come back with it.
    void hideLists();
    GoodsInput collect() const;
    void fillAttributeLists();
    void onAttrChosen(QComboBox* box, int kind);
    void openPrices();
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual QString priceFormFlag() const = 0;
    // callerTag by which the unit, colour and model (规格型号) lists know this window.
    virtual QString attrCallerTag() const;

    // Windows that enter new goods: the opening quantity with the panel "期初仓库：" and
    // the link "从老商品复制", made by buildOpeningStock (the quantity's row goes below
    // the fields).
    void buildOpeningStock();
    // Fills the warehouse list, the default warehouse first, and selects the first item;
    // false when there is no warehouse.
    bool fillWarehouses();
    // collect() with the opening quantity and the chosen warehouse.
    GoodsInput collectNew() const;
    // "从老商品复制" for the copy target ("1" add window, "2" quick new goods): fills the
    // fields from the chosen goods item, its name with the new code appended when
    // extendName, and takes its class. False when nothing was chosen.
    bool copyOldGoods(const QString& target, bool extendName);
    QLineEdit* openingQty_ = nullptr;
    QComboBox* warehouse_ = nullptr;
    QWidget* warehousePanel_ = nullptr;
    QLabel* copyLink_ = nullptr;

    bool addMode_;
    QLineEdit *className_, *code_, *name_, *barcode_, *purchasePrice_, *salePrice_, *minStock_,
        *maker_, *note_;
    QComboBox *specBox_, *colourBox_, *unitBox_;
    QPushButton *classButton_, *nameButton_, *priceButton_, *saveButton_, *exitButton_;
    QWidget* classPanel_;
    QTabWidget* classTabs_;
    GoodsClassTree* tree_;
    DataGrid* classList_;
    QListWidget* namePanel_;
    QGridLayout* fieldsLayout_ = nullptr;
    int fieldsRow_ = 0;
};

class TF_Spxxgl_Add : public GoodsEditWindow {
    Q_OBJECT
public:
    explicit TF_Spxxgl_Add(QWidget* parent = nullptr);
    int pasteFlag = 0;
    void save();
    void openCopy();

protected:
    void Activate() override;
    QString priceFormFlag() const override { return QStringLiteral("spxxgl_add"); }

private:
    DataGrid* savedGoods_;
};

class TF_Spxxgl_Modi : public GoodsEditWindow {
    Q_OBJECT
public:
    explicit TF_Spxxgl_Modi(QWidget* parent = nullptr);
    qint64 goodsId = 0;  // the row being changed, set by the opener
    void save();

protected:
    void Activate() override;
    QString priceFormFlag() const override { return QStringLiteral("spxxgl_modi"); }
};

extern TF_Spxxgl_Add* F_Spxxgl_Add;
extern TF_Spxxgl_Modi* F_Spxxgl_Modi;

}  // namespace jxc
