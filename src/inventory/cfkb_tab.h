#pragma once
// One entry tab of the split and bundle window ("商品拆分" / "商品捆绑"): the header (number,
// date, handler, note) over three steps: 1 the single item in its warehouse with the
// quantity, 2 the component lines stored under the number shown, 3 the preview of the stock
// before and after, with the save. The goods list it picks from belongs to the window.

#include <QWidget>

#include "cfkb_logic.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace jxc {

class DataGrid;
class TF_Cfkb;

// A row taken from the goods list.
struct CfkbGoodsRow {
    QString goodsSn, name, unit, model;
    double price = 0;  // g_jj
};

class CfkbTab : public QWidget {
    Q_OBJECT
public:
    CfkbTab(CfkbKind kind, TF_Cfkb* window);

    CfkbKind kind() const { return kind_; }
    // The box the goods list opens from: the components' box, else the single item's.
    QLineEdit* goodsBox(bool component) const { return component ? component_ : code_; }
    // The tab's reset: step 1, today, a fresh number, the boxes refilled, the fields emptied.
    void reset();
    int step() const;
    QString billNo() const;
    QString warehouseKey() const;  // of step 1; empty when none is chosen
    // Selects the warehouse of that code, the default warehouse when there is none.
    void selectWarehouse(const QString& ckSn);
    // The single item's code as the bill takes it (step 2 on), else the code box's.
    QString singleCode() const;
    // A row taken from the goods list: step 1's item, or a component (the line panel).
    void takeSingle(const CfkbGoodsRow& row);
    void takeComponent(const CfkbGoodsRow& row);

    // Commands.
    void nextFromStep1();
    void nextFromStep2();
    void back();
    bool save();
    void addLine();         // "新增商品" and the picker button
    void modifyLine();      // "修改商品"
    void deleteLine();      // "删除商品"
    void confirmLine();     // the line panel's "确定"
    void closeLinePanel();  // the line panel's "取消"
    void dateChanged();
    void warehouseChanged();
    void quantityChanged();

    DataGrid* lineGrid() const { return lines_; }
    DataGrid* previewGrid() const { return preview_; }
    QFrame* linePanel() const { return linePanel_; }

private:
    QString name(const char* base) const;  // the control name of the kind: "dateCf"...
    void showStep(int step);
    void linesChanged();
    void showSingle(const CfkbItem& item, bool found);
    void recomputeAmount();
    CfkbEntry entry() const;
    qint64 currentLineId() const;

    CfkbKind kind_;
    TF_Cfkb* window_;
    bool initialising_ = false;
    // The line panel's one opening: "add" from a goods row taken, "modi" for the line of
    // panelLineId_ from "修改商品"; empty while the panel is closed. The panel is not modal:
    // the grid's current row can move under it, so it keeps its own line.
    QString lineMode_;
    qint64 panelLineId_ = 0;
    QString numberDate_;  // the date of the number shown
    // The single item as leaving step 1 read it.
    QString single_;
    double qty_ = 0, cost_ = 0, stock_ = 0;

    QLabel* number_;
    QDateEdit* date_;
    QComboBox* comUser_;
    QLineEdit* note_;
    QStackedWidget* steps_;
    // step 1
    QComboBox* comCk_;
    QLineEdit* code_;
    QLineEdit* qtyBox_;
    QLabel *lname_, *lstock_, *lmodel_, *lunit_, *lcost_, *lamount_;
    // step 2
    QLabel *l2sn_, *l2name_, *l2ck_, *l2qty_, *l2amount_;
    QLineEdit* component_;
    DataGrid* lines_;
    QPushButton *btnNext2_, *btnModi_, *btnDele_;
    QFrame* linePanel_;
    QLabel *l3sn_, *l3name_;
    QComboBox* comCk2_;
    QLineEdit* lineQty_;
    QLineEdit* lineCost_;
    // step 3
    DataGrid* preview_;
};

}  // namespace jxc
