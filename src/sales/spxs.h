#pragma once
// The sales window "商品销售" / "商品销售订单": a sale or sales order is entered line by
// line under its "XS" number, saved approved (posted) or pending, parked and printed;
// the second tab lists the pending sales bills. The window is the sales dialogs' bill
// host.

#include <QPointer>

#include "basewindow.h"
#include "bill_window_support.h"
#include "spxs_host.h"
#include "spxs_print.h"

class QAction;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace jxc {

class DataGrid;

class TF_Spxs : public BaseWindow, public SalesBillHost {
    Q_OBJECT
public:
    explicit TF_Spxs(QWidget* parent = nullptr);
    ~TF_Spxs() override;

    // SalesBillHost
    QString billNo() const override;
    QString warehouseKey() const override;
    void linesChanged() override;
    void focusHandler() override;

    // The set-up of a new bill (runs on every showing and after each save).
    void FormActivate();

    // "保存(F5)": checks, asks how to save, posts or keeps the bill pending, prints when
    // printing after save is on and sets up the next bill. True when the bill was saved.
    bool btnSaveClick();

    // Line commands.
    void btnAddClick();                     // "老商品添加(F2)"
    void btnNewClick();                     // "新商品添加(F9)"
    void btnModiClick();                    // "修改"
    void btnDeleClick();                    // "删除"
    void importLines();                     // "从Excel导入商品销售单(&E)"
    bool exportLines(const QString& path);  // "导出商品销售单到Excel(&X)" to that file
    void barcodeEntered();                  // Enter in the barcode box
    void addBarcodeToPrintList();           // "添加商品条码到打印清单中(&Z)"

    // Parking: "本单据数据暂存(挂单)(&Y)" and "取出暂存单据(解挂)(&Z)".
    void parkLines();
    void retrieveLines();

    // Printing of the bill on screen: copies printed after one print dialog, preview.
    void printDj(int copies);
    void previewDj();
    // The print variables of the bill on screen.
    SalesPrintData printData() const;

    // Customer chooser.
    void openCustomerChooser();
    void closeCustomerChooser();
    bool customerChooserOpen() const;
    void chooseCustomer();  // "确定(F5)" or double click
    void filterCustomers(const QString& text);
    void addCustomer();     // "新增加客户(&Y)" (F8)
    void copyCustomer();    // "从供货商资料中复制(&Z)"
    void modifyCustomer();  // "修改(F9)"

    // Handler and remark pickers.
    void openHandlerPicker();
    void openRemarkPicker();

    // Bill date changed: the lines move to a number of the new date.
    void billDateChanged();

    bool barcodePanelVisible() const;
    void setBarcodePanelVisible(bool visible);

    QTabWidget* pages() const { return pages_; }
    DataGrid* lineGrid() const { return grid_; }
    DataGrid* customerGrid() const { return chooser_.all; }
    DataGrid* recentCustomerGrid() const { return chooser_.recent; }
    QWidget* pendingTab() const { return pendingTab_; }
    bool pendingTabVisible() const;
    QMenu* lineMenu() const { return lineMenu_; }
    // Updates the line menu's entries as its showing does.
    void prepareLineMenu();

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBillPage(QWidget* page);
    void buildCustomerChooser(QWidget* page);
    void buildBarcodePanel(QWidget* page);
    void openLineList();
    void reopenCustomerLists();
    void updateLineCommands();
    void updateDoors();
    void showCustomerAccount();
    void focusChanged(QWidget* now);
    void placeOverlays();
    void showLineMenu(const QPoint& pos);
    qint64 currentLineId() const;
    int lineCount() const;
    // Resolves the typed customer name to one customer; false (with the message shown)
    // when it names none or several.
    bool resolveCustomer();
    void printBill(const SalesPrintData& data, const QString& linesSql, int copies);
    bool pendingPrintData(const QString& billNo, SalesPrintData* out) const;

    bool setupRunning_ = false;
    bool orderMode_ = false;
    bool skipSetup_ = false;
    double receivable_ = 0;
    QString billDate_;  // the date of the number shown

    QTabWidget* pages_;
    QWidget* billPage_;
    QWidget* pendingTab_ = nullptr;

    QLabel* gldjh_;
    QLineEdit* tkh_;
    QPushButton* btnKh_;
    QComboBox* comCk_;
    QDateEdit* dateCg_;
    QComboBox* comUser_;
    QPushButton* btnUser_;
    QLabel* lysje_;
    QDoubleSpinBox* tssje_;
    QLabel* sn2Label_;
    QLineEdit* tsn2_;
    QLineEdit* tnote_;
    QPushButton* btnNote_;

    QFrame* yhzhPanel_;
    QComboBox* comYhzh_;

    bill_window::AccountStrip account_{};

    QPushButton* btnAdd_;
    QPushButton* btnNew_;
    QPushButton* btnModi_;
    QPushButton* btnDele_;
    QPushButton* btnSave_;
    QToolButton* btnImport_;
    QToolButton* btnPrin_;
    QAction* actImport_;
    QAction* actCgdImport_;
    QAction* actExport_;
    QAction* actPrint_;
    QAction* actPreview_;
    QAction* actBarcodeList_;

    DataGrid* grid_;
    QMenu* lineMenu_;
    QAction* popModi_;
    QAction* popDele_;
    QMenu* popPrint_;
    QAction* popPark_;
    QAction* popRetrieve_;
    QAction* popKhCard_;
    QAction* popBarcodePanel_;

    QFrame* barcodePanel_;
    QLineEdit* tSptm_;
    QLabel* barcodeHandle_;
    QAction* actOpenEdit_;
    QPoint dragOffset_;
    QMetaObject::Connection focusConnection_;
    bool barcodeMoved_ = false;

    bill_window::PartnerChooser chooser_;
};

extern TF_Spxs* F_Spxs;
TF_Spxs* EnsureSpxs();

}  // namespace jxc
