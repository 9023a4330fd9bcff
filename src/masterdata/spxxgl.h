#pragma once
// The goods catalogue "商品信息管理": the class tree and the goods list with search,
// barring, copy and paste, deletion, printing and export.

#include "basewindow.h"
#include "report.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QValidator;

namespace jxc {

class DataGrid;
class GoodsClassTree;

class TF_Spxxgl : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Spxxgl(QWidget* parent = nullptr);

    DataGrid* goodsGrid() const { return grid_; }
    GoodsClassTree* classTree() const { return tree_; }
    QMenu* goodsMenu() const { return goodsMenu_; }
    // The id of the current goods row, 0 when the grid is empty.
    qint64 currentGoodsId() const;
    // The goods item of the row the list shows as chosen (highlighted); 0 when none is.
    qint64 chosenGoodsId() const;
    QString currentGoodsSn() const;

    // Reopens Q_Goods as "显示禁用商品" says, keeping the current row.
    void reloadGoods();

    // The actions of the buttons and the goods menu.
    void addGoods();
    void modifyGoods();
    void deleteGoods();
    void exportGoods();
    void copyGoods();
    void pasteGoods();
    void toggleBarred();
    void modifyShortCode();
    void showClassOfCurrent();
    void addReminder();
    void printSelectedLabel();
    void printAllLabels();
    void printGoodsList();
    void searchGoods();
    void searchClass(const QString& text, bool fromButton);

    QString copiedGoodsId;
    bool goodsCopied = false;

protected:
    void Activate() override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The list narrowed to a class (its code and name; the root's empty code: every class).
    void filterByClass(const QString& code, const QString& name);
    void openLabelReport(const QString& sql, const QVariantList& params);
    bool warehouseExists();

    GoodsClassTree* tree_;
    DataGrid* classList_;
    QTabWidget* classTabs_;
    DataGrid* grid_;
    QLineEdit* search_;
    QLineEdit* classSearch_;
    QCheckBox* showBarred_;
    QMenu* goodsMenu_;
    QAction* pasteAction_;
    QAction* barAction_;
    QPushButton* importButton_;
    QString classFilter_;  // dataset filter set by the goods-list print
    // The filter that filled the list (a class, or a searched text): its print's heading.
    ReportHeading listHeading_;
};

extern TF_Spxxgl* F_Spxxgl;

// Characters the search boxes refuse as they are typed: codes 33 to 47, "?" and "@".
QValidator* NewGoodsSearchValidator(QObject* parent);

}  // namespace jxc
