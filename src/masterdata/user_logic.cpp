/*
 * Checks, stores, finds and deletes the employees in jxc_user. AddUser and ModifyUser run the same
 * checkInput inside a transaction and pass its refusal text on, so an empty result means the
 * change was committed. DeleteUser first asks UserDeleteRefusal, which rests on UserReferences and
 * its probe of the tables that keep a code or a name. The two filter functions only build
 * condition text and open no query.
 */
#include "user_logic.h"

#include "numbering.h"
#include "rename_logic.h"
#include "shortcode.h"

namespace jxc {

namespace {

// Both members go into the SQL text as they stand, because a table or column name cannot be a
// bound parameter. Keep them literals.
struct Ref {
    const char* table;
    const char* column;
};
// Rows that keep the employee's code.
const Ref kCodeRefs[] = {
    {"jxc_jhd", "u_sn"},    {"jxc_thd", "u_sn"},    {"jxc_shdj", "u_sn"},  {"jxc_lsxsd", "u_sn"},
    {"jxc_xsthd", "u_sn"},  {"jxc_ghsfk", "u_sn"},  {"jxc_khfk", "u_sn"},  {"jxc_yyfy", "u_sn"},
    {"jxc_posxsd", "u_sn"}, {"jxc_kcdbd", "u_sn"},  {"jxc_bsd", "u_sn"},   {"jxc_byd", "u_sn"},
    {"jxc_cfd", "u_sn"},    {"jxc_kbd", "u_sn"},    {"jxc_ghsbj", "u_sn"}, {"jxc_khbj", "u_sn"},
    {"jxc_htgl", "u_sn"},   {"jxc_khhtgl", "u_sn"}, {"jxc_ghslx", "u_sn"}, {"jxc_khlx", "u_sn"},
    {"jxc_jhgl", "u_sn"},
};

// Doubles apostrophes so that typed text cannot end the literal early, then wraps it for a
// contains match: O'Neil becomes '%O''Neil%'.
QString quoteLike(QString t) {
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("'%") + t + QStringLiteral("%'");
}

// The commission as typed, "%" (or "％") and blanks around it dropped.
QString cleanCommission(const QString& text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char('%')).remove(QChar(0xFF05));
    // The second trim is needed because dropping the sign can leave a blank at the end: "12 %"
    // becomes "12 " and only then "12".
    return t.trimmed();
}

// Returns the refusal text, or an empty string once the name and the commission are both accepted.
// excludeId is empty for a new employee; for a change it holds the row's own id, without which an
// unchanged name would be refused as its own duplicate.
QString checkInput(const UserInput& in, const QString& excludeId, QString* cleanName, double* tc) {
    const QString n = in.name.trimmed();
    if (n.isEmpty()) return QStringLiteral("员工姓名必须填写！");
    *cleanName = SanitizeSqlTextShort(n);
    // Compares the cleaned name, the form in which names are stored, so two inputs that clean to
    // the same text count as duplicates.
    QString sql = QStringLiteral("select u_name from jxc_user where u_name=?");
    Params p{*cleanName};
    if (!excludeId.isEmpty()) {
        sql += QStringLiteral(" and id<>?");
        p << excludeId.toInt();
    }
    if (!GetFirstValue(sql, p).isEmpty()) return QStringLiteral("员工姓名不能重复！");
    return ParseNumber(cleanCommission(in.tc), CommissionField(), tc);
}

}  // namespace

const NumberField& CommissionField() {
    static const NumberField f{.name = QStringLiteral("提成比例"),
                               .style = NumberStyle::Plain,
                               .emptyIsZero = true,
                               .notNumberText = QStringLiteral("提成比例必须是数字！")};
    return f;
}

void OpenUserList() {
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_User"), kUserListSql);
}

QString AddUser(const UserInput& in, QString* newCode) {
    QString name;
    double tc = 0;
    // Opened before the check so that the duplicate search, the new code and the insert share one
    // transaction. A refusal leaves before anything is written.
    Transaction tx;
    if (QString r = checkInput(in, {}, &name, &tc); !r.isEmpty()) return r;
    const QString code = GetNextSerialNo(QStringLiteral("jxc_user"), QStringLiteral("u_sn"));
    // u_jm is worked out from the typed name instead of being asked for. ModifyUser works it out
    // again, so that searches by it follow a new name.
    ExecSql(QStringLiteral("insert into jxc_user (u_sn,u_jm,u_name,u_duty,u_tele,u_address,u_note,"
                           "u_tc,u_cg,u_xs,u_kc,u_cgpl,u_xspl) values (?,?,?,?,?,?,?,?,?,?,?,0,0)"),
            {code, SanitizeSqlTextShort(GetPinyinInitials(in.name.trimmed())), name,
             SanitizeSqlTextShort(in.duty.trimmed()), SanitizeSqlTextShort(in.tele.trimmed()),
             SanitizeSqlTextShort(in.address.trimmed()), SanitizeSqlTextShort(in.note.trimmed()),
             tc, in.cg ? 1 : 0, in.xs ? 1 : 0, in.kc ? 1 : 0});
    tx.commit();
    if (newCode) *newCode = code;
    return {};
}

