#pragma once
// TF_Kcpd_Pd "盘盈盘亏": the stocktaking wizard. Step 1 ticks open sheets, step 2 lists
// their rows (counts can be corrected, the uncounted stock rows looked up), the difference
// table shows each row against the stock and "修正库存" applies them.

#include <QStringList>

#include "basewindow.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace jxc {

class DataGrid;
class KcpdCountPanel;

class TF_Kcpd_Pd : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Kcpd_Pd(QWidget* parent = nullptr);

    void queryStep1();
    void toggleTick(int row);  // ticks or unticks the sheet of a step-1 row
    bool next1();              // step 1 -> 2
    void back2();              // "上一步" of step 2: releases the marker
    void showUncounted();
    void next2();        // the difference table
    void modifyCount();  // "修改数量(&Y)": the input panel on step 2
    void confirmCount();
    void apply();      // "修正库存"
    int page() const;  // 0 step 1, 1 step 2, 2 uncounted, 3 differences
    void done(int result) override;

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reloadStep2();

    QStringList chosenWarehouses_;  // the warehouses of the sheets chosen in step 1
    QStackedWidget* pages_ = nullptr;
    QComboBox* comCk_ = nullptr;
    QComboBox* comAdmin_ = nullptr;
    DataGrid* step1_ = nullptr;
    QLabel* step2Caption_ = nullptr;
    DataGrid* step2_ = nullptr;
    DataGrid* uncounted_ = nullptr;
    DataGrid* diff_ = nullptr;
    KcpdCountPanel* panel_ = nullptr;
    QPushButton* btnApply_ = nullptr;
};

extern TF_Kcpd_Pd* F_Kcpd_Pd;

}  // namespace jxc
