#pragma once
// TF_Kcpd "库存盘点": the open count sheets with their rows, the edits of a row, the
// deletion of a sheet, the sheet's print and the history of applied counts; TF_Kcpd_Cx
// "盘点单查询" narrows the list of open sheets. The entry window (kcpd_add.h) and the
// wizard (kcpd_pd.h) are opened from here.

#include <QFrame>

#include "basewindow.h"
#include "kcpd_logic.h"
#include "report.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace jxc {

class DataGrid;

// The input panel for one counted quantity: goods code and name, a third line (the book
// quantity or the sheet number), "盘点数量：" (at most seven characters) and its "确定"
// and "退出" ("退出" hides it).
class KcpdCountPanel : public QFrame {
public:
    KcpdCountPanel(const char* name, const QString& thirdCaption, QWidget* parent = nullptr);
    // Shows the panel for the goods item; rowId 0 for a row still to be added.
    void open(const QString& goodsSn, const QString& goodsName, const QString& third,
              const QString& count, qint64 rowId);
    QString goodsSn() const { return goodsSn_; }
    qint64 rowId() const { return rowId_; }
    // Hides the panel open on a row that the grid no longer lists (deleted, or of another
    // sheet now shown): its "确定" would change a row the operator no longer sees.
    void closeUnlessListed(const DataGrid* rows);
    QPushButton* okButton() const { return ok_; }
    // The typed count; a refusal is shown and false returned.
    bool readCount(double* count);
    // Writes the typed count into the panel's row and hides the panel; a refusal or a
    // failing statement is shown and false returned.
    bool saveCount();

private:
    QLabel* info_[3] = {};
    QLineEdit* count_ = nullptr;
    QPushButton* ok_ = nullptr;
    QString goodsSn_;
    qint64 rowId_ = 0;
};

class TF_Kcpd_Cx : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Kcpd_Cx(QWidget* parent = nullptr);
    // The chosen warehouse, operator and dates.
    KcpdFilter filter() const;

protected:
    void Activate() override;

private:
    QComboBox* comCk_ = nullptr;
    QComboBox* comAdmin_ = nullptr;
    QDateEdit* date1_ = nullptr;
    QDateEdit* date2_ = nullptr;
};

class TF_Kcpd : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Kcpd(QWidget* parent = nullptr);

    void refreshSheets();  // the sheet list, then the selected sheet's rows
    // The rows and the number of the sheet list's current sheet, however it became current.
    void refreshRows();
    void addSheet();       // "新增盘点单"
    void modifySheet();    // "修改盘点单"
    void addGoods();       // "新增商品"
    void modifyGoods();    // "修改商品": shows the input panel
    void deleteGoods();    // "删除商品"
    void deleteSheet();    // "删除盘点单"
    void advancedQuery();  // "高级查询"
    void startCount();     // "开始盘点"
    void previewSheet();   // "查看单据"
    void queryHistory();

protected:
    void Activate() override;

private:
    void openEntry(const QString& mode, bool whole);
    void previewSheetOf(const QString& sheetNo, const QString& date, const QString& ckName,
                        const QString& note, const QString& aName);

    QTabWidget* tabs_ = nullptr;
    DataGrid* sheets_ = nullptr;
    DataGrid* rows_ = nullptr;
    QLabel* sheetNo_ = nullptr;
    KcpdCountPanel* panel_ = nullptr;
    KcpdFilter filter_;
    bool loadingSheets_ = false;  // the sheet list is being reopened
    // History tab.
    QComboBox* comCk2_ = nullptr;
    QComboBox* comAdmin2_ = nullptr;
    QDateEdit* hdate1_ = nullptr;
    QDateEdit* hdate2_ = nullptr;
    DataGrid* history_ = nullptr;
    // The history print's heading: the warehouse, period and operator it was queried for.
    ReportHeading historyHeading_;
};

extern TF_Kcpd* F_Kcpd;
extern TF_Kcpd_Cx* F_Kcpd_Cx;

// "所有操作员" (key "-1") and the operators by id, keyed by their names.
void FillOperatorBox(QComboBox* box);
QString OperatorName(const QComboBox* box);

}  // namespace jxc