std::optional<UserInput> ReadUser(int id) {
    QSqlQuery& q = OpenSelect(QStringLiteral("select * from jxc_user where id=?"), {id});
    std::optional<UserInput> out;
    if (q.next()) {
        UserInput in;
        in.name = q.value("u_name").toString();
        in.duty = q.value("u_duty").toString();
        in.tc = QString::number(q.value("u_tc").toDouble(), 'f', 2);
        in.tele = q.value("u_tele").toString();
        in.address = q.value("u_address").toString();
        in.note = q.value("u_note").toString();
        in.cg = q.value("u_cg").toBool();
        in.xs = q.value("u_xs").toBool();
        in.kc = q.value("u_kc").toBool();
        out = in;
    }
    // q is a reference to a query that outlives this function, so its result set is released here
    // and not by a destructor.
    q.finish();
    return out;
}

QString ModifyUser(int id, const UserInput& in) {
    QString name;
    double tc = 0;
    Transaction tx;
    if (QString r = checkInput(in, QString::number(id), &name, &tc); !r.isEmpty()) return r;
    // Movement rows, the money journal and the fixed-asset entries keep the handler's name.
    const QString code = GetFirstValue(QStringLiteral("select u_sn from jxc_user where id=?"), {id});
    // Runs in the same transaction as the update, so the rows that keep the name and the
    // employee's own row change together. With an empty code there is nothing to carry the name
    // by, and the step is skipped.
    if (!code.isEmpty()) CarryRename(NameKind::Employee, code, name);
    ExecSql(QStringLiteral("update jxc_user set u_jm=?,u_name=?,u_duty=?,u_tc=?,u_tele=?,"
                           "u_address=?,u_note=?,u_cg=?,u_xs=?,u_kc=? where id=?"),
            {SanitizeSqlTextShort(GetPinyinInitials(in.name.trimmed())), name,
             SanitizeSqlTextShort(in.duty.trimmed()), tc, SanitizeSqlTextShort(in.tele.trimmed()),
             SanitizeSqlTextShort(in.address.trimmed()), SanitizeSqlTextShort(in.note.trimmed()),
             in.cg ? 1 : 0, in.xs ? 1 : 0, in.kc ? 1 : 0, id});
    tx.commit();
    return {};
}

QStringList UserReferences(const QString& usn, const QString& uname) {
    QStringList out;
    auto probe = [&](const Ref& r, const QString& value) {
        // An empty value would match rows that merely leave the column blank, and so report a
        // reference that is none.
        if (value.isEmpty()) return;
        if (!GetFirstValue(QStringLiteral("select 1 from ") + QLatin1String(r.table) +
                               QStringLiteral(" where ") + QLatin1String(r.column) +
                               QStringLiteral("=? limit 1"),
                           {value})
                 .isEmpty())
            out << QLatin1String(r.table);
    };
    for (const Ref& r : kCodeRefs) probe(r, usn);
    // A table already found by code is not listed a second time when it also turns up by name.
    for (const QString& t : NameHolders(NameKind::Employee, usn, uname))
        if (!out.contains(t)) out << t;
    return out;
}

QString UserDeleteRefusal(const QString& usn, const QString& uname) {
    if (!UserReferences(usn, uname).isEmpty())
        return QStringLiteral("该员工已发生过业务，不能删除！");
    return {};
}

QString DeleteUser(const QString& usn) {
    Transaction tx;
    // The name is read while the row still exists, because some tables can only be checked by
    // name.
    const QString name =
        GetFirstValue(QStringLiteral("select u_name from jxc_user where u_sn=?"), {usn});
    if (QString r = UserDeleteRefusal(usn, name); !r.isEmpty()) return r;
    ExecSql(QStringLiteral("delete from jxc_ywyrz where u_sn=?"), {usn});
    ExecSql(QStringLiteral("delete from jxc_user where u_sn=?"), {usn});
    tx.commit();
    return {};
}

// The text "li" gives u_name like '%li%' or u_jm like '%li%' and so on through the five columns.
QString UserSearchFilter(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    QStringList parts;
    for (const char* f : {"u_name", "u_jm", "u_duty", "u_tele", "u_address"})
        parts << QLatin1String(f) + QStringLiteral(" like ") + quoteLike(t);
    return parts.join(QStringLiteral(" or "));
}

// Because the parts are joined by or, each further filled box widens the result: a name and a post
// together list the rows that match either one.
QString UserFieldsFilter(const QString& name, const QString& duty, const QString& tele,
                         const QString& address) {
    QStringList parts;
    if (!name.trimmed().isEmpty()) {
        parts << QStringLiteral("u_name like ") + quoteLike(name.trimmed());
        parts << QStringLiteral("u_jm like ") + quoteLike(name.trimmed());
    }
    if (!duty.trimmed().isEmpty())
        parts << QStringLiteral("u_duty like ") + quoteLike(duty.trimmed());
    if (!tele.trimmed().isEmpty())
        parts << QStringLiteral("u_tele like ") + quoteLike(tele.trimmed());
    if (!address.trimmed().isEmpty())
        parts << QStringLiteral("u_address like ") + quoteLike(address.trimmed());
    return parts.join(QStringLiteral(" or "));
}

}  // namespace jxc
