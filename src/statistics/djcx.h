#pragma once
// TF_Djcx "单据查询": every bill of nine kinds in one list (read a screen at a time as the
// list scrolls), the search over number, paper number and note, the goods lines of the
// selected bill, and its preview as the printed bill or voucher.

#include "stat_support.h"

class QLabel;
class QLineEdit;
class QTableView;

namespace jxc {

class DataGrid;

class TF_Djcx : public StatWindow {
    Q_OBJECT
public:
    explicit TF_Djcx(QWidget* parent = nullptr);

    QLineEdit* searchEdit() const { return search_; }
    QTableView* billView() const { return bills_; }
    DataGrid* linesGrid() const { return lines_; }
    QLabel* detailCaption() const { return caption_; }
    QLabel* countLabel() const { return count_; }
    // The rows the list holds now (read so far) and the number of bills it lists.
    int loadedRows() const;
    int listedBills() const { return listed_; }
    // A field of the current bill; empty when the list is empty.
    QString currentField(const char* field) const;

    void runStatistics() override;  // 查询(F2)
    void search();
    void showDetail();  // the lines of the current bill
    void viewBill();    // 查看单据

protected:
    void Activate() override;
    void done(int r) override;

private:
    void openList(const QString& text);

    QLineEdit* search_;
    QTableView* bills_;
    QLabel* count_;
    QLabel* caption_;
    DataGrid* lines_;
    int listed_ = 0;
};

extern TF_Djcx* F_Djcx;

}  // namespace jxc
