#pragma once
// The tab of pending bills shared by the purchase and the sales window: the pending
// bills and orders of one kind with their lines, the partner chooser of its search,
// and the commands that view, print, export, delete and approve pending bills and add,
// change and delete their lines. What differs between the two windows (texts,
// columns, partner kind, statements, dialogs) comes in a PendingTabConfig.

#include <QList>
#include <QWidget>
#include <functional>

#include "datagrid.h"
#include "datamodule.h"

class QAbstractItemModel;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QShortcut;

namespace jxc {

struct PartnerKind;

struct PendingTabConfig {
    // Texts of the tab.
    QString note;                 // the red note above the search
    QString partnerCaption;       // "供货商名称：" before the search box
    QString linePartnerCaption;   // "供货商：" before the selected bill's partner
    QString allPartners;          // "全部供货商": the chooser's "all" text, no filter
    QString listedPartners;       // "当前供货商": the chooser's "listed" text, no filter
    QString allPartnersCheck;     // "查询全部供货商"
    QString listedPartnersCheck;  // "查询当前列表中的供货商"
    // Object names of the partner parts: "Ghs" gives tGhsName, btnGhs, lGhs, PanelGhs,
    // gridGhs, btnGhsOK and btnGhsExit.
    QString nameStem;
    // The partner kind the chooser lists (its list query and columns).
    const PartnerKind* partner = nullptr;
    QList<GridColumn> chooserColumns;
    // Columns of the pending list (Q_Shdj) and the field holding the partner's name.
    QList<GridColumn> billColumns;
    QString partnerField;
    QStringList sumFields;  // money columns summed in the footer
    // sh_flag of the bills the tab shows ("cj", "xs").
    QString flag;

    // The pending search: partner text (empty means any) and key text.
    std::function<QString(const QString& partner, const QString& key, Params* params)> searchSql;
    // Lines of one pending bill (one parameter: the bill number).
    std::function<QString()> linesSql;
    std::function<void(const QString& billNo)> recompute;
    std::function<void(const QString& billNo)> deleteBill;
    // Deletes a line; true when the header went with the last line.
    std::function<bool(const QString& billNo, qint64 lineId)> deleteLine;
    // Preview of the bill report of one pending bill.
    std::function<void(const QString& billNo, QWidget* parent)> previewBill;
    // Preview of the pending list report.
    std::function<void(const QAbstractItemModel* model, QWidget* parent)> previewList;
    // Shows the approval dialog of the selected bill.
    std::function<void()> approve;
    // The line dialogs; each is offered only while its door is set.
    std::function<bool()> canPick;
    std::function<void()> pick;
    std::function<bool()> canEdit;
    std::function<void()> edit;
};

class PendingBillsTab : public QWidget {
    Q_OBJECT
public:
    PendingBillsTab(PendingTabConfig config, QWidget* parent = nullptr);
    ~PendingBillsTab() override;

    // The pending bill selected in the list; empty when none.
    QString pendingBillNo() const;
    QString pendingWarehouseKey() const;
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
    const PartnerKind& kind() const { return *config_.partner; }

    PendingTabConfig config_;
    QLineEdit* partner_;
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
};

}  // namespace jxc
