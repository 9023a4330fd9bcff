#pragma once
// The member window "会员管理" (TF_Hygl): its first tab "会员信息管理" lists, searches,
// adds, changes, deletes, prints and exports the members and shows the selected member's
// counter sales over a period with their receipts; the points buttons open the rule and
// exchange dialogs and reset a member's points; the second tab "会员兑换积分查询" lists
// the exchanges of a period with its search, print and export.

#include "basewindow.h"
#include "report.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace jxc {

class DataGrid;

class TF_Hygl : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Hygl(QWidget* parent = nullptr);

    QTabWidget* tabs;
    QLineEdit* tkey;
    DataGrid* gridHy;
    DataGrid* gridXs;
    QLabel* lhyname;
    QDateEdit* dtp1;
    QDateEdit* dtp2;
    QPushButton* btnJfql;
    QDateEdit* dtp3;
    QDateEdit* dtp4;
    QLineEdit* tkey2;
    DataGrid* gridJf;

    void searchMembers();  // F2
    void refreshSales();   // F3, a click on a member
    void searchExchanges();
    void btnAddClick();
    void btnModiClick();
    void btnDeleClick();
    void btnPrinClick();
    void btnExportClick();
    void btnImportClick();
    void btnJfdhClick();
    void btnJfszClick();
    void btnJfqlClick();
    void viewReceipt();
    void receiptSettings();
    void btnPrinExchangesClick();
    void btnExportExchangesClick();

protected:
    void Activate() override;

private:
    QWidget* buildMemberTab();
    QWidget* buildExchangeTab();
    QString currentMember() const;
    // The member list again, the cursor back on the member of that code when listed.
    void reopenMembers(const QString& hySn);
    // The exchange list's print heading: the period it was queried over.
    ReportHeading exchangesHeading_;
};

extern TF_Hygl* F_Hygl;

}  // namespace jxc
