/*
 * Reads and writes the operators in jxc_admin. The routines that change the list test the right
 * first, then the roles and the data, and return the first refusal as text; an empty result means
 * that nothing was refused. Row and log entry are written inside one Transaction, which counts
 * only once commit is reached. ChangeOwnPassword stands apart: it asks for the current password
 * instead of the list right.
 */
#include "admin_logic.h"

#include <QSqlQuery>
#include <cmath>

#include "admin_access_logic.h"
#include "datamodule.h"
#include "globals.h"
#include "jbgl_logic.h"
#include "numbering.h"
#include "numbers_logic.h"
#include "password_logic.h"
#include "rename_logic.h"
#include "rights.h"
#include "session_logic.h"
#include "shortcode.h"

namespace jxc {

namespace {

constexpr int kNameColumnLength = 32;

// The form in which a name is stored. The duplicate test must use the same form, or a name with
// blanks around it would pass the test and then be stored equal to an existing one.
QString cleanName(const QString& name) {
    return SanitizeSqlTextShort(name.trimmed());
}

QString listRefusal() {
    return RightRefusalUnlessGranted(QStringLiteral("qtcz"), 6, QStringLiteral("操作员设置！"));
}

// Only an administrator touches an operator of the administrator role.
QString escalationRefusal(const QString& roleBefore, const QString& roleAfter) {
    if (IsAdministrator()) return {};
    // Both roles count, so an ordinary operator can neither hand out the administrator role nor
    // take it away. Adding and pasting pass an empty roleBefore because there is no earlier role;
    // deleting passes the same role twice.
    if (roleBefore == kAdministratorRole || roleAfter == kAdministratorRole)
        return kAdministratorOnly;
    return {};
}

// exceptId leaves out the operator being changed, so that he can keep his own name. New operators
// pass 0, the id that stands for no operator.
bool nameTaken(const QString& name, qint64 exceptId) {
    return !GetFirstValue(
                QStringLiteral("select id from jxc_admin where a_name=? and id<>? limit 1"),
                {name, exceptId})
                .isEmpty();
}

QString inputRefusal(const OperatorInput& in, qint64 exceptId) {
    if (in.name.trimmed().isEmpty()) return QStringLiteral("用户名称必须填写！");
    if (in.password.trimmed() != in.verify.trimmed()) return QStringLiteral("两次密码输入不一致！");
    if (nameTaken(cleanName(in.name), exceptId)) return QStringLiteral("用户名称不能重复！");
    // The role must exist in jxc_role, not merely be filled in: OpenAdminList joins the two
    // tables, so an operator with an unknown role would not appear in the list.
    if (in.roleSn.isEmpty() ||
        GetFirstValue(QStringLiteral("select r_sn from jxc_role where r_sn=?"), {in.roleSn})
            .isEmpty())
        return QStringLiteral("所属角色必须选择！");
    const NumberField limitField{QStringLiteral("抹零金额")};
    if (const QString r = CheckNumber(in.limit, limitField); !r.isEmpty()) return r;
    // Zero is accepted; only amounts below it are refused.
    if (in.limit < 0) return QStringLiteral("抹零金额不能为负数！");
    return {};
}

// The condition becomes part of the SQL text, so it must be a fixed string with exactly one
// placeholder; the value itself travels in key. When nothing matches, the row keeps id 0, which
// the callers test for.
OperatorRow readWhere(const QString& where, const QVariant& key) {
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select id, a_sn, a_name, r_sn, ifnull(a_zreoje,0) from jxc_admin where ") +
            where,
        {key});
    OperatorRow row;
    if (q.next()) {
        row.id = q.value(0).toLongLong();
        row.sn = ValueText(q.value(1));
        row.name = ValueText(q.value(2));
        row.roleSn = ValueText(q.value(3));
        row.limit = q.value(4).toDouble();
    }
    // OpenSelect returns a reference, so the query outlives this function; finish() ends the
    // reading instead of leaving the statement active.
    q.finish();
    return row;
}

}  // namespace

void OpenAdminList(const QString& word) {
    QString sql =
        QStringLiteral("select a.*,b.r_name from jxc_admin a,jxc_role b where a.r_sn=b.r_sn");
    Params params;
    const QString w = SanitizeSqlText(word.trimmed());
    if (!w.isEmpty()) {
        // instr takes the word literally, so % and _ have no special meaning as they would with
        // like.
        sql += QStringLiteral(
            " and (instr(lower(a.a_name),lower(?))>0 or instr(lower(a.a_sn),lower(?))>0)");
        // Bound twice, once for the name and once for the code.
        params << w << w;
    }
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Admin"), sql + QStringLiteral(" order by a.id"),
                                 params);
}

