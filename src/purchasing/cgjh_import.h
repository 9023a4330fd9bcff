#pragma once
// The purchase line import "采购单据导入". The statements live in cgjh_import_logic.

#include "cgjh_import_logic.h"
#include "line_import_dialog.h"

namespace jxc {

// The purchase line import "采购单据导入" into the receipt open in the purchase window.
class TF_Cgjh_Import : public LineImportDialog {
    Q_OBJECT
public:
    explicit TF_Cgjh_Import(QWidget* parent = nullptr);
};

extern TF_Cgjh_Import* F_Cgjh_Import;

// Sets the purchase window's doors to the line import and the supplier card.
void RegisterCgjhImportAndCard();

}  // namespace jxc
