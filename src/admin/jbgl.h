#pragma once
// The shift handover "操作员交班管理": the current shift with its figures and the two typed
// amounts, "开始交班" followed by the login of the next operator, and the earlier handovers.

#include <QDateTime>
#include <functional>

#include "basewindow.h"
#include "jbgl_logic.h"
#include "report.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace jxc {

class DataGrid;
class Report;

class TF_Jbgl : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Jbgl(QWidget* parent = nullptr);
    // The clock of the shift end (tests set a fixed one).
    static inline std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    // Shows the login window after a handover (set by the program; empty in tests).
    static inline std::function<void()> loginDoor;

    QTabWidget* pages;
    QLineEdit* tsjje;  // "上交营业款"
    QLineEdit* txfje;  // "下放营业款"
    QDateEdit* date1;
    QDateEdit* date2;
    QComboBox* comAdmin;
    DataGrid* grid;
    QPushButton* btnPrint;
    QLabel* figure(const char* name) const;
    const ShiftFigures& shift() const { return shift_; }
    // The two reports with their variables and rows.
    Report sheetReport() const;
    Report listReport() const;
    // "打印交班记录(F6)": previews the sheet, or says why the typed amounts are refused.
    void printSheet();

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int r) override;

private:
    void showShift();
    void runHistory();
    void handOver();
    ShiftFigures shift_;
    // The history list's print heading: the period and operator it was queried for.
    ReportHeading historyHeading_;
    bool filling_ = false;
};

extern TF_Jbgl* F_Jbgl;

}  // namespace jxc