QList<RoleChoice> RoleChoices() {
    QList<RoleChoice> out;
    QSqlQuery& q = OpenSelect(QStringLiteral("select r_sn, r_name from jxc_role order by id"));
    while (q.next()) out.append({ValueText(q.value(0)), ValueText(q.value(1))});
    q.finish();
    return out;
}

OperatorRow ReadOperator(qint64 id) {
    return readWhere(QStringLiteral("id=?"), id);
}

QString AddOperator(const OperatorInput& in) {
    if (const QString r = listRefusal(); !r.isEmpty()) return r;
    if (const QString r = escalationRefusal(QString(), in.roleSn); !r.isEmpty()) return r;
    if (const QString r = inputRefusal(in, 0); !r.isEmpty()) return r;
    Transaction tx;
    // Drawn inside the transaction, so that finding the next code and using it in the insert
    // belong together.
    const QString sn = GetNextSerialNo(QStringLiteral("jxc_admin"), QStringLiteral("a_sn"));
    ExecSql(QStringLiteral(
                "insert into jxc_admin (a_sn,a_name,r_sn,a_zreoje,a_pwd) values (?,?,?,?,?)"),
            {sn, cleanName(in.name), in.roleSn, RoundMoney(in.limit), HashPassword(in.password)});
    WriteLog(QStringLiteral("增加操作员：") + cleanName(in.name));
    tx.commit();
    return {};
}

QString ChangeOperator(qint64 id, const OperatorInput& in) {
    if (const QString r = listRefusal(); !r.isEmpty()) return r;
    // The stored row is needed before the role test, which compares his present role with the new
    // one.
    const OperatorRow row = ReadOperator(id);
    if (row.id == 0) return QStringLiteral("该操作员不存在！");
    // Case is ignored, so "Admin" is protected as well.
    if (row.name.compare(kAdministratorName, Qt::CaseInsensitive) == 0)
        return QStringLiteral("系统管理员不能修改！");
    if (const QString r = escalationRefusal(row.roleSn, in.roleSn); !r.isEmpty()) return r;
    if (const QString r = inputRefusal(in, id); !r.isEmpty()) return r;
    const QString name = cleanName(in.name);
    // The carried names, the operator's row, the password and the log entry are committed
    // together; otherwise a failure halfway could leave bills under a name that jxc_admin does not
    // hold. CarryRename is given the code and the new name, and runs while the old name is still
    // stored.
    Transaction tx;
    // His bills, lines, journal rows and handovers keep his name: they take the new one, so
    // that his shift and every list by operator still find them.
    CarryRename(NameKind::Operator, row.sn, name);
    ExecSql(QStringLiteral("update jxc_admin set a_name=?,r_sn=?,a_zreoje=? where id=?"),
            {name, in.roleSn, RoundMoney(in.limit), id});
    if (!in.password.trimmed().isEmpty())
        ExecSql(QStringLiteral("update jxc_admin set a_pwd=? where id=?"),
                {HashPassword(in.password), id});
    WriteLog(QStringLiteral("修改操作员：") + name);
    // curAdminName follows only after the commit, so that it never takes a name that was not
    // stored.
    tx.commit();
    // This copy's own operator takes his new name at once; another copy logged in as him
    // reads it by his key before it writes or checks anything (session_logic.h). Without
    // a key only the exact stored name is his.
    if (curAdminId > 0 ? row.id == curAdminId : row.name == curAdminName) curAdminName = name;
    return {};
}

QString DeleteOperatorRefusal(const QString& adminSn) {
    if (const QString r = listRefusal(); !r.isEmpty()) return r;
    const OperatorRow row = readWhere(QStringLiteral("a_sn=?"), adminSn);
    if (row.id == 0) return QStringLiteral("该操作员不存在！");
    if (const QString r = escalationRefusal(row.roleSn, row.roleSn); !r.isEmpty()) return r;
    // Bills are searched by name because that is what they keep. This comes before the shift test,
    // so an operator with both bills and an open shift gets the message about his bills.
    const bool used =
        !GetFirstValue(QStringLiteral("select 1 from jxc_jhd where a_name=? limit 1"), {row.name})
             .isEmpty() ||
        !GetFirstValue(QStringLiteral("select 1 from jxc_lsxsd where a_name=? limit 1"), {row.name})
             .isEmpty();
    if (used) return QStringLiteral("该操作员已发生过业务，不能删除！");
    if (ShiftHoldsAnything(row.name))
        return QStringLiteral("该操作员还有未交班的业务或营业款，请该操作员交班后再删除！");
    // Any other row that keeps his name (transfers, quotes, stocktaking, handovers, ...) keeps
    // him: an operator of that name added later would take those rows over. The rename
    // carries into the same list, so the two never disagree.
    if (NameInUse(NameKind::Operator, row.sn, row.name))
        return QStringLiteral("该操作员已发生过业务，不能删除！");
    if (row.name.compare(kAdministratorName, Qt::CaseInsensitive) == 0)
        return QStringLiteral("系统管理员不能删除！");
    // Key or name is enough, and case is ignored, which is wider than the test in ChangeOperator:
    // here a doubtful match only refuses, while there it would rename the current operator.
    if (row.id == curAdminId || row.name.compare(curAdminName, Qt::CaseInsensitive) == 0)
        return QStringLiteral("当前登录的操作员不能删除！");
    return {};
}

