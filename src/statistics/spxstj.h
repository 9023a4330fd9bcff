#pragma once
// TF_Spxstj "商品销售统计": what was sold in a period, net of customer returns. The goods
// tab lists the sold lines, a summary per goods item, a summary per class and its chart,
// narrowed by the filter dialog TF_Spxstj_Cx; the supplier tab sets what was bought from
// each supplier beside what was sold of its goods; the customer tab shows what was sold
// to each customer with that customer's lines, goods and chart. The advanced-query dialogs
// TF_Spxstj_Ghs and TF_Spxstj_Kh narrow those two tabs by region and partner type.

#include <QComboBox>
#include <memory>

#include "basewindow.h"
#include "spxstj_logic.h"
#include "stat_support.h"
#include "taken_box.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

namespace jxc {

class BillQueryPanel;
class ChartView;
class DataGrid;
class PanelOver;
struct ClassPanel;

class TF_Spxstj_Cx : public StatSearchDialog {
    Q_OBJECT
public:
    explicit TF_Spxstj_Cx(QWidget* parent = nullptr);
};

// "高级查询": a region list and a partner-type list, both refilled and set to "all" at
// each showing; either button closes the dialog and the window takes both choices.
class StatRegionTypeDialog : public BaseWindow {
    Q_OBJECT
public:
    StatRegionTypeDialog(const QString& objectName, const QString& typeCaption,
                         const QString& typeTable, const QString& typeColumn,
                         QWidget* parent = nullptr);
    QComboBox* regionBox() const { return region_; }
    QComboBox* typeBox() const { return type_; }
    // The choices: empty for "所有地区" and "所有类型".
    QString region() const;
    QString partnerType() const;

protected:
    void Activate() override;

private:
    QString typeTable_, typeColumn_;
    QComboBox *region_, *type_;
};

class TF_Spxstj_Ghs : public StatRegionTypeDialog {
    Q_OBJECT
public:
    explicit TF_Spxstj_Ghs(QWidget* parent = nullptr);
};

class TF_Spxstj_Kh : public StatRegionTypeDialog {
    Q_OBJECT
public:
    explicit TF_Spxstj_Kh(QWidget* parent = nullptr);
};

class TF_Spxstj : public StatWindow {
    Q_OBJECT
public:
    explicit TF_Spxstj(QWidget* parent = nullptr);
    ~TF_Spxstj() override;

    enum Tab { GoodsTab, SupplierTab, CustomerTab };
    // The goods tab's pages: 0 detail, 1 summary, 2 class, 3 chart.
    QTabWidget* tabs() const { return tabs_; }
    BillQueryPanel* goodsPanel() const { return panel_; }
    BillQueryPanel* supplierPanel() const { return supPanel_; }
    BillQueryPanel* customerPanel() const { return custPanel_; }
    QComboBox* warehouseBox() const { return warehouse_; }
    DataGrid* supplierLines() const { return supLines_; }
    DataGrid* customerLines() const { return custLines_; }
    DataGrid* customerGoods() const { return custGoods_; }
    ChartView* classChart() const { return chart_; }
    ChartView* customerChart() const { return custChart_; }
    QLineEdit* supplierText() const { return supText_; }
    QLineEdit* customerText() const { return custText_; }
    DataGrid* supplierList() const { return supList_; }
    DataGrid* customerList() const { return custList_; }
    // The customer the goods tab is restricted to (set by its filter dialog).
    const QString& goodsCustomer() const { return goodsCustomer_; }
    // The partner the supplier or customer table was last restricted to, "" for all: the
    // partner the tab's box shows taken (from the list, or a typed name that names exactly
    // one), cleared when the tab comes to the front.
    const QString& tabSupplier() const { return supplierCode_; }
    const QString& tabCustomer() const { return customerCode_; }

    void runStatistics() override;  // 查询(F2) of the tab in front
    void filter();                  // 过滤
    void advancedQuery();           // 高级查询 of the supplier or customer tab
    void viewBill();                // 查看单据
    void analyse();                 // 单品分析
    void printList();               // 打印
    void exportList();              // 导出
    void chooseClass();             // 确定 of the class panel
    // A row of the supplier or customer list taken into the tab's box, the run.
    void takeSupplier();
    void takeCustomer();
    // "明细表", "汇总表", "图表" of the customer tab (0, 1, 2).
    void showCustomerView(int view);
    // The grid that 导出 writes now; null when nothing is exported.
    DataGrid* exportedGrid() const;

protected:
    void Activate() override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    SpxstjInput goodsInput(const BillQuery& q);
    SpxstjPartnerInput partnerInput(const BillQuery& q, QLineEdit* classField,
                                    const QString& partner);
    // The partner a tab's box names for a run: the one taken; none for the "all" text or an
    // empty box; a typed name resolved to the one partner of that name, else refused (told,
    // and *refused set).
    QString boxPartner(TakenBox& box, bool customers, const QString& allText, bool* refused);
    // The class a class field shows taken; empty for "所有类别".
    QString classCodeOf(const QLineEdit* field) const;
    TakenBox& classBox(const QLineEdit* field);
    // The class a class field shows, as the heading of the query run now.
    void takeClass(ReportHeading* h, const QLineEdit* field) const;
    // A class field back on "所有类别".
    void clearClass(QLineEdit* field);
    void drawChart();
    void drawCustomerChart();
    void fillCustomerFigures();
    void tabChanged(int tab);
    QWidget* buildGoodsTab();
    QWidget* buildSupplierTab();
    QWidget* buildCustomerTab();

    QTabWidget* tabs_;
    BillQueryPanel *panel_, *supPanel_, *custPanel_;
    QLineEdit *classField_, *supClass_, *custClass_, *supText_, *custText_;
    QComboBox *warehouse_, *custShow_;
    std::unique_ptr<ClassPanel> classPanel_;
    PanelOver* classOver_;
    DataGrid *detail_, *summary_, *classes_, *suppliers_, *supLines_, *customers_, *custLines_,
        *custGoods_, *supList_, *custList_;
    QWidget *supListPanel_, *custListPanel_;
    QCheckBox *supAll_, *custAll_;
    QLabel* custCaption_;
    QStackedWidget* custStack_;
    QRadioButton *bar_, *pie_, *custViews_[3];
    ChartView *chart_, *custChart_;
    QString goodsCustomer_, supplierCode_, customerCode_, filterUser_, filterBillKind_,
        filterRegion_, filterType_;
    TakenBox supBox_, custBox_;
    // The class fields of the goods, supplier and customer tabs: the class taken from the
    // shared class tree with its code, whatever node the tree shows later.
    TakenBox classBoxes_[3];
    bool activating_ = false;
};

extern TF_Spxstj* F_Spxstj;
extern TF_Spxstj_Cx* F_Spxstj_Cx;
extern TF_Spxstj_Ghs* F_Spxstj_Ghs;
extern TF_Spxstj_Kh* F_Spxstj_Kh;

}  // namespace jxc
