/*
 * Describes each attribute list in one record and builds the list, insert and delete statements
 * from it, so the three tables share the same code. Table and column names come from these fixed
 * records and are joined into the text, as SQL cannot bind them; names and codes travel as
 * parameters.
 */
#include "dwggcolor_logic.h"

#include "datamodule.h"
#include "numbering.h"
#include "shortcode.h"

namespace jxc {

// Returns a reference to a static record, which stays valid until the program ends, so callers may
// keep it. The initializers are positional and nearly all strings: a swapped pair would still
// compile, so keep them in the order of the struct's members.
const GoodsAttrInfo& AttrInfo(GoodsAttr attr) {
    static const GoodsAttrInfo unit{QStringLiteral("jxc_dw"),
                                    QStringLiteral("dw_sn"),
                                    QStringLiteral("dw_name"),
                                    QStringLiteral("Q_Dw"),
                                    QStringLiteral("增加新单位..."),
                                    QStringLiteral("单位名称"),
                                    QStringLiteral("单位名称必须填写！"),
                                    QStringLiteral("您确定要删除该单位信息吗！"),
                                    32};
    static const GoodsAttrInfo colour{QStringLiteral("jxc_color"),
                                      QStringLiteral("color_sn"),
                                      QStringLiteral("color_name"),
                                      QStringLiteral("Q_Color"),
                                      QStringLiteral("增加新颜色..."),
                                      QStringLiteral("颜色名称"),
                                      QStringLiteral("颜色名称必须填写！"),
                                      QStringLiteral("您确定要删除该颜色信息吗！"),
                                      16};
    static const GoodsAttrInfo spec{QStringLiteral("jxc_ggxh"),
                                    QStringLiteral("gg_sn"),
                                    QStringLiteral("gg_name"),
                                    QStringLiteral("Q_Ggxh"),
                                    QStringLiteral("增加新规格型号..."),
                                    QStringLiteral("规格型号"),
                                    QStringLiteral("规格型号名称必须填写！"),
                                    QStringLiteral("您确定要删除该规格型号吗！"),
                                    32};
    switch (attr) {
        case GoodsAttr::Unit:
            return unit;
        case GoodsAttr::Colour:
            return colour;
        // Leaves the switch for the return below, so that every path returns a record.
        case GoodsAttr::Spec:
            break;
    }
    return spec;
}

// For Colour this gives "select * from jxc_color order by id desc".
QString AttrListSql(GoodsAttr attr) {
    return QStringLiteral("select * from ") % AttrInfo(attr).table %
           QStringLiteral(" order by id desc");
}

// For Unit the statement reads "insert into jxc_dw (dw_sn,dw_name) values (?,?)". The code is
// returned so that the add dialog can find the new row in its list.
QString AddGoodsAttr(GoodsAttr attr, const QString& name) {
    const GoodsAttrInfo& a = AttrInfo(attr);
    Transaction tx;
    // Numbering and insert share one transaction, so the code is taken and used together.
    const QString sn = GetNextSerialNo(a.table, a.snColumn);
    ExecSql(QStringLiteral("insert into ") % a.table % QStringLiteral(" (") % a.snColumn %
                QStringLiteral(",") % a.nameColumn % QStringLiteral(") values (?,?)"),
            {sn, SanitizeSqlText(name.trimmed())});
    tx.commit();
    return sn;
}

// For Spec the statement reads "delete from jxc_ggxh where gg_sn=?". A code that is not in the
// table deletes nothing and is not reported.
void DeleteGoodsAttr(GoodsAttr attr, const QString& sn) {
    const GoodsAttrInfo& a = AttrInfo(attr);
    Transaction tx;
    ExecSql(QStringLiteral("delete from ") % a.table % QStringLiteral(" where ") % a.snColumn %
                QStringLiteral("=?"),
            {sn});
    tx.commit();
}

}  // namespace jxc
