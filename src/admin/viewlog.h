#pragma once
// The operation log "查看日志": the notes of a period and a search word, newest first,
// fetched as the list scrolls; "清空" for operators with the right.

#include "basewindow.h"
#include "viewlog_logic.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace jxc {

class TF_ViewLog : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_ViewLog(QWidget* parent = nullptr);
    QDateEdit* date1;
    QDateEdit* date2;
    QLineEdit* tsearch;
    QPushButton* btnClear;
    QTableView* view;
    QLabel* lCount;
    void runQuery();

protected:
    void Activate() override;
    void done(int r) override;

private:
    LogFilter filter() const;
};

extern TF_ViewLog* F_ViewLog;

}  // namespace jxc
