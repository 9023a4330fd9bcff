#pragma once
// "条码打印": the queue of goods labels with its goods panel, add, change, delete, the
// print preview and the layout window.

#include "basewindow.h"

class QFrame;
class QLineEdit;
class QPushButton;

namespace jxc {

class DataGrid;

class TF_Tmdy : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Tmdy(QWidget* parent = nullptr);
    QLineEdit* tcode;
    QLineEdit* tsl;
    DataGrid* cxGrid1;  // the queue
    QFrame* pnlGoods;   // the goods panel
    DataGrid* cxGrid2;  // its goods
    void btnAddClick();
    void btnModiClick();
    void btnDelClick();
    void btnPrintClick();
    // The goods panel shown and filtered by the code field's text.
    void findGoods();
    // The goods row of the panel taken into the code field.
    void takeGoods(int sourceRow);

protected:
    void Activate() override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openQueue(int row = 0);
    void reopenQueue();
    void focusCode();
};

extern TF_Tmdy* F_Tmdy;

}  // namespace jxc
