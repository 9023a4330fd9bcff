/*
 * Supplies the sales texts and column setup to the shared line import dialog, and registers how
 * the sales window opens that import and the customer card.
 */
#include "spxs_import.h"

#include "modal.h"
#include "spxs_host.h"
#include "spxs_kh.h"

namespace jxc {

TF_Spxs_Import* F_Spxs_Import = nullptr;

// The instructions count columns from 1 while the configuration counts from 0, so column 6 for the
// price is index 5. Keep both in step.
TF_Spxs_Import::TF_Spxs_Import(QWidget* parent)
    : LineImportDialog(
          SalesLineImport(),
          {QStringLiteral("销售单数据导入"),
           QStringLiteral(
               "1、打开软件提供的Excel模板，按模板的格式录入要销售的商品，第一行为标题信息；\n"
               "   第1列为商品编号，第2列为商品名称，第6列为单价，第7列为打折率（1为不打折，"
               "0.8为打8折），第8列为数量，其余各列不导入；\n"
               "2、点击“打开文件(F2)”选择录入好的Excel文件（Excel 97-2003 格式，*.xls），\n"
               "   读取的工作表须与文件同名；\n"
               "3、点击“下一步”查看每一行的检查结果，点击“导入(F5)"
               "”将数据正确的商品加入当前销售单。")},
          HostTarget(&SalesHost), parent) {
    setObjectName(QStringLiteral("F_Spxs_Import"));
}

// Each door creates its dialog at the first opening and reuses it later.
void RegisterSpxsImportAndCard() {
    SalesDoors::lineImport = [] {
        if (!F_Spxs_Import) F_Spxs_Import = new TF_Spxs_Import;
        ShowModal(F_Spxs_Import);
    };
    SalesDoors::customerCard = [] {
        if (!F_Spxs_Kh) F_Spxs_Kh = new TF_Spxs_Kh;
        ShowModal(F_Spxs_Kh);
    };
}

}  // namespace jxc