QString DeleteOperator(const QString& adminSn) {
    if (const QString r = DeleteOperatorRefusal(adminSn); !r.isEmpty()) return r;
    // Read before the delete, because the log entry needs the name.
    const OperatorRow row = readWhere(QStringLiteral("a_sn=?"), adminSn);
    Transaction tx;
    ExecSql(QStringLiteral("delete from jxc_admin where a_sn=?"), {adminSn});
    WriteLog(QStringLiteral("删除操作员：") + row.name);
    tx.commit();
    return {};
}

OperatorCopy CopyOperator(const QString& adminSn) {
    QSqlQuery& q = OpenSelect(QStringLiteral("select a_name, r_sn, ifnull(a_pwd,''), "
                                             "ifnull(a_zreoje,0) from jxc_admin where a_sn=?"),
                              {adminSn});
    // A row that is found gives a name starting with "复制 ", so an empty name can only mean that
    // the code was not found. PasteOperator relies on this.
    OperatorCopy copy;
    if (q.next())
        copy = {QStringLiteral("复制 ") + ValueText(q.value(0)), ValueText(q.value(1)),
                ValueText(q.value(2)), q.value(3).toDouble()};
    q.finish();
    return copy;
}

// Only the copied part is cut, never the code, so pastes of one long name still differ. With a
// four-character code at most 28 characters are kept: "复制 甲" and "0007" give "复制 甲0007", and a
// copied name of 32 characters loses its last four. The lower bound of 0 covers a code longer than
// the column.
QString PastedOperatorName(const QString& copiedName, const QString& newSn) {
    return copiedName.left(std::max<qsizetype>(0, kNameColumnLength - newSn.size())) + newSn;
}

QString PasteOperator(const OperatorCopy& copy) {
    if (const QString r = listRefusal(); !r.isEmpty()) return r;
    // Nothing was copied, so nothing is added and no message is given.
    if (copy.name.isEmpty()) return {};
    if (const QString r = escalationRefusal(QString(), copy.roleSn); !r.isEmpty()) return r;
    Transaction tx;
    const QString sn = GetNextSerialNo(QStringLiteral("jxc_admin"), QStringLiteral("a_sn"));
    const QString name = PastedOperatorName(copy.name, sn);
    // The name contains the new code, so it can be tested only after the code is drawn. Returning
    // here skips the commit, and no operator has been inserted yet.
    if (nameTaken(name, 0)) return QStringLiteral("用户名称不能重复！");
    // storedPassword has already been through HashPassword; hashing it again would make the copied
    // password fail at login.
    ExecSql(QStringLiteral(
                "insert into jxc_admin (a_sn,a_name,r_sn,a_zreoje,a_pwd) values (?,?,?,?,?)"),
            {sn, name, copy.roleSn, RoundMoney(copy.limit), copy.storedPassword});
    WriteLog(QStringLiteral("增加操作员：") + name);
    tx.commit();
    return {};
}

QString ChangeOwnPassword(const QString& adminName, const QString& current,
                          const QString& newPassword, const QString& verify) {
    // Tested before the current password, so when both are wrong the mismatch is the message
    // given.
    if (newPassword.trimmed() != verify.trimmed())
        return QStringLiteral("新密码和验证密码不一致，不能修改密码！");
    if (!VerifyOperatorPassword(adminName, current))
        return QStringLiteral("当前密码错误，不能修改密码！");
    Transaction tx;
    // The row is found by name, which relies on nameTaken keeping names unique.
    ExecSql(QStringLiteral("update jxc_admin set a_pwd=? where a_name=?"),
            {HashPassword(newPassword), adminName});
    WriteLog(QStringLiteral("修改密码"));
    tx.commit();
    return {};
}

}  // namespace jxc
