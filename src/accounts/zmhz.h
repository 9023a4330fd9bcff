#pragma once
// The account summary "供货商、客户账目汇总": every supplier and customer with what was due,
// paid, discounted and is still open, narrowed by type (tree), region, a search text and
// the barred flag; print and export; a pop-up menu per partner kind opening the partner
// card, the account windows, the bill queries and the return windows; and the quick goods
// reminder panel with its goods list.
#include <functional>

#include "basewindow.h"
#include "taken_box.h"
#include "zmhz_logic.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace jxc {

class DataGrid;
class GoodsListPanel;

class TF_Zmhz : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Zmhz(QWidget* parent = nullptr);
    QTreeWidget* treeView;
    QComboBox* comZone;
    QLineEdit *tname, *tKey, *tnote;
    QCheckBox* cForbid;
    QDateEdit* tdate;
    QPushButton* btnDisp;
    QWidget* remindPanel;
    GoodsListPanel* goodsPanel;
    DataGrid* grid;
    QMenu *supplierMenu, *customerMenu, *panelMenu;
    QAction* panelAction;  // "显示/隐藏添加商品事件提醒的面板(&Z)" of both menus

    // The filter the controls describe.
    ZmhzFilter filter() const;
    void btnSearchClick();
    // The menu of the current row's kind with its entries enabled or disabled and the
    // panel entry's text set (what a right click pops up).
    QMenu* prepareMenu();
    void btnPrintClick();
    void btnExportClick();
    void showRemindPanel(bool show);
    void btnSaveClick();
    // The goods item taken into tKey while it shows its name; empty otherwise.
    QString goodsCode() const { return goodsBox_.key(); }
    // "显示商品提醒的详细设置(&Z)": the reminder dialog with this panel's goods, note and date.
    void showReminderDialog();

    // Opens the window registered under the class name (set where the windows are
    // registered); nullptr when that window is not available.
    static inline std::function<QDialog*(const QString& className)> windowDoor;

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildTree();
    // Sets the globals, shows the window of that class modally and clears them after.
    void openPartnerWindow(const QString& className, const QString& tag);
    void openPartnerCard();
    void markSelectedNode();
    bool activating_ = false;
    TakenBox goodsBox_;  // tKey with the item taken from the goods list
};

extern TF_Zmhz* F_Zmhz;

}  // namespace jxc
