#pragma once
// What the reminder management window (TF_Sjtxgl) and today's reminders (TF_Sjtx) share:
// the tabs "我方收款提醒" (sales bills whose collection falls due), "商品事件提醒" (goods
// reminders) and "商品库存量报警" (goods below their minimum), their prints and export,
// the reminder dialogs and the foot box "程序启动时不再弹出本窗口", written to t_sjtx when
// the window closes. Today's reminders list what is due today and count it.

#include <QStringList>
#include <functional>

#include "basewindow.h"
#include "relations_widgets.h"
#include "report.h"
#include "taken_box.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace jxc {

class ReminderTabsWindow : public BaseWindow {
    Q_OBJECT
public:
    // "查看单据": the sale previewed with its form (set by the program's registration).
    static inline std::function<void(const QString& billNo, QWidget* parent)> billPreviewDoor;

    void search();  // "查询(F2)" of the tab in front
    void searchCollections();
    void searchGoodsReminders();
    void searchStock();
    void modifyCollection();  // "修改" on tab 1
    void viewBill();          // "查看单据"
    void addReminder();       // "增加"
    void modifyReminder();    // "修改" on tab 2
    void deleteReminder();    // "删除"
    void print();             // "打印" of the tab in front
    void exportList();        // "导出" of the tab in front
    void showAllCustomers();  // "查询全部客户"

    QTabWidget* tabs() const { return tabs_; }
    DataGrid* grid(int tab) const { return grids_[tab]; }
    QLineEdit* customerBox() const { return customer_; }
    QLineEdit* goodsText() const { return goodsText_; }
    QLineEdit* stockText() const { return stockText_; }
    QComboBox* warehouseBox() const { return warehouse_; }
    QCheckBox* noStartupBox() const { return noStartup_; }
    const LendPeriod& period(int tab) const { return periods_[tab]; }
    CustomerPanel& customerPanel() { return customers_; }
    // The customer taken from the picker while the name box shows it; empty for none.
    QString customerCode() const { return customerBox_.key(); }

protected:
    // today: the window of today's reminders.
    ReminderTabsWindow(bool today, QWidget* parent);
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

    // Run as the tab becomes the one in front.
    void resetGoodsTab();
    void resetStockTab();

    bool today_;
    bool resetting_ = false;
    QTabWidget* tabs_;
    LendPeriod periods_[2];
    QLineEdit *customer_, *goodsText_, *stockText_;
    QComboBox* warehouse_;
    DataGrid* grids_[3];
    // The two dated lists' print headings: the period each was queried over.
    ReportHeading headings_[2];
    QCheckBox *noStartup_, *allCustomers_;
    CustomerPanel customers_;
    QStringList keptBills_;  // bills whose reminder date was just changed
    // The name box: a customer taken from the picker limits the collections to it while the
    // box shows its name; a typed text filters by text; empty or "全部客户" lists every
    // customer's bills.
    TakenBox customerBox_;
    QHBoxLayout* foot_;
};

}  // namespace jxc
