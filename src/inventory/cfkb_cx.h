#pragma once
// The history tab "拆分、捆绑查询" of the split and bundle window with its filter dialog
// TF_Cfkb_Cx "拆分/捆绑查询", and the bill reports "商品拆分单" / "商品捆绑单". Reads only.

#include <QWidget>

#include "basewindow.h"
#include "cfkb_cx_logic.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace jxc {

class DataGrid;
class Report;

// The filter dialog: warehouse and handler, "所有仓库"/"所有经办人" (key "-1") first. Both
// of its buttons only close it; the caller reads the boxes either way.
class TF_Cfkb_Cx : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Cfkb_Cx(QWidget* parent = nullptr);
    void setWarehouseCaption(const QString& text);
    QString ckSn() const;    // empty for all
    QString userSn() const;  // empty for all

protected:
    void Activate() override;

private:
    QLabel* ckCaption_;
    QComboBox* comCk_;
    QComboBox* comUser_;
};
extern TF_Cfkb_Cx* F_Cfkb_Cx;

class CfkbHistoryPage : public QWidget {
    Q_OBJECT
public:
    explicit CfkbHistoryPage(QWidget* parent = nullptr);

    // Entering the tab: this month, "商品拆分", no goods text, the query (the filters stay).
    void enter();
    void runQuery();
    void setType(CfkbKind kind);
    CfkbKind type() const;
    void advancedQuery();  // "高级查询"
    void viewBill();       // "查看单据"
    void setPeriod(const QDate& from, const QDate& to);

    DataGrid* headerGrid(CfkbKind kind) const;
    DataGrid* lineGrid(CfkbKind kind) const;
    QString filterWarehouse() const { return ckSn_; }

private:
    void showLines();

    QLabel* labelType_;
    QDateEdit* date1_;
    QDateEdit* date2_;
    QComboBox* comType_;
    QLineEdit* goodsText_;
    QLabel* billLabel_;
    DataGrid* headers_[2];
    DataGrid* lines_[2];
    QWidget* pairs_[2];
    QString ckSn_, userSn_;  // the filters of "高级查询", kept for the run
};

// The bill's report: title, header variables, the lines and the single item.
Report CfkbBillReport(const CfkbBill& bill);
// Previews a saved bill (nothing for an unknown number).
void PreviewCfkbBill(CfkbKind kind, const QString& billNo, QWidget* parent);

}  // namespace jxc
