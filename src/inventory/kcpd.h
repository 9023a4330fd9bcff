#pragma once
// TF_Kcpd "库存盘点": the open count sheets with their rows, the edits of a row, the
// deletion of a sheet, the sheet's print and the history of applied counts; TF_Kcpd_Cx
// "盘点单查询" narrows the list of open sheets. The entry window (kcpd_add.h) and the
// wizard (kcpd_pd.h) are opened from here.

#include "basewindow.h"
#include "kcpd_logic.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace jxc {

class DataGrid;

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
    void refreshRows();
    void addSheet();       // "新增盘点单"
    void modifySheet();    // "修改盘点单"
    void addGoods();       // "新增商品"
    void modifyGoods();    // "修改商品": shows the input panel
    void confirmGoods();   // the panel's "确定"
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
    QFrame* panel_ = nullptr;
    QLabel* panelInfo_[3] = {};
    QLineEdit* tpdsl_ = nullptr;
    KcpdFilter filter_;
    // History tab.
    QComboBox* comCk2_ = nullptr;
    QComboBox* comAdmin2_ = nullptr;
    QDateEdit* hdate1_ = nullptr;
    QDateEdit* hdate2_ = nullptr;
    DataGrid* history_ = nullptr;
};

extern TF_Kcpd* F_Kcpd;
extern TF_Kcpd_Cx* F_Kcpd_Cx;

// "所有操作员" (key "-1") and the operators by id, keyed by their names.
void FillOperatorBox(QComboBox* box);
QString OperatorName(const QComboBox* box);
// A count box: at most seven characters, digits and a leading minus (refused on confirm).
QLineEdit* CountEdit(const char* name);

}  // namespace jxc
