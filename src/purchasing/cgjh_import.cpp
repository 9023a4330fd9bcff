/*
 * Builds the purchase import dialog from the shared line import and registers the doors to it and
 * to the supplier card.
 */
#include "cgjh_import.h"

#include "cgjh_ghs.h"
#include "cgjh_host.h"
#include "modal.h"

namespace jxc {

TF_Cgjh_Import* F_Cgjh_Import = nullptr;

// The help text counts columns from 1, the import constants from 0: price is column 6 in the text
// and 5 in the code. The host is passed as a getter, so the dialog is not tied to one host object.
TF_Cgjh_Import::TF_Cgjh_Import(QWidget* parent)
    : LineImportDialog(
          PurchaseLineImport(),
          {QStringLiteral("采购单据导入"),
           QStringLiteral(
               "1、打开软件提供的Excel模板，按模板的格式录入要采购的商品，第一行为标题信息；\n"
               "   第1列为商品编号，第2列为商品名称，第6列为单价，第7列为数量，其余各列不导入；\n"
               "2、点击“打开文件(F2)”选择录入好的Excel文件（Excel 97-2003 格式，*.xls），\n"
               "   读取的工作表须与文件同名；\n"
               "3、点击“下一步”查看每一行的检查结果，点击“导入(F5)"
               "”将可以导入的商品加入当前采购单。")},
          HostTarget(&PurchaseHost), parent) {
    setObjectName(QStringLiteral("F_Cgjh_Import"));
}

void RegisterCgjhImportAndCard() {
    PurchaseDoors::lineImport = [] {
        if (!F_Cgjh_Import) F_Cgjh_Import = new TF_Cgjh_Import;
        ShowModal(F_Cgjh_Import);
    };
    // supplierCard is a reference to the shared partnerCard door, so this assignment sets that
    // door.
    PurchaseDoors::supplierCard = [] {
        if (!F_Cgjh_Ghs) F_Cgjh_Ghs = new TF_Cgjh_Ghs;
        ShowModal(F_Cgjh_Ghs);
    };
}

}  // namespace jxc
