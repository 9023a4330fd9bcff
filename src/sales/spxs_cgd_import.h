#pragma once
// "选择要导入到当前销售单的采购进货单据" (TF_Spxs_Cgd_Import): the posted purchase receipts,
// newest first, searchable; the chosen receipt's goods lines are copied onto the bill
// of the window that opened it, a sale or a transfer sale (CopyReceiptToBill). Nothing
// is posted here.

#include <functional>

#include "basewindow.h"
#include "spxs_cgd_import_logic.h"

class QLineEdit;
class QPushButton;

namespace jxc {

class DataGrid;

// What the opening window tells the copy: the bill on screen, which kind of bill it is,
// and what the window does once lines were copied onto it (reloads its lines and
// amounts, shows its line commands, a transfer sale fixes its customer). linesCopied is
// called only when at least one line was copied: cancelling, confirming on an empty
// list or a receipt without goods lines leaves the opener as it was.
struct ReceiptCopyOpener {
    QString billNo;
    ReceiptCopyTarget target = ReceiptCopyTarget::Sale;
    std::function<void(int copied)> linesCopied;
};

class TF_Spxs_Cgd_Import : public BaseWindow {
    Q_OBJECT
public:
    explicit TF_Spxs_Cgd_Import(QWidget* parent = nullptr);

    // The opener of the next showing.
    void setOpener(const ReceiptCopyOpener& opener) { opener_ = opener; }
    // Lines copied by the last confirmation of this showing.
    int copied() const { return copied_; }

    // "查询" (F2, the search button): the list for the search text.
    void search();
    // "确定(F5)", double click: copies the current receipt onto the opener's bill and
    // closes; on an empty list it only closes. A refused copy keeps the dialog open.
    void confirm();

    DataGrid* grid() const { return grid_; }
    QLineEdit* searchBox() const { return key_; }

protected:
    // Each showing lists the receipts anew, without a search text.
    void Activate() override;
    void done(int r) override;

private:
    ReceiptCopyOpener opener_;
    int copied_ = 0;
    QLineEdit* key_;
    DataGrid* grid_;
};

extern TF_Spxs_Cgd_Import* F_Spxs_Cgd_Import;
TF_Spxs_Cgd_Import* EnsureSpxsCgdImport();

// Opens the copy modally for the opener, placed 15 and 178 pixels right of and below the
// opener's client origin. Returns the lines copied (0 when nothing was copied).
int OpenReceiptCopy(QWidget* opener, const ReceiptCopyOpener& request);

}  // namespace jxc
