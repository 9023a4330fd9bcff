#pragma once
// The sales line import "销售单数据导入": the shared line import dialog reading the
// template "商品销售单模板.xls" into the working lines of the sale open in the sales
// window.

#include "line_import_dialog.h"
#include "spxs_import_logic.h"

namespace jxc {

class TF_Spxs_Import : public LineImportDialog {
    Q_OBJECT
public:
    explicit TF_Spxs_Import(QWidget* parent = nullptr);
};

extern TF_Spxs_Import* F_Spxs_Import;

// Sets the sales window's doors to the line import and the customer card.
void RegisterSpxsImportAndCard();

}  // namespace jxc
