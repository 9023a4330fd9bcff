#pragma once
// The purchase window "采购进货" / "采购进货订单": a purchase receipt or order is entered
// line by line under its "CJ" number, saved approved (posted) or pending, and printed;
// the second tab lists the pending bills. The window is the purchase dialogs' bill host.

#include <QPointer>

#include "basewindow.h"
#include "bill_window_support.h"
#include "cgjh_host.h"
#include "cgjh_print.h"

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

class TF_Cgjh : public BaseWindow, public PurchaseBillHost {
    Q_OBJECT
public:
    explicit TF_Cgjh(QWidget* parent = nullptr);
    ~TF_Cgjh() override;

    // PurchaseBillHost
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
    void importLines();                     // "从Excel导入采购进货单(&E)"
    bool exportLines(const QString& path);  // "导出采购进货单到Excel(&X)" to that file
    void barcodeEntered();                  // Enter in the barcode box
    void addBarcodeToPrintList();           // "添加商品条码到打印清单中(&Z)"

    // Printing of the bill on screen: copies printed after one print dialog, preview.
    void printDj(int copies);
    void previewDj();
    // The print variables of the bill on screen.
    PurchasePrintData printData() const;

    // Supplier chooser.
    void openSupplierChooser();
    void closeSupplierChooser();
    bool supplierChooserOpen() const;
    void chooseSupplier();  // "确定(F5)" or double click
    void filterSuppliers(const QString& text);
    void addSupplier();     // "新增加供货商(&Y)" (F8)
    void copySupplier();    // "从客户资料中复制(&Z)"
    void modifySupplier();  // "修改(F9)"

    // Handler and remark pickers.
    void openHandlerPicker();
    void openRemarkPicker();

    // Bill date changed: the lines move to a number of the new date.
    void billDateChanged();

    bool barcodePanelVisible() const;
    void setBarcodePanelVisible(bool visible);
    bool openEditAfterBarcode() const;

    QTabWidget* pages() const { return pages_; }
    DataGrid* lineGrid() const { return grid_; }
    DataGrid* supplierGrid() const { return chooser_.all; }
    DataGrid* recentSupplierGrid() const { return chooser_.recent; }
    QWidget* pendingTab() const { return pendingTab_; }
    bool pendingTabVisible() const;

protected:
    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBillPage(QWidget* page);
    void buildSupplierChooser(QWidget* page);
    void buildBarcodePanel(QWidget* page);
    void openLineList();
    void updateLineCommands();
    void updateDoors();
    void showSupplierAccount();
    void focusChanged(QWidget* now);
    void placeOverlays();
    void showLineMenu(const QPoint& pos);
    qint64 currentLineId() const;
    int lineCount() const;
    // Resolves the typed supplier name to one supplier; false (with the message shown)
    // when it names none or several.
    bool resolveSupplier();
    bool checkAndAskSave(bool* approved);
    void printBill(const PurchasePrintData& data, const QString& linesSql, int copies);
    bool pendingPrintData(const QString& billNo, PurchasePrintData* out) const;

    bool setupRunning_ = false;
    bool orderMode_ = false;
    double payable_ = 0;
    QString billDate_;  // the date of the number shown
    bool openEditAfterBarcode_ = false;

    QTabWidget* pages_;
    QWidget* billPage_;
    QWidget* pendingTab_ = nullptr;

    QLabel* jsn_;
    QLineEdit* tghs_;
    QPushButton* btnGhs_;
    QComboBox* comCk_;
    QDateEdit* dateCg_;
    QComboBox* comUser_;
    QPushButton* btnUser_;
    QLabel* yfje_;
    QLabel* lFlag_;
    QDoubleSpinBox* tsfje_;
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
    QAction* actExport_;
    QAction* actPrint_;
    QAction* actPreview_;
    QAction* actBarcodeList_;

    DataGrid* grid_;
    QMenu* lineMenu_;
    QAction* popAdd_;
    QAction* popModi_;
    QAction* popDele_;
    QMenu* popPrint_;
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

extern TF_Cgjh* F_Cgjh;
TF_Cgjh* EnsureCgjh();

}  // namespace jxc
