#pragma once
// The purchase window's second tab "待审核采购单(订单)": the pending purchase bills and
// orders with their lines, the supplier chooser of its search, and the commands that
// view, print, export, delete and approve pending bills and add, change and delete
// their lines. The tab registers itself as the pending host of the purchase dialogs.

#include <QWidget>

#include "cgjh_host.h"
#include "datamodule.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QShortcut;

namespace jxc {

class DataGrid;

class CgjhPendingTab : public QWidget, public PendingPurchaseHost {
    Q_OBJECT
public:
    explicit CgjhPendingTab(QWidget* parent = nullptr);
    ~CgjhPendingTab() override;

    // PendingPurchaseHost
    QString pendingBillNo() const override;
    QString pendingWarehouseKey() const override;
    qint64 currentPendingLineId() const override;
    void pendingLinesChanged() override;
    void runSearch() override;

    DataGrid* billGrid() const { return bills_; }
    DataGrid* lineGrid() const { return lines_; }
    bool chooserOpen() const;

    // The commands of the buttons and popups.
    void viewBill();
    void deleteBill();
    void printList();
    void approveBill();
    void exportList();
    void addLines();
    void modifyLine();
    void deleteLine();

    // The supplier chooser of the search.
    void openChooser();
    void chooseSupplier();
    void chooseAllSuppliers();
    void chooseListedSuppliers();
    void closeChooser();

private:
    // Shows the selected bill's supplier and lines and enables the line commands.
    void showLines();
    void updateLineCommands();
    // Reopens the pending list and selects the bill (the first one when it is gone).
    void reopenList(const QString& billNo);
    void filterChooser(const QString& text);
    void pickChooserText(const QString& text);

    QLineEdit* supplier_;
    QLineEdit* key_;
    DataGrid* bills_;
    DataGrid* lines_;
    QLabel* supplierLabel_;
    QPushButton* addLine_;
    QPushButton* modifyLine_;
    QPushButton* deleteLine_;
    QAction* addLineAction_;
    QAction* modifyLineAction_;
    QAction* deleteLineAction_;
    QFrame* chooser_;
    DataGrid* chooserGrid_;
    QCheckBox* allSuppliers_;
    QCheckBox* listedSuppliers_;
    QShortcut* chooserOk_;
    QShortcut* chooserClose_;
    // The last search, run again when the list is reopened after a change.
    QString lastSql_;
    Params lastParams_;
};

// Lets the purchase window create this tab (PurchaseDoors::makePendingTab).
void RegisterCgjhPendingTab();

}  // namespace jxc
