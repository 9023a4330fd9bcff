#pragma once
// "客户借货管理": the lend rows still open by row (with the give-backs of the row's
// goods), by customer and by goods, their printed lists and bills, and the doors to the
// lending bill, the give-back, the sale of lent goods and the advanced search.

#include "basewindow.h"
#include "khjhgl_logic.h"
#include "relations_widgets.h"
#include "report.h"
#include "taken_box.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace jxc {

class TF_Khjhgl : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Khjhgl(QWidget* parent = nullptr);

    // The search of the tab in front ("查询(F2)").
    void search();
    void giveBack();          // "客户还货"
    void sell();              // "借转销售"
    void lend();              // "客户借货"
    void advanced();          // "高级查询"
    void viewBill();          // "查看单据"
    void showAllCustomers();  // "查询全部客户"

    QTabWidget* tabs() const { return tabs_; }
    DataGrid* grid(int index) const { return grids_[index]; }  // 0..5: Q_Khjh1..Q_Khjh6
    QLineEdit* customerBox(int tab) const { return tab == 0 ? tkh1_ : tkh2_; }
    QString warehouseFilter() const { return ckFilter_; }
    // The customer the tab in front is limited to: the one taken into its box while the box
    // still shows it (on "按商品销售", the advanced search's); empty for none.
    QString customerFilter() const;

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    LendSearch searchOf(int tab) const;
    void searchList();
    void searchCustomers();
    void searchGoods();
    void showGiveBacks();
    void showCustomerRows();
    void showGoodsRows();
    void resetTab(int tab);
    // Takes the customer into the box of the tab in front.
    void followCustomer(const QString& code, const QString& name);
    void printList(int which);
    DataGrid* lendRowsOfTab() const;

    QTabWidget* tabs_;
    LendPeriod periods_[3];
    // The search each tab's list was last filled by, with its heading: its rows' panes and its
    // prints follow it, whatever the boxes show since.
    QueriedList<LendSearch> searched_[3];
    // Runs a tab's search (run returns whether it opened) and records it once it ran.
    template <class Run>
    void record(int tab, const LendSearch& s, Run&& run);
    QLineEdit* tkh1_;
    QLineEdit* tkh2_;
    QLineEdit* tsp_;
    QLabel* captions_[3];
    DataGrid* grids_[6];
    QCheckBox* chkAll_;
    CustomerPanel customers_;
    // The search state is the window's own: whatever another window leaves in the shared
    // customer code does not change these lists. Each customer box keeps the customer taken
    // into it while it shows that customer's name; a typed text filters as text.
    TakenBox boxes_[2];
    // "按商品销售" has no customer box: the customer of the advanced search, by code, or the
    // text typed there.
    QString goodsTabCustomer_, goodsTabCustomerText_;
    QString ckFilter_, userFilter_;
    bool showReturned_ = false;
    bool resetting_ = false;
};

extern TF_Khjhgl* F_Khjhgl;

}  // namespace jxc
