#pragma once
// The purchase line import "采购单据导入": the first panel opens a workbook laid out
// like the template and checks its rows, the second shows every row with its check
// result and adds the accepted rows as lines of the receipt open in the purchase
// window. The statements live in cgjh_import_logic.

#include "basewindow.h"
#include "cgjh_import_logic.h"

class QLabel;
class QPushButton;
class QStackedWidget;

namespace jxc {

class DataGrid;

class TF_Cgjh_Import : public BaseWindow {
    Q_OBJECT
public:
    enum Panel { PanelPrepare = 0, PanelCheck = 1 };

    explicit TF_Cgjh_Import(QWidget* parent = nullptr);

    // "打开文件(F2)" after the file dialog: reads and checks the workbook.
    void openWorkbook(const QString& path);
    void btnOpenClick();    // 打开文件(F2)
    void btnNextClick();    // 下一步(&N)
    void btnPrevClick();    // 上一步(&P)
    void btnImportClick();  // 导入(F5)

    int currentPanel() const;
    const PurchaseImportCounters& counters() const { return read_.counters; }

protected:
    void Activate() override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildPreparePanel();
    void buildCheckPanel();
    void resetCounters();

    PurchaseImportRead read_;

    QStackedWidget* panels_ = nullptr;
    QPushButton* btnOpen_ = nullptr;
    QPushButton* btnNext_ = nullptr;
    QPushButton* btnImport_ = nullptr;
    DataGrid* grid_ = nullptr;
};

extern TF_Cgjh_Import* F_Cgjh_Import;

// Sets the purchase window's doors to the line import and the supplier card.
void RegisterCgjhImportAndCard();

}  // namespace jxc
