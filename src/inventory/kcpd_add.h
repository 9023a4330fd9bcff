#pragma once
// TF_Kcpd_Add "录入盘点商品": starts a count sheet (openMode "add") or adds goods to the
// sheet chosen in TF_Kcpd ("modi"); goods of the warehouse on the left, the sheet's rows on
// the right, an input panel for the counted quantity.

#include "basewindow.h"
#include "kcpd_logic.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace jxc {

class DataGrid;
class GoodsClassTree;
class KcpdCountPanel;

class TF_Kcpd_Add : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Kcpd_Add(QWidget* parent = nullptr);

    // The sheet of mode "modi", set by the opener before showing.
    KcpdSheet sheet;

    QString sheetNo() const;
    void reloadGoods();
    void reloadRows();
    void chooseGoods();   // "确定" under the goods lists (or a double click)
    void modifyRow();     // "修改" of the sheet's rows
    void deleteRow();     // "删除"
    void confirmPanel();  // the panel's "确定"

protected:
    void Activate() override;

private:
    void lockHeader();
    DataGrid* currentGoodsGrid() const;

    QLabel* tdjh_ = nullptr;
    QComboBox* comCk_ = nullptr;
    QDateEdit* tdate_ = nullptr;
    QLabel* admin_ = nullptr;
    QLineEdit* tnote_ = nullptr;
    QLineEdit* tkey_ = nullptr;
    QTabWidget* goodsTabs_ = nullptr;
    GoodsClassTree* tree_ = nullptr;
    DataGrid* classList_ = nullptr;
    QString classSn_;  // the class chosen in the tree or the class list
    DataGrid* goods_ = nullptr;
    DataGrid* classGoods_ = nullptr;
    DataGrid* rows_ = nullptr;
    KcpdCountPanel* panel_ = nullptr;  // rowId 0: a row to add
    bool loading_ = false;
    bool modi_ = false;  // the sheet chosen in TF_Kcpd, not a new one
};

extern TF_Kcpd_Add* F_Kcpd_Add;

}  // namespace jxc
