#pragma once
// What the stock bills' dialogs share: the goods picker over the goods stocked in the
// bill's warehouse (tabs "商品清单" and "商品列表" by class, the search box, the picked
// lines "所选商品") and the quantity dialog of one goods item. Each picker opens on an
// empty scratch list, so rows another picker or an import left behind never join the bill.

#include <functional>

#include "basewindow.h"
#include "stock_bill_logic.h"

class QLabel;
class QLineEdit;
class QTabWidget;

namespace jxc {

class DataGrid;
class GoodsClassTree;

// The bill a stock picker serves.
struct StockPickerTarget {
    std::function<QString()> billNo;
    std::function<QString()> warehouseKey;
    std::function<void()> linesChanged;
    // The bill's kind when the window switches kinds (loss / overflow); unset: the
    // picker's own kind.
    std::function<const StockBillKind&()> kind;
    // Copies the picked lines onto a bill that is no stock bill (a lending bill), in one
    // transaction (DbError, nothing copied); unset: onto the stock bill of the kind.
    std::function<void(const QString& billNo)> copyLines = {};
};

// The quantity (and note) of one goods item: the goods' fields with "当前库存：" and the
// goods' own note, "数量：".
class StockQtyDialog : public BaseWindow {
    Q_OBJECT
public:
    // withNote: the note box "备注：" (loss and overflow).
    StockQtyDialog(const QString& objectName, bool withNote, const QString& notPositive,
                   QWidget* parent = nullptr);
    // Shows the goods item with the stock text; qty and note preset.
    void present(const QString& goodsSn, const QString& stockText, double qty, const QString& note);
    // "确定(F5)": a quantity that is not a whole number above 0 is refused with the kind's
    // message and the dialog stays open; otherwise the values are kept and it closes.
    void btnOkClick();
    double quantity() const { return qty_; }
    QString note() const;

private:
    QString notPositive_;
    QLabel* fields_[8];
    QLineEdit* tsl_;
    QLineEdit* tnote_ = nullptr;
    double qty_ = 0;
};

class StockPickerDialog : public BaseWindow {
    Q_OBJECT
public:
    StockPickerDialog(const QString& objectName, StockPickerTarget target,
                      const StockBillKind& kind, StockQtyDialog* pickDialog,
                      StockQtyDialog* editDialog, bool withNote, QWidget* parent = nullptr);

    void addSelected();  // "加入所选商品", double click
    void modifyLine();   // "修改(F9)"
    void deleteLine();   // "删除(Del)"
    void deleteAll();    // "删除全部(&Z)"
    bool confirm();      // "确定(F5)"
    void search(const QString& text);

    QTabWidget* tabs() const { return tabs_; }
    DataGrid* goodsGrid() const { return goods_; }
    DataGrid* classGoodsGrid() const { return classGoods_; }
    DataGrid* pickedGrid() const { return picked_; }

protected:
    void Activate() override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    DataGrid* activeGrid() const;
    void reloadGoods();
    void reloadClassGoods();
    void reloadPicked();
    const StockBillKind& billKind() const;
    // Copies the picked lines onto the bill; false with the error shown.
    bool transfer();

    StockPickerTarget target_;
    const StockBillKind& kind_;
    StockQtyDialog* pick_;
    StockQtyDialog* edit_;
    QLineEdit* search_;
    QTabWidget* tabs_;
    DataGrid* goods_;
    DataGrid* classGoods_;
    DataGrid* picked_;
    GoodsClassTree* tree_;
    bool confirming_ = false;
};

}  // namespace jxc
