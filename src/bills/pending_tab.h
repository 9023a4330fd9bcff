#pragma once
// The tab of pending bills shared by the purchase and the sales window: the pending
// bills and orders of one kind with their lines, the partner chooser of its search,
// and the commands that view, print, export, delete and approve pending bills and add,
// change and delete their lines. What differs between bill kinds (the kind's texts and
// partner, statements, prints, dialogs) comes in a PendingTabConfig.

#include <QList>
#include <QWidget>
#include <functional>

#include "bill_print_support.h"
#include "datagrid.h"
#include "datamodule.h"
#include "pending_dialog_logic.h"
#include "taken_box.h"

class QAbstractItemModel;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;

namespace jxc {

struct PendingTabConfig {
    // The kind of pending bill the tab shows: its texts, partner chooser, list columns and
    // sh_flag follow from it.
    const PendingBillKind* kind = nullptr;

    // The pending search: partner text (empty means any) and key text.
    std::function<QString(const QString& partner, const QString& key, Params* params)> searchSql;
    // Lines of one pending bill (one parameter: the bill number).
    std::function<QString()> linesSql;
    std::function<void(const QString& billNo)> recompute;
    std::function<void(const QString& billNo)> deleteBill;
    // Deletes a line; true when the header went with the last line.
    std::function<bool(const QString& billNo, qint64 lineId)> deleteLine;
    // The bill print of one pending bill: its layout and its lines (one parameter: the
    // bill number).
    BillPrintLayout printLayout;
    std::function<QString()> printLinesSql;
    // The print of the pending list.
    std::function<Report(const QAbstractItemModel* model)> listReport;
    // Shows the approval dialog of the selected bill.
    std::function<void()> approve;
    // The line dialogs' doors, each offered only while it is set and opened with
    // lineEditMode set to its mode.
    const std::function<void()>* pickDoor = nullptr;
    QString pickMode;
    const std::function<void()>* editDoor = nullptr;
    QString editMode;
};

class PendingBillsTab : public QWidget {
    Q_OBJECT
public:
    PendingBillsTab(PendingTabConfig config, QWidget* parent = nullptr);
    ~PendingBillsTab() override;

    // The pending bill selected in the list; empty when none.
    QString pendingBillNo() const;
    QString pendingWarehouseKey() const;
    // True while a line dialog opened by the tab ("新增商品", "修改商品") is open: the
    // kind's line dialogs then act on the selected pending bill's warehouse.
    bool lineDialogOpen() const { return lineDialogOpen_; }
    // id of the current line of the selected pending bill (Q_Shsp); 0 when none.
    qint64 currentPendingLineId() const;
    // Reopens the pending lines after a change and recomputes the bill's amount.
    void pendingLinesChanged();
    // The pending search ("查询(F2)").
    void runSearch();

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

    // The partner chooser of the search.
    void openChooser();
    void choosePartner();
    void chooseAllPartners();
    void chooseListedPartners();
    void closeChooser();

protected:
    // Enables the line commands after the doors changed.
    void updateLineCommands();

private:
    // Shows the selected bill's partner and lines and enables the line commands.
    void showLines();
    // Reopens the pending list and selects the bill (the first one when it is gone).
    void reopenList(const QString& billNo);
    void filterChooser(const QString& text);
    void pickChooserText(const QString& text);
    const PartnerKind& kind() const { return *config_.kind->partner; }
    // Runs a line dialog through its door under its lineEditMode, on the selected pending
    // bill's partner and warehouse.
    void openLineDialog(const std::function<void()>* door, const QString& mode);

    PendingTabConfig config_;
    QLineEdit* partner_;
    // The partner box as a box with a list: a partner taken from the chooser is searched by
    // its code while the box shows its name; a typed text is the search's text.
    TakenBox partnerBox_;
    QLineEdit* key_;
    DataGrid* bills_;
    DataGrid* lines_;
    QLabel* partnerLabel_;
    QPushButton* addLine_;
    QPushButton* modifyLine_;
    QPushButton* deleteLine_;
    QAction* addLineAction_;
    QAction* modifyLineAction_;
    QAction* deleteLineAction_;
    QFrame* chooser_;
    DataGrid* chooserGrid_;
    QCheckBox* allPartners_;
    QCheckBox* listedPartners_;
    QShortcut* chooserOk_;
    QShortcut* chooserClose_;
    // The last search, run again when the list is reopened after a change.
    QString lastSql_;
    Params lastParams_;
    bool lineDialogOpen_ = false;
};

}  // namespace jxc
