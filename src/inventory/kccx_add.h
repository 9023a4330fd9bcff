#pragma once
// TF_Kccx_Add, the finder of the reference lists: goods found by their net sales and stock
// in a period ("按条件查询"), by goods text ("按商品查询") or by supplier ("按供货商查询"),
// added to the list of the tab the list window shows. It stays open for further additions.

#include "basewindow.h"
#include "kccx_filter.h"
#include "stock_window_support.h"
#include "taken_box.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace jxc {

class TF_Kccx_Add : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Kccx_Add(QWidget* parent = nullptr);

    // The list the finder adds to ("j" purchase, "t" return); sets caption and buttons.
    void setList(const QString& flag);
    void conditionSearch();
    void goodsSearch();
    void supplierSearch();
    // Adds the current result to the list (asks before changing an entry's quantity).
    void addSelected();
    void pickSupplier();

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Mode { Condition, Goods, Supplier };
    void chooseMode(Mode mode);

    QString flag_;
    QRadioButton* modes_[3] = {};
    QWidget* pages_[3] = {};
    QPushButton* addButtons_[3] = {};
    PeriodBoxes period_;
    QLineEdit* tsplb_ = nullptr;
    QSpinBox* tXssl_ = nullptr;
    QSpinBox* tKcsl_ = nullptr;
    QLineEdit* tGoods_ = nullptr;
    QCheckBox* chkBj_ = nullptr;
    QLineEdit* tGhs_ = nullptr;
    ClassPanel classes_;
    SupplierPanel suppliers_;
    TakenBox class_;  // the class box: the class confirmed in the class panel
    // The supplier box: a supplier taken from the panel searches by its code while the box
    // shows its name; a typed text by text. Kept, with its text, between openings.
    TakenBox supplier_;
    DataGrid* result_ = nullptr;
};

extern TF_Kccx_Add* F_Kccx_Add;

}  // namespace jxc
