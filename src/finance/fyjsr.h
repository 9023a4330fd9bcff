#pragma once
// The expense and income window "财务报表管理--费用及收入": the totals per type over a
// period, the entries of the type chosen, their prints and the entry dialogs.

#include "basewindow.h"
#include "report.h"

class QComboBox;
class QDateEdit;
class QLabel;

namespace jxc {

class DataGrid;

class TF_Fyjsr : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Fyjsr(QWidget* parent = nullptr);
    DataGrid* grid1() const { return grid1_; }
    DataGrid* grid2() const { return grid2_; }
    QDateEdit* tdate1;
    QDateEdit* tdate2;
    QComboBox* comLx;    // "全部项目", "费用", "收入"
    QComboBox* comUser;  // handler filter of the entries
    QLabel* lTitle;

    void querySummary();  // F2
    void queryEntries();  // F3
    // "查看单据(&Z)": the voucher of the current entry.
    void showVoucher();

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openEntry(bool income);
    void setKind(const QString& kind);
    void printSummary();
    void printEntries();
    QString currentType() const;

    void openSummary();
    DataGrid* grid1_;
    DataGrid* grid2_;
    // The two prints' headings, taken when their lists were queried.
    ReportHeading summaryHeading_, entriesHeading_;
    bool activating_ = false;
};

extern TF_Fyjsr* F_Fyjsr;

}  // namespace jxc
