/*
 * Holds the two descriptions, supplier and customer, that the shared partner code takes its
 * tables, columns and messages from. Supplier and Customer each build one constant object on first
 * call and hand out references to it. Column names are not stored but put together from prefix,
 * while references and lookup derive their answers from the supplier flag and those names.
 */
#include "partner_kind.h"

namespace jxc {

// The static local is built once and lives until the program ends, so callers may keep the
// reference.
const PartnerKind& PartnerKind::Supplier() {
    static const PartnerKind k = [] {
        PartnerKind p;
        p.supplier = true;
        p.table = QStringLiteral("jxc_ghsxx");
        // Together with an underscore this forms the column names: col("sn") gives ghs_sn, and
        // col("lwje") gives ghs_lwje.
        p.prefix = QStringLiteral("ghs");
        p.query = QStringLiteral("Q_Ghsxx");
        p.typeTable = QStringLiteral("jxc_ghstype");
        p.typeColumn = QStringLiteral("gt_name");
        p.payTable = QStringLiteral("jxc_ghsfk");
        p.nameMissing = QStringLiteral("供货商名称必须填写！");
        p.nameTaken = QStringLiteral("供货商已经存在！");
        p.businessRefusal = QStringLiteral("该供货商已发生过业务，不能删除！");
        p.builtinRefusal = QStringLiteral("该供货商为系统内置供货商，不能删除！");
        p.deleteQuestion = QStringLiteral("您确定要删除当前供货商吗！");
        // PartnerHasBusiness selects codeColumn() from each of these tables, so a table added here
        // must have a ghs_sn column.
        p.lockTables = {QStringLiteral("jxc_jhd"), QStringLiteral("jxc_thd"),
                        QStringLiteral("jxc_ghsfk")};
        return p;
    }();
    return k;
}

// Same fields as the supplier description. A field left out here would stay an empty string and
// end up in SQL text or a message.
const PartnerKind& PartnerKind::Customer() {
    static const PartnerKind k = [] {
        PartnerKind p;
        p.supplier = false;
        p.table = QStringLiteral("jxc_khxx");
        p.prefix = QStringLiteral("kh");
        p.query = QStringLiteral("Q_Khxx");
        p.typeTable = QStringLiteral("jxc_khtype");
        p.typeColumn = QStringLiteral("kt_name");
        p.payTable = QStringLiteral("jxc_khfk");
        p.nameMissing = QStringLiteral("客户名称必须填写！");
        p.nameTaken = QStringLiteral("客户已经存在！");
        p.businessRefusal = QStringLiteral("该客户已发生过业务，不能删除！");
        p.builtinRefusal = QStringLiteral("该客户为系统内置客户，不能删除！");
        p.deleteQuestion = QStringLiteral("您确定要删除当前客户吗！");
        // These need a kh_sn column. jxc_khfk also receives the opening balance row, so a customer
        // saved with a nonzero balance counts as having business from then on.
        p.lockTables = {QStringLiteral("jxc_lsxsd"), QStringLiteral("jxc_xsthd"),
                        QStringLiteral("jxc_khfk")};
        return p;
    }();
    return k;
}

// FirstPartnerReference walks the list in order and stops at the first hit. The extra text is
// appended directly after "=?", hence its leading " and", and it holds no placeholders because the
// code is the single bound value.
const QList<PartnerReference>& PartnerKind::references() const {
    // Tables that hold partner codes of both kinds are narrowed to the rows where the
    // code means this kind: pending bills by number prefix, movement rows by kind,
    // money journal rows by what moved the money.
    static const QList<PartnerReference> suppliers = {
        {QStringLiteral("jxc_jhd"), QStringLiteral("ghs_sn"), {}},
        {QStringLiteral("jxc_thd"), QStringLiteral("ghs_sn"), {}},
        {QStringLiteral("jxc_ghsfk"), QStringLiteral("ghs_sn"), {}},
        {QStringLiteral("jxc_shdj"), QStringLiteral("ghs_sn"),
         QStringLiteral(" and gl_djh like 'CJ%'")},
        {QStringLiteral("jxc_goodslist"), QStringLiteral("ghs_sn"),
         QStringLiteral(" and gl_flag in ('cj','ct')")},
        {QStringLiteral("jxc_xjyh"), QStringLiteral("ghs_sn"),
         QStringLiteral(" and xj_dlx in ('采购进货','采购退货','付款单付款')")},
        {QStringLiteral("jxc_lsxssp"), QStringLiteral("ghs_sn"), QStringLiteral(" and ls_dhbz=1")},
        {QStringLiteral("jxc_lsxssptemp"), QStringLiteral("ghs_sn"),
         QStringLiteral(" and ls_dhbz=1")},
        {QStringLiteral("jxc_ghsbj"), QStringLiteral("ghs_sn"), {}},
        {QStringLiteral("jxc_htgl"), QStringLiteral("ghs_sn"), {}},
        {QStringLiteral("jxc_ghslx"), QStringLiteral("ghs_sn"), {}},
        // The goods' preset supplier; the built-in discount item is no business.
        {QStringLiteral("jxc_goods"), QStringLiteral("ghs_sn"),
         QStringLiteral(" and g_sn<>'00000000'")},
    };
    // In the mixed tables customer codes stand in the ghs_sn column. A jxc_goodslist row with
    // ghs_sn 100005 and gl_flag 'xs' therefore counts against customer 100005, not against
    // supplier 100005.
    static const QList<PartnerReference> customers = {
        {QStringLiteral("jxc_lsxsd"), QStringLiteral("kh_sn"), {}},
        {QStringLiteral("jxc_posxsd"), QStringLiteral("kh_sn"), {}},
        {QStringLiteral("jxc_xsthd"), QStringLiteral("kh_sn"), {}},
        {QStringLiteral("jxc_khfk"), QStringLiteral("kh_sn"), {}},
        {QStringLiteral("jxc_shdj"), QStringLiteral("ghs_sn"),
         QStringLiteral(" and gl_djh like 'XS%'")},
        {QStringLiteral("jxc_goodslist"), QStringLiteral("ghs_sn"),
         QStringLiteral(" and gl_flag in ('xs','xt')")},
        {QStringLiteral("jxc_xjyh"), QStringLiteral("ghs_sn"),
         QStringLiteral(" and xj_dlx in ('商品销售','销售换货','顾客退货','收款单收款')")},
        {QStringLiteral("jxc_khbj"), QStringLiteral("kh_sn"), {}},
        {QStringLiteral("jxc_khhtgl"), QStringLiteral("kh_sn"), {}},
        {QStringLiteral("jxc_khlx"), QStringLiteral("kh_sn"), {}},
        {QStringLiteral("jxc_jhgl"), QStringLiteral("kh_sn"), {}},
    };
    return supplier ? suppliers : customers;
}

// The condition comes out as ghs_forbid=0 or kh_forbid=0, so barred partners are not found by
// name.
NameLookup PartnerKind::lookup() const {
    return {table, codeColumn(), nameColumn(), col("forbid") + QStringLiteral("=0"),
            supplier ? QStringLiteral("供货商") : QStringLiteral("客户")};
}

}  // namespace jxc
