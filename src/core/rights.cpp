/*
 * Answers what the current operator's role may do, and holds small helpers for the operation log,
 * the employees' usage counters, shortcut key names and weekday names. A role's rights lie in
 * jxc_role, one column per module, as a text with one character per position. RightModules lists
 * the modules; HasRight checks its module name against that list before building the statement
 * with it.
 */
#include "rights.h"

#include <QDateTime>

#include "datamodule.h"
#include "globals.h"

namespace jxc {

namespace {

// The titles are Chinese narrow literals, so they are decoded as UTF-8; a Latin-1 conversion would
// garble them.
QStringList titles(std::initializer_list<const char*> names) {
    QStringList out;
    for (const char* n : names) out << QString::fromUtf8(n);
    return out;
}

}  // namespace

// The first member of each entry doubles as the name of a column in jxc_role, so a module added
// here needs a column of that name there.
const QList<RightModule>& RightModules() {
    static const QList<RightModule> modules = {
        {QStringLiteral("cggl"), titles({"采购进货", "采购退货", "往来账务", "采购单据查询",
                                         "当前库存查询", "采购单据审核"})},
        {QStringLiteral("xsgl"),
         titles({"商品销售", "顾客退货", "往来账务", "销售单据查询", "当前库存查询",
                 "收银员POS销售", "销售单据审核", "销售换货", "调货销售"})},
        {QStringLiteral("kcgl"), titles({"库存调拨", "库存盘点", "库存报损报溢(修正库存)",
                                         "库存报警查询", "拆分、捆绑", "库存变动情况"})},
        {QStringLiteral("tjgl"),
         titles({"供货商供货统计", "商品采购统计", "业务员采购统计", "客户销售统计", "商品销售统计",
                 "业务员销售统计", "库存变动查询", "库存成本统计", "营业分析", "商品销售排行",
                 "单据查询", "库存查询", "账目汇总"})},
        {QStringLiteral("rcgl"), titles({"供货商管理", "客户综合管理", "合同管理", "客户借货管理",
                                         "业务员管理", "商品均价修改", "报价管理", "事件提醒管理",
                                         "费用及收入", "现金银行", "固定资产", "财务报表"})},
        {QStringLiteral("qtcz"),
         titles({"商品信息", "供货商信息", "客户信息", "员工信息", "仓库设置", "操作员设置",
                 "系统设置", "备份/恢复数据库", "查看日志", "清除日志", "商品期初建账", "会员管理",
                 "帐套管理", "条码打印", "更换皮肤"})},
    };
    return modules;
}

// An unknown module gives an empty list here, whereas HasRight throws for it.
QStringList RightTitles(const QString& module) {
    for (const RightModule& m : RightModules())
        if (m.column == module) return m.titles;
    return {};
}

// Reads the role's text from the database on each call, so a changed right counts from the next
// check on.
bool HasRight(const QString& module, int position) {
    bool known = false;
    for (const RightModule& m : RightModules()) known = known || m.column == module;
    // The module names a column of the statement: only the six are accepted.
    if (!known) throw DbError(QStringLiteral("没有这一列：") + module);
    if (position < 1) return false;
    const QString rights = GetFirstValue(
        QStringLiteral("select ") + module + QStringLiteral(" from jxc_role where r_sn=?"),
        {curRoleSn});
    // Positions count from 1. With the text "101", positions 1 and 3 are granted, 2 is refused,
    // and 4 is refused because it lies past the end; an empty text therefore grants nothing.
    return position <= rights.size() && rights.at(position - 1) == QLatin1Char('1');
}

// Without an AM/PM marker hh runs from 00 to 23, so nine in the evening is written as 21 and sorts
// after the morning.
void WriteLog(const QString& note) {
    // A fixed layout, whatever the system's date format, so that the log sorts and
    // filters by date as text.
    const QString time =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    ExecSql(QStringLiteral("insert into jxc_log (log_time, a_name, log_note) values (?, ?, ?)"),
            {time, curAdminName, note});
}

// The sum is made inside the update, so no value read earlier can overwrite another increment; the
// coalesce starts a null counter at 0. A code without a row changes nothing and raises no error
// here.
void IncUserPurchaseCount(const QString& userSn) {
    ExecSql(QStringLiteral("update jxc_user set u_cgpl=coalesce(u_cgpl,0)+1 where u_sn=?"),
            {userSn});
}

// Works like IncUserPurchaseCount, on the sales counter u_xspl.
void IncUserSalesCount(const QString& userSn) {
    ExecSql(QStringLiteral("update jxc_user set u_xspl=coalesce(u_xspl,0)+1 where u_sn=?"),
            {userSn});
}

// The codes are Windows virtual key codes. 112 to 123 are computed, so 116 gives F5; a code
// without a case gives an empty text. Some texts belong to two codes (109 and 189 both give "-",
// 111 and 191 both "/"), so a name cannot be turned back into its code.
QString KeyCodeToName(int keyCode) {
    if (keyCode >= 112 && keyCode <= 123)
        return QStringLiteral("F") + QString::number(keyCode - 111);
    switch (keyCode) {
        case 33:
            return QStringLiteral("Page Up");
        case 34:
            return QStringLiteral("Page Down");
        case 35:
            return QStringLiteral("End");
        case 36:
            return QStringLiteral("Home");
        case 37:
            return QStringLiteral("←");
        case 39:
            return QStringLiteral("→");
        case 45:
            return QStringLiteral("Insert");
        case 46:
            return QStringLiteral("Delete");
        case 109:
            return QStringLiteral("-");
        case 111:
            return QStringLiteral("/");
        case 186:
            return QStringLiteral(";");
        case 187:
            return QStringLiteral("=");
        case 188:
            return QStringLiteral(",");
        case 189:
            return QStringLiteral("-");
        case 191:
            return QStringLiteral("/");
        case 192:
            return QStringLiteral("`");
        case 219:
            return QStringLiteral("[");
        case 220:
            return QStringLiteral("\\");
        case 221:
            return QStringLiteral("]");
        case 222:
            return QStringLiteral("'");
        default:
            return QString(QLatin1String(""));
    }
}

// A function without a stored key gives an empty text, but a stored text that is no integer throws
// DbError. Blanks around the number are accepted: " 116 " gives F5. A text of blanks alone is not
// empty, so it reaches the conversion and throws.
QString GetFunctionKeyName(const QString& functionName) {
    const QString code = GetFirstValue(
        QStringLiteral("select gn_jz from jxc_gnb where gn_name=? limit 1"), {functionName});
    if (code.isEmpty()) return QString(QLatin1String(""));
    bool ok = false;
    const int key = code.trimmed().toInt(&ok);
    if (!ok) throw DbError(QStringLiteral("'") + code + QStringLiteral("' 不是有效的整数"));
    return KeyCodeToName(key);
}

// The remainder brings Sunday's 7 to index 0, while Wednesday's 3 stays 3. The names end in a
// space, which stays in the returned text.
QString GetWeekdayName(const QDate& date) {
    static const char* const names[] = {"星期日 ", "星期一 ", "星期二 ", "星期三 ",
                                        "星期四 ", "星期五 ", "星期六 "};
    // QDate counts Monday 1 ... Sunday 7.
    return QString::fromUtf8(names[date.dayOfWeek() % 7]);
}

}  // namespace jxc
