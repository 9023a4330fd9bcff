/*
 * Fits the shared bill search dialog out for customers, with their captions, picker list and
 * editor window, and keeps one instance for the whole program.
 */
#include "xsth_search.h"

#include "khgl.h"
#include "lookups.h"
#include "partner_kind.h"

namespace jxc {

TF_Xsth_Search* F_Xsth_Search = nullptr;

namespace {

BillSearchConfig CustomerSearch() {
    return {
        &PartnerKind::Customer(),
        QStringLiteral("客户名称："),
        QStringLiteral("tkh"),
        QStringLiteral("选择客户"),
        QStringLiteral("查找客户(F2)："),
        QStringLiteral("客户编号"),
        QStringLiteral("客户名称"),
        &OpenKhList,
        []() -> QDialog* { return EnsureKhglModi(); },
    };
}

}  // namespace

TF_Xsth_Search::TF_Xsth_Search(QWidget* parent) : BillSearchDialog(CustomerSearch(), parent) {
    setObjectName(QStringLiteral("F_Xsth_Search"));
}

TF_Xsth_Search* EnsureXsthSearch() {
    // Built on the first call without a parent; later openers get the same dialog back.
    if (!F_Xsth_Search) F_Xsth_Search = new TF_Xsth_Search;
    return F_Xsth_Search;
}

}  // namespace jxc
