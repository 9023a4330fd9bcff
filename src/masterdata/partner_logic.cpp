/*
 * Carries out the adding, changing, copying and deleting of suppliers and customers, with a
 * PartnerKind choosing tables and columns. Input is checked first, then turned into parallel lists
 * of columns and values from which the SQL is built, and written inside a transaction together
 * with any opening balance row. The second half manages the named query behind the partner list:
 * its current row is a property on the shared model, set back to 0 when the model resets. Adding
 * and copying refresh that query if it is open and move the row to the new code; modifying and
 * deleting leave the refresh to the caller.
 */
#include "partner_logic.h"

#include <QDate>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <cmath>

#include "datamodule.h"
#include "globals.h"
#include "lookups.h"
#include "model_rows.h"
#include "numbering.h"
#include "posting.h"
#include "shortcode.h"

namespace jxc {

namespace {

// QSqlQueryModel has no current row of its own, so it is stored on the model as a dynamic
// property, where users of the same named query share it.
const char* kRowProperty = "jxc_current_row";
const char* kHookedProperty = "jxc_row_hooked";

// Rounding first lets floating-point residue count as zero, such as the tiny remainder of 0.1 +
// 0.2 - 0.3.
bool isZero(double v) {
    return std::fabs(RoundMoney(v)) < 0.00005;
}

QString clean(const QString& s) {
    return SanitizeSqlTextShort(s.trimmed());
}

// The name as the partner table stores it: what the duplicate test must compare.
QString storedName(const QString& typed) {
    return clean(typed);
}

bool nameTaken(const PartnerKind& kind, const QString& stored) {
    return !GetFirstValue(QStringLiteral("select ") + kind.codeColumn() + QStringLiteral(" from ") +
                              kind.table + QStringLiteral(" where ") + kind.nameColumn() +
                              QStringLiteral("=? limit 1"),
                          {stored})
                .isEmpty();
}

// Clears the flag on the whole table. It has to run before the row being saved is written, or it
// would wipe that row's own flag.
void clearDefaults(const PartnerKind& kind) {
    ExecSql(QStringLiteral("update ") + kind.table + QStringLiteral(" set ") + kind.col("default") +
            QStringLiteral("=0"));
}

// Books a nonzero opening balance in the payment table with its sign reversed: a balance of 150 is
// passed on as -150. A zero balance writes no row.
void writeOpeningRow(const PartnerKind& kind, const QString& code, const PartnerInput& in) {
    if (isZero(in.balance)) return;
    // The payment tables hold notes of up to 200 characters.
    const QString note = in.note.trimmed().left(200);
    if (kind.supplier)
        SaveGhsOpeningPayable(code, -in.balance, note);
    else
        SaveKhOpeningReceivable(code, -in.balance, note);
}

// Column values shared by add and modify, in the order of columnsOf().
QStringList valueColumns(const PartnerKind& kind) {
    QStringList cols = {kind.nameColumn(), kind.col("jm"),          kind.col("lxr"),
                        kind.col("tele"),  kind.col("address"),     kind.col("note"),
                        kind.col("lwje"),  kind.col("default"),     kind.col("forbid"),
                        kind.typeColumn,   QStringLiteral("z_name")};
    // Suppliers have a second balance column. It goes last, matching the extra value appended in
    // values().
    if (kind.supplier) cols << QStringLiteral("ghs_lwje2");
    return cols;
}

// The values must stay in step with valueColumns(): 11 entries for a customer, 12 for a supplier.
// A change to one list needs the same change in the other, or values land in the wrong columns.
Params values(const PartnerKind& kind, const PartnerInput& in, bool cleanAddress) {
    const QString name = in.name.trimmed();
    QString note = in.note.trimmed();
    if (kind.supplier) note = note.left(64);
    // For a supplier ghs_lwje takes the negated amount and ghs_lwje2 the amount as entered: 150 is
    // stored as -150 and 150. A customer's 150 goes into kh_lwje unchanged. The zero test keeps
    // negation from producing -0.0.
    const double p = RoundMoney(in.balance);
    Params v = {SanitizeSqlTextShort(name),
                SanitizeSqlTextShort(GetPinyinInitials(name)),
                clean(in.contact),
                clean(in.tele),
                cleanAddress ? clean(in.address) : in.address.trimmed(),
                SanitizeSqlTextShort(note),
                kind.supplier ? (isZero(p) ? 0.0 : -p) : p,
                in.isDefault ? 1 : 0,
                in.forbid ? 1 : 0,
                in.type,
                in.region};
    if (kind.supplier) v << p;
    return v;
}

void hookReset(QSqlQueryModel* model) {
    // PartnerQuery calls this on every access; the property keeps the reset handler from being
    // connected more than once.
    if (model->property(kHookedProperty).toBool()) return;
    model->setProperty(kHookedProperty, true);
    // A reopened query stands on its first row again.
    QObject::connect(model, &QAbstractItemModel::modelReset, model,
                     [model] { model->setProperty(kRowProperty, 0); });
}

}  // namespace

const NumberField& PartnerBalanceField(const PartnerKind& kind) {
    static const NumberField supplier{.name = QStringLiteral("期初应付金额")};
    static const NumberField customer{.name = QStringLiteral("期初应收金额")};
    return kind.supplier ? supplier : customer;
}

// The refusal text for a balance is worked out anew by CheckNumber, so pass the same balance that
// was refused. Saved gives an empty string.
QString PartnerSaveMessage(const PartnerKind& kind, PartnerSaveResult result, double balance) {
    switch (result) {
        case PartnerSaveResult::NameMissing:
            return kind.nameMissing;
        case PartnerSaveResult::NameTaken:
            return kind.nameTaken;
        case PartnerSaveResult::BalanceRefused:
            return CheckNumber(balance, PartnerBalanceField(kind));
        case PartnerSaveResult::Saved:
            break;
    }
    return {};
}

// Opens its own transaction although AddPartner and ModifyPartner reach it with one already open,
// so Transaction has to support nesting. Called from writeOpeningRow, amount is the negated
// balance.
void SaveKhOpeningReceivable(const QString& khSn, double amount, const QString& note) {
    Transaction tx;
    const QString number =
        GetNextBillNo(QStringLiteral("jxc_khfk"), QStringLiteral("kf_sn"), QStringLiteral("KF"));
    ExecSql(QStringLiteral("insert into jxc_khfk (kf_sn,kf_fkrq,kf_fkfs,kf_fkje,kf_je,kf_note,u_sn,"
                           "a_name,kh_sn) values (?,?,?,?,0,?,?,?,?)"),
            {number, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")),
             QStringLiteral("期初应收"), amount, note, GetDefaultUserSn(), curAdminName, khSn});
    tx.commit();
}

// Checks the name, then duplicates, then the balance, and returns at the first failure before
// anything is written. newCode is set only on success and may be null.
PartnerSaveResult AddPartner(const PartnerKind& kind, const PartnerInput& in, QString* newCode) {
    if (in.name.trimmed().isEmpty()) return PartnerSaveResult::NameMissing;
    if (nameTaken(kind, storedName(in.name))) return PartnerSaveResult::NameTaken;
    if (!CheckNumber(in.balance, PartnerBalanceField(kind)).isEmpty())
        return PartnerSaveResult::BalanceRefused;

    Transaction tx;
    if (in.isDefault) clearDefaults(kind);
    // Drawn inside the transaction, so that picking the code and inserting the row belong
    // together.
    const QString code = GetNextSerialNo(kind.table, kind.codeColumn());
    const QStringList cols = valueColumns(kind);
    Params v = values(kind, in, false);
    // The code and a literal 0 for the pl column come before the shared columns. That 0 takes no
    // bound value, so a supplier row binds 13 values: the code and 12 from values().
    QString sql = QStringLiteral("insert into ") + kind.table + QStringLiteral(" (") +
                  kind.codeColumn() + QStringLiteral(",") + kind.col("pl") + QStringLiteral(",") +
                  cols.join(QLatin1Char(',')) + QStringLiteral(") values (?,0");
    for (int i = 0; i < cols.size(); ++i) sql += QStringLiteral(",?");
    sql += QStringLiteral(")");
    v.prepend(code);
    ExecSql(sql, v);
    writeOpeningRow(kind, code, in);
    tx.commit();

    if (!kind.supplier) callerParam = QStringLiteral("xs9");
    // Done after the commit, so the reopened list contains the new row and can be placed on it.
    if (PartnerQueryOpen(kind)) RefreshPartnerQuery(kind, code);
    if (newCode) *newCode = code;
    return PartnerSaveResult::Saved;
}

// With balanceEditable false the balance is neither checked nor written, and no opening row is
// booked. The caller decides this.
PartnerSaveResult ModifyPartner(const PartnerKind& kind, const QString& code,
                                const PartnerInput& in, bool balanceEditable) {
    if (in.name.trimmed().isEmpty()) return PartnerSaveResult::NameMissing;
    if (balanceEditable && !CheckNumber(in.balance, PartnerBalanceField(kind)).isEmpty())
        return PartnerSaveResult::BalanceRefused;
    Transaction tx;
    if (in.isDefault) clearDefaults(kind);
    QStringList cols = valueColumns(kind);
    Params v = values(kind, in, true);
    // A locked balance is the sum of the partner's business: the box only shows it (at
    // two decimals and within its range), so writing it back would change the books.
    if (!balanceEditable) {
        // Column and value are removed at the same index to keep the lists paired. For a supplier
        // ghs_lwje goes from index 6, which moves ghs_lwje2 from 11 to 10, so the index is looked
        // up afresh each time. A customer has no ghs_lwje2 and the loop skips it.
        for (const QString& locked : {kind.col("lwje"), QStringLiteral("ghs_lwje2")}) {
            const qsizetype i = cols.indexOf(locked);
            if (i < 0) continue;
            cols.removeAt(i);
            v.removeAt(i);
        }
    }
    // Joining with "=?," puts a placeholder after each column but the last, which gets its own: a,
    // b, c become "a=?,b=?,c=? where ...".
    QString sql = QStringLiteral("update ") + kind.table + QStringLiteral(" set ") +
                  cols.join(QStringLiteral("=?,")) + QStringLiteral("=? where ") +
                  kind.codeColumn() + QStringLiteral("=?");
    // Appended last because the where clause holds the final placeholder.
    v << code;
    ExecSql(sql, v);
    if (balanceEditable) writeOpeningRow(kind, code, in);
    tx.commit();
    return PartnerSaveResult::Saved;
}

// Looks in the kind's lockTables alone, a shorter list than references(), which deletion goes
// through.
bool PartnerHasBusiness(const PartnerKind& kind, const QString& code) {
    QStringList parts;
    Params params;
    for (const QString& t : kind.lockTables) {
        // A limit would otherwise belong to the union as a whole, so each limited select is
        // wrapped in a subselect. The code is bound once per table, three times for either kind.
        parts << QStringLiteral("select * from (select ") + kind.codeColumn() +
                     QStringLiteral(" from ") + t + QStringLiteral(" where ") + kind.codeColumn() +
                     QStringLiteral("=? limit 1)");
        params << code;
    }
    return !GetFirstValue(parts.join(QStringLiteral(" union ")), params).isEmpty();
}

// An unknown code gives a default PartnerInput with an empty name, which CopyPartner reports as
// NameMissing.
PartnerInput LoadPartner(const PartnerKind& kind, const QString& code) {
    QSqlQuery& q =
        OpenSelect(QStringLiteral("select * from ") + kind.table + QStringLiteral(" where ") +
                       kind.codeColumn() + QStringLiteral("=?"),
                   {code});
    PartnerInput in;
    if (q.next()) {
        const QSqlRecord r = q.record();
        auto text = [&](const QString& c) { return ValueText(r.value(c)); };
        in.name = text(kind.nameColumn());
        in.type = text(kind.typeColumn);
        in.region = text(QStringLiteral("z_name"));
        in.contact = text(kind.col("lxr"));
        in.tele = text(kind.col("tele"));
        // Reads the supplier column that holds the amount as entered, not its negated twin, so a
        // loaded balance can go back through values() without changing sign.
        in.balance =
            r.value(kind.supplier ? QStringLiteral("ghs_lwje2") : QStringLiteral("kh_lwje"))
                .toDouble();
        in.address = text(kind.col("address"));
        in.note = text(kind.col("note"));
        in.isDefault = r.value(kind.col("default")).toInt() != 0;
        in.forbid = r.value(kind.col("forbid")).toInt() != 0;
    }
    // Releases the result set; the query object is a reference obtained from OpenSelect and not
    // owned here.
    q.finish();
    return in;
}

// Derives ghs_lwje2 again from ghs_lwje for the whole table: -150 becomes 150.
void RefreshGhsPayable() {
    ExecSql(QStringLiteral("update jxc_ghsxx set ghs_lwje2=-1*ghs_lwje"));
}

// Returns the name of the first table that refers to the partner, or an empty string if none does.
QString FirstPartnerReference(const PartnerKind& kind, const QString& code) {
    for (const PartnerReference& ref : kind.references()) {
        // For a mixed table the clause reads, for example, "where ghs_sn=? and gl_djh like 'CJ%'".
        if (RecordExists(ref.table, ref.column,
                         QStringLiteral("where ") + ref.column + QStringLiteral("=?") + ref.extra,
                         {code}))
            return ref.table;
    }
    return {};
}

// Business is tested before the built-in code, so partner 100001 with bills is reported as
// HasBusiness.
PartnerDeleteCheck CheckPartnerDelete(const PartnerKind& kind, const QString& code) {
    if (!FirstPartnerReference(kind, code).isEmpty()) return PartnerDeleteCheck::HasBusiness;
    if (code == QLatin1String("100001")) return PartnerDeleteCheck::BuiltIn;
    return PartnerDeleteCheck::Allowed;
}

void DeletePartner(const PartnerKind& kind, const QString& code) {
    Transaction tx;
    // The check runs inside the transaction that deletes. A refusal is thrown as DbError carrying
    // the message for the operator and skips both the delete and the commit.
    switch (CheckPartnerDelete(kind, code)) {
        case PartnerDeleteCheck::HasBusiness:
            throw DbError(kind.businessRefusal);
        case PartnerDeleteCheck::BuiltIn:
            throw DbError(kind.builtinRefusal);
        case PartnerDeleteCheck::Allowed:
            break;
    }
    ExecSql(QStringLiteral("delete from ") + kind.table + QStringLiteral(" where ") +
                kind.codeColumn() + QStringLiteral("=?"),
            {code});
    tx.commit();
}

// A barred partner keeps its row and bills but drops out of PartnerKind::lookup(), which asks for
// forbid=0.
void SetPartnerForbid(const PartnerKind& kind, const QString& code, bool forbid) {
    ExecSql(QStringLiteral("update ") + kind.table + QStringLiteral(" set ") + kind.col("forbid") +
                QStringLiteral("=? where ") + kind.codeColumn() + QStringLiteral("=?"),
            {forbid ? 1 : 0, code});
}

// The kind passed in is the one to create; the source is its counterpart. Name, contact data,
// note, type and region are carried over, while balance and flags start at 0, so no opening row is
// needed.
PartnerSaveResult CopyPartner(const PartnerKind& target, const QString& sourceCode,
                              QString* newCode) {
    const PartnerKind& source = target.other();
    const PartnerInput src = LoadPartner(source, sourceCode);
    if (src.name.isEmpty()) return PartnerSaveResult::NameMissing;
    // The source name is already in stored form.
    if (nameTaken(target, src.name)) return PartnerSaveResult::NameTaken;

    Transaction tx;
    const QString code = GetNextSerialNo(target.table, target.codeColumn());
    // The values below follow this order one for one, and the supplier's extra column is appended
    // to both lists.
    QStringList cols = {target.codeColumn(),   target.nameColumn(),  target.col("jm"),
                        target.col("lxr"),     target.col("tele"),   target.col("address"),
                        target.col("note"),    target.typeColumn,    QStringLiteral("z_name"),
                        target.col("default"), target.col("forbid"), target.col("lwje"),
                        target.col("pl")};
    Params v = {code,
                src.name,
                GetPinyinInitials(src.name),
                src.contact,
                src.tele,
                src.address,
                src.note,
                src.type,
                src.region,
                0,
                0,
                0.0,
                0};
    if (target.supplier) {
        cols << QStringLiteral("ghs_lwje2");
        v << 0.0;
    }
    QString sql = QStringLiteral("insert into ") + target.table + QStringLiteral(" (") +
                  cols.join(QLatin1Char(',')) + QStringLiteral(") values (?");
    // Starts at 1 because the first placeholder is already in the text.
    for (int i = 1; i < cols.size(); ++i) sql += QStringLiteral(",?");
    sql += QStringLiteral(")");
    ExecSql(sql, v);
    tx.commit();
    if (PartnerQueryOpen(target)) RefreshPartnerQuery(target, code);
    if (newCode) *newCode = code;
    return PartnerSaveResult::Saved;
}

// --- partner queries --------------------------------------------------------------

QSqlQueryModel* PartnerQuery(const PartnerKind& kind) {
    QSqlQueryModel* m = F_DataModule->NamedQuery(kind.query);
    hookReset(m);
    return m;
}

// A model that was cleared or not yet opened has no query text, and that is taken as closed.
bool PartnerQueryOpen(const PartnerKind& kind) {
    return !PartnerQuery(kind)->query().lastQuery().isEmpty();
}

void OpenAllPartners(const PartnerKind& kind) {
    // Called for its side effect: the handler is connected before the opening below resets the
    // model.
    PartnerQuery(kind);
    F_DataModule->OpenNamedQuery(
        kind.query, QStringLiteral("select * from ") + kind.table + QStringLiteral(" order by id"));
}

// Repeats whatever query is open, filter and bound values included, so an active search survives.
// Without a code, or if the code is not in the result, the row stays at 0 after the reset.
void RefreshPartnerQuery(const PartnerKind& kind, const QString& code) {
    QSqlQueryModel* m = PartnerQuery(kind);
    // Text and values are copied out before reopening, which replaces the query they come from.
    const QString sql = m->query().lastQuery();
    if (sql.isEmpty()) return;
    const Params params = m->query().boundValues();
    F_DataModule->OpenNamedQuery(kind.query, sql, params);
    if (!code.isEmpty()) PositionPartnerQuery(kind, code);
}

void ClosePartnerQuery(const PartnerKind& kind) {
    PartnerQuery(kind)->clear();
}

int PartnerQueryRow(const PartnerKind& kind) {
    QSqlQueryModel* m = PartnerQuery(kind);
    // QSqlQueryModel may load rows in portions, and rowCount counts just those loaded, so the rest
    // are fetched before the row is judged.
    FetchAllRows(m);
    const int row = m->property(kRowProperty).toInt();
    if (m->rowCount() == 0) return -1;
    // A stored row beyond the result falls back to the first: row 7 of 5 gives 0.
    return (row >= 0 && row < m->rowCount()) ? row : 0;
}

// Stores the row unchecked; PartnerQueryRow tests the range when reading.
void SetPartnerQueryRow(const PartnerKind& kind, int row) {
    PartnerQuery(kind)->setProperty(kRowProperty, row);
}

// Scans for the code and makes its row current. If it is missing, or the query lacks the code
// column, the current row stays as it was and the result is false.
bool PositionPartnerQuery(const PartnerKind& kind, const QString& code) {
    QSqlQueryModel* m = PartnerQuery(kind);
    FetchAllRows(m);
    const int col = m->record().indexOf(kind.codeColumn());
    if (col < 0) return false;
    for (int r = 0; r < m->rowCount(); ++r) {
        if (ValueText(m->record(r).value(col)) == code) {
            m->setProperty(kRowProperty, r);
            return true;
        }
    }
    return false;
}

// Empty when the query has no rows, so callers should test for that before acting on the code.
QString CurrentPartnerCode(const PartnerKind& kind) {
    const int row = PartnerQueryRow(kind);
    if (row < 0) return {};
    return ValueText(PartnerQuery(kind)->record(row).value(kind.codeColumn()));
}

}  // namespace jxc
