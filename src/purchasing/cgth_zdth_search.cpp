/*
 * Fits the general bill search dialog to suppliers by giving it their captions, list and edit
 * dialog, and keeps one instance, created at first use.
 */
#include "cgth_zdth_search.h"

#include "ghsgl.h"
#include "lookups.h"
#include "partner_kind.h"

namespace jxc {

TF_Cgth_Zdth_Search* F_Cgth_Zdth_Search = nullptr;

namespace {

// The values are matched by position, so their order must follow the declaration of
// BillSearchConfig.
BillSearchConfig SupplierSearch() {
    return {
        &PartnerKind::Supplier(),
        QStringLiteral("供  货  商："),
        QStringLiteral("tghs"),
        QStringLiteral("选择供货商"),
        QStringLiteral("查找供货商(F2)："),
        QStringLiteral("编号"),
        QStringLiteral("供货商名称"),
        &OpenGhsList,
        []() -> QDialog* { return EnsureGhsglModi(); },
    };
}

}  // namespace

TF_Cgth_Zdth_Search::TF_Cgth_Zdth_Search(QWidget* parent)
    : BillSearchDialog(SupplierSearch(), parent) {
    setObjectName(QStringLiteral("F_Cgth_Zdth_Search"));
}

TF_Cgth_Zdth_Search* EnsureCgthZdthSearch() {
    if (!F_Cgth_Zdth_Search) F_Cgth_Zdth_Search = new TF_Cgth_Zdth_Search;
    return F_Cgth_Zdth_Search;
}

}  // namespace jxc
