/*
 * Turns typed member, class and points entries into checked database writes and builds the queries
 * behind the member, sales and exchange lists. A write opens a transaction, lets a refusal helper
 * check the typed text and look for conflicts, and reaches commit only when that helper returns an
 * empty string; a non-empty return is the message for the user. A member row holds copies of the
 * class name and discount instead of the class key, so the key is worked out again on reading and
 * a class rename has to be carried to the members. The list functions come in pairs: one returns
 * the SQL and fills its bound values, the other hands both to a named query of F_DataModule.
 */
#include "hygl_logic.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlQueryModel>

#include "bill_logic.h"
#include "bill_posting_logic.h"
#include "globals.h"
#include "import_logic.h"
#include "lookups.h"
#include "numbering.h"
#include "numbers_logic.h"
#include "posxs_logic.h"
#include "rename_logic.h"
#include "shortcode.h"

namespace jxc {

namespace {

const QString kMemberTable = QStringLiteral("jxc_hyxx");
const QString kClassTable = QStringLiteral("jxc_hyfl");
const QString kGone = QStringLiteral("该会员已经被删除！");

// Year first and zero-padded, so comparing two such texts also compares the days; the period test
// in ExchangeSearchSql relies on that for the dates ExchangePoints writes.
QString today() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// A whole number of 1 to maxDigits digits.
bool wholeNumber(const QString& text, int maxDigits) {
    // Static, so the pattern is built once. The class [0-9] takes ASCII digits only: a sign, a
    // decimal point, an inner space or a full-width digit fails.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return !text.isEmpty() && text.size() <= maxDigits && digits.match(text).hasMatch();
}

// The member's points as typed: empty is 0; else a whole number of at most 8 digits.
bool readPoints(const QString& typed, double* points) {
    const QString t = typed.trimmed();
    if (t.isEmpty()) {
        *points = 0;
        return true;
    }
    // With kMemberPointsDigits at 8 the largest entry is 99999999, which a double holds exactly;
    // "-5" and "3.5" are refused here. On refusal *points is left as it was.
    if (!wholeNumber(t, kMemberPointsDigits)) return false;
    *points = t.toDouble();
    return true;
}

// The refusal of a member's input; points to *points when it passes.
QString memberRefusal(const MemberInput& in, const QString& exceptSn, double* points) {
    // The typed fields are checked first and the database is asked last, so the first message
    // concerns what the user can see in the dialog. *points is already set when the duplicate test
    // runs, so it counts only if the returned text is empty.
    const QString card = in.cardNo.trimmed();
    if (card.isEmpty()) return QStringLiteral("会员编号必须填写！");
    if (!wholeNumber(card, kMemberCardLength)) return QStringLiteral("会员编号只能是数字！");
    if (in.name.trimmed().isEmpty()) return QStringLiteral("会员名称必须填写！");
    if (!readPoints(in.points, points)) return QStringLiteral("会员积分必须为非负整数！");
    // The card number is compared in the cleaned form in which AddMember and ModifyMember store
    // it; comparing the raw text could miss an equal stored number.
    if (!GetFirstValue(QStringLiteral("select hy_sn from jxc_hyxx where hy_bh=? and hy_sn<>? "
                                      "limit 1"),
                       {SanitizeSqlTextShort(card), exceptSn})
             .isEmpty())
        return QStringLiteral("会员编号不能重复！");
    return {};
}

// The class name and discount a member takes from his chosen class.
bool classOf(const QString& classSn, QString* name, double* discount) {
    // When there is no class to take from, *name and *discount stay untouched, and the callers
    // build on this: AddMember presets an empty name and 1, ModifyMember presets what the member
    // already has.
    if (classSn.isEmpty()) return false;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select hl_name,coalesce(hl_zk,1) from jxc_hyfl where hl_sn=? order by id "
                       "limit 1"),
        {classSn});
    const bool found = q.next();
    if (found) {
        *name = ValueText(q.value(0));
        *discount = q.value(1).toDouble();
    }
    q.finish();
    return found;
}

// Name and discount of a class as typed. Members carry their class by its name, so a name
// names one class: a new name that another class has is refused (classSn: the class being
// changed, which may keep the name it has).
QString classRefusal(const QString& classSn, const QString& name, const QString& discountText,
                     double* discount) {
    if (name.trimmed().isEmpty()) return QStringLiteral("分类名称必须填写！");
    const QString stored = SanitizeSqlTextShort(name.trimmed());
    // An unchanged name skips the duplicate test. If two classes already share a name, either one
    // can still get a new discount, since only a changed name is compared with the other classes.
    const bool renamed =
        classSn.isEmpty() ||
        GetFirstValue(QStringLiteral("select hl_name from jxc_hyfl where hl_sn=? order by id "
                                     "limit 1"),
                      {classSn}) != stored;
    if (renamed &&
        !GetFirstValue(QStringLiteral("select hl_sn from jxc_hyfl where hl_name=? and hl_sn<>? "
                                      "limit 1"),
                       {stored, classSn})
             .isEmpty())
        return QStringLiteral("分类名称不能重复！");
    const QString t = discountText.trimmed();
    if (t.isEmpty()) return QStringLiteral("折扣必须填写！");
    const NumberField field{
        .name = QStringLiteral("折扣"), .kind = NumberKind::Amount, .style = NumberStyle::Plain};
    // The parser's own message is passed on, so a text that is no number is reported before the
    // sign is looked at.
    if (QString why = ParseNumber(t, field, discount); !why.isEmpty()) return why;
    if (*discount < 0) return QStringLiteral("折扣不能为负数！");
    return {};
}

}  // namespace

// --- member list --------------------------------------------------------------------

QString MemberSearchSql(const QString& text, Params* params) {
    params->clear();
    QString sql = QStringLiteral(
        "select id,hy_sn,hy_bh,hy_name,hl_name,hl_zk,hy_jf,hy_zje,hy_cs,hy_tele,hy_jrrq,hy_dqrq,"
        "hy_note,hy_status,hy_qx,iif(hy_status=0,'注销','正常') as status,"
        "iif(hy_qx=0,'无期限','有期限') as qx from jxc_hyxx");
    // Trimmed and cleaned before the emptiness test, so a text of blanks lists all members instead
    // of searching for blanks.
    const QString t = SanitizeSqlText(text.trimmed());
    if (!t.isEmpty()) {
        // The backslash named in each escape clause must be the one the pattern helper puts before
        // wildcards. The or-chain needs no brackets because it is the whole where clause.
        sql += QStringLiteral(
            " where hl_name like ? escape '\\' or hy_bh like ? escape '\\' or hy_tele like ? "
            "escape '\\' or hy_name like ? escape '\\'");
        // One value for each of the four placeholders above; a column added to the search needs
        // this count raised too.
        for (int i = 0; i < 4; ++i) params->append(LikeContains(t));
    }
    return sql + QStringLiteral(" order by id desc");
}

void OpenMemberList(const QString& text) {
    Params p;
    const QString sql = MemberSearchSql(text, &p);
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Hyxx"), sql, p);
}

QString MemberSalesSql(const QString& hySn, const QString& from, const QString& to,
                       Params* params) {
    *params = Params{hySn, from, QString(to + QStringLiteral(" 23:59:59"))};
    // The three placeholders stand in the order member, from, to, as in the parameter list. The
    // names come from subselects with limit 1, so a guide or customer code that occurs twice
    // cannot double a sale as a join would. For zje, 100 due, 0.5 rounded off and 10.5 change give
    // 110 tendered.
    return QStringLiteral(
        "select a.*,(select u_name from jxc_user where u_sn=a.u_sn order by id limit 1) as "
        "u_name,(select kh_name from jxc_khxx where kh_sn=a.kh_sn order by id limit 1) as "
        "kh_name,round(coalesce(a.pos_yfje,0)-coalesce(a.pos_mlje,0)+coalesce(a.pos_zlje,0),4) "
        "as zje from jxc_posxsd a where a.hy_sn=? and a.pos_xsrq>=? and a.pos_xsrq<=? "
        "order by a.id desc");
}

void OpenMemberSales(const QString& hySn, const QString& from, const QString& to) {
    Params p;
    const QString sql = MemberSalesSql(hySn, from, to, &p);
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Posxsd"), sql, p);
}

void ClearMemberSales() {
    // The same columns with no row, so that the grid keeps its layout.
    Params p;
    // No sale date can be at or after "9" and also at or before "0 23:59:59", so the period alone
    // rules out rows.
    const QString sql = MemberSalesSql(QString(), QStringLiteral("9"), QStringLiteral("0"), &p);
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Posxsd"), sql, p);
}

bool PointsResettable(const QVariant& points) {
    // Compared with kMoneyZero instead of 0, so a tiny remainder of rounding does not count as
    // points. A null value converts to 0 and gives false.
    return points.toDouble() > kMoneyZero;
}

// --- members ------------------------------------------------------------------------

std::optional<StoredMember> ReadMember(const QString& hySn) {
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select hy_bh,hy_name,hl_name,coalesce(hl_zk,1),coalesce(hy_jf,0),hy_tele,"
                       "hy_note,coalesce(hy_qx,0),hy_dqrq,coalesce(hy_status,0),hy_jrrq,coalesce("
                       "hy_zje,0) from "
                       "jxc_hyxx where hy_sn=? order by id limit 1"),
        {hySn});
    // No row means the member is gone; ModifyMember turns the empty result into its refusal.
    if (!q.next()) {
        q.finish();
        return std::nullopt;
    }
    StoredMember m;
    m.sn = hySn;
    m.input.cardNo = ValueText(q.value(0));
    m.input.name = ValueText(q.value(1));
    m.className = ValueText(q.value(2));
    m.discount = q.value(3).toDouble();
    m.points = q.value(4).toDouble();
    // The dialog gets the points as text, while m.points keeps the number that ModifyMember writes
    // back unchanged for a member with counter sales.
    m.input.points = MoneyText(m.points);
    m.input.tele = ValueText(q.value(5));
    m.input.note = ValueText(q.value(6));
    m.input.hasEndDate = q.value(7).toInt() != 0;
    m.input.endDate = ValueText(q.value(8));
    m.input.enabled = q.value(9).toInt() != 0;
    m.joinDate = ValueText(q.value(10));
    m.spent = q.value(11).toDouble();
    // The row is read out completely and the query finished before the class lookup opens a query
    // of its own.
    q.finish();
    m.input.classSn = MemberClassSnOf(m.className, m.discount);
    return m;
}

std::optional<double> MemberClassDiscount(const QString& classSn) {
    QString name;
    double discount = 1;
    // An empty result separates a missing class from a class whose discount is 1, which is also
    // what a null discount reads as.
    if (!classOf(classSn, &name, &discount)) return std::nullopt;
    return discount;
}

QString MemberClassName(const QString& classSn) {
    return GetFirstValue(
        QStringLiteral("select hl_name from jxc_hyfl where hl_sn=? order by id limit 1"),
        {classSn});
}

QString MemberClassSnOf(const QString& name, double discount) {
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select hl_sn,coalesce(hl_zk,1) from jxc_hyfl where hl_name=? order by id"),
        {name});
    QStringList all, same;
    while (q.next()) {
        all << ValueText(q.value(0));
        // Both sides are rounded, so a difference in the last binary digits does not hide a match.
        // With two classes of one name at 0.9 and 0.8, a member at 0.8 gets the second, and a
        // member at 0.85 gets an empty key.
        if (RoundMoney(q.value(1).toDouble()) == RoundMoney(discount)) same << all.last();
    }
    q.finish();
    // One class of the name is the member's; of several (an older account set), the one that
    // still has his discount, else none can be told.
    if (all.size() == 1) return all.first();
    return same.isEmpty() ? QString() : same.first();
}

bool MemberHasCounterSale(const QString& hySn) {
    return !GetFirstValue(QStringLiteral("select hy_sn from jxc_posxsd where hy_sn=? limit 1"),
                          {hySn})
                .isEmpty();
}

QString AddMember(const MemberInput& in, QString* newSn) {
    // Opened before the checks, so that the duplicate test, the new serial number and the insert
    // belong to one transaction.
    Transaction tx;
    double points = 0;
    if (QString why = memberRefusal(in, QString(), &points); !why.isEmpty()) return why;
    QString className;
    double discount = 1;
    // The result is ignored on purpose: without a class found, the empty name and the discount 1
    // set above are stored.
    classOf(in.classSn, &className, &discount);
    const QString sn = GetNextSerialNo(kMemberTable, QStringLiteral("hy_sn"));
    ExecSql(QStringLiteral("insert into jxc_hyxx (hy_sn,hy_bh,hy_name,hy_status,hl_zk,hl_name,"
                           "hy_jf,hy_tele,hy_jrrq,hy_dqrq,hy_sj,hy_qx,hy_note,hy_zje,hy_ye,hy_cs,"
                           "hy_zhje,hy_cg,hy_sr) values (?,?,?,?,?,?,?,?,?,?,0,?,?,0,0,0,0,0,?)"),
            {sn, SanitizeSqlTextShort(in.cardNo.trimmed()), SanitizeSqlTextShort(in.name.trimmed()),
             in.enabled ? 1 : 0, discount, className, points, SanitizeSqlTextShort(in.tele),
             today(), in.hasEndDate ? QVariant(in.endDate) : QVariant(), in.hasEndDate ? 1 : 0,
             SanitizeSqlTextShort(in.note.trimmed()), today()});
    tx.commit();
    // Handed out only after the commit, so a refused call leaves the caller's variable alone.
    if (newSn) *newSn = sn;
    return {};
}

QString ModifyMember(const QString& hySn, const MemberInput& in) {
    Transaction tx;
    // Read inside the transaction, because the stored class, discount and points may be written
    // back below.
    const std::optional<StoredMember> stored = ReadMember(hySn);
    if (!stored) return kGone;
    double points = 0;
    if (QString why = memberRefusal(in, hySn, &points); !why.isEmpty()) return why;
    QString className = stored->className;
    double discount = stored->discount;
    // A chosen class replaces both values together; without one the stored pair stays, so name and
    // discount do not drift apart.
    classOf(in.classSn, &className, &discount);
    // Points earned at the counter are the postings' to keep.
    if (MemberHasCounterSale(hySn)) points = stored->points;
    ExecSql(
        QStringLiteral("update jxc_hyxx set hy_bh=?,hy_name=?,hl_name=?,hl_zk=?,hy_jf=?,"
                       "hy_tele=?,hy_note=?,hy_status=?,hy_qx=? where hy_sn=?"),
        {SanitizeSqlTextShort(in.cardNo.trimmed()), SanitizeSqlTextShort(in.name.trimmed()),
         className, discount, points, SanitizeSqlTextShort(in.tele),
         SanitizeSqlTextShort(in.note.trimmed()), in.enabled ? 1 : 0, in.hasEndDate ? 1 : 0, hySn});
    // Written separately so that a member switched to no end date keeps his old date in the row,
    // with hy_qx 0 beside it.
    if (in.hasEndDate)
        ExecSql(QStringLiteral("update jxc_hyxx set hy_dqrq=? where hy_sn=?"), {in.endDate, hySn});
    tx.commit();
    return {};
}

QString MemberDeleteRefusal(const QString& hySn) {
    if (MemberHasCounterSale(hySn)) return QStringLiteral("该会员已发生过业务，不能删除！");
    return {};
}

QString DeleteMember(const QString& hySn) {
    Transaction tx;
    // The test is repeated inside the transaction, whatever the caller asked beforehand. A code
    // with no row deletes nothing and still returns empty.
    if (QString why = MemberDeleteRefusal(hySn); !why.isEmpty()) return why;
    ExecSql(QStringLiteral("delete from jxc_hyxx where hy_sn=?"), {hySn});
    tx.commit();
    return {};
}

// --- classes ------------------------------------------------------------------------

void OpenMemberClasses() {
    OpenMemberClassList();
}

QString AddMemberClass(const QString& name, const QString& discountText, QString* newSn) {
    double discount = 1;
    Transaction tx;
    if (QString why = classRefusal(QString(), name, discountText, &discount); !why.isEmpty())
        return why;
    const QString sn = GetNextSerialNo(kClassTable, QStringLiteral("hl_sn"));
    // The name is stored trimmed and cleaned, the same form classRefusal compared with the
    // existing names.
    ExecSql(QStringLiteral("insert into jxc_hyfl (hl_sn,hl_name,hl_zk) values (?,?,?)"),
            {sn, SanitizeSqlTextShort(name.trimmed()), discount});
    tx.commit();
    if (newSn) *newSn = sn;
    return {};
}

QString ModifyMemberClass(const QString& classSn, const QString& name,
                          const QString& discountText) {
    double discount = 1;
    Transaction tx;
    if (QString why = classRefusal(classSn, name, discountText, &discount); !why.isEmpty())
        return why;
    // Members keep their class by name: they follow the rename.
    CarryRename(NameKind::MemberClass, classSn, SanitizeSqlTextShort(name.trimmed()));
    ExecSql(QStringLiteral("update jxc_hyfl set hl_name=?,hl_zk=? where hl_sn=?"),
            {SanitizeSqlTextShort(name.trimmed()), discount, classSn});
    tx.commit();
    return {};
}

QString MemberClassDeleteRefusal(const QString& classSn) {
    // Member rows hold the class name and not its key, so the name is needed to find out whether
    // the class is in use.
    const QString name =
        GetFirstValue(QStringLiteral("select hl_name from jxc_hyfl where hl_sn=?"), {classSn});
    if (NameInUse(NameKind::MemberClass, classSn, name))
        return QStringLiteral("该分类已存在会员信息，不能删除！");
    return {};
}

QString DeleteMemberClass(const QString& classSn) {
    Transaction tx;
    if (QString why = MemberClassDeleteRefusal(classSn); !why.isEmpty()) return why;
    ExecSql(QStringLiteral("delete from jxc_hyfl where hl_sn=?"), {classSn});
    tx.commit();
    return {};
}

// --- points -------------------------------------------------------------------------

PointsRule LoadPointsRule() {
    PointsRule r;
    QSqlQuery& q = OpenSelect(QStringLiteral(
        "select coalesce(jf_mfje,0),coalesce(jf_yelj,0) from jxc_jfsz order by id limit 1"));
    if (q.next()) {
        // The cast drops a fraction: a stored 10.5 gives 10. Without a row the defaults of
        // PointsRule stand, which mean no points and no carry.
        r.amountPerPoint = static_cast<qint64>(q.value(0).toDouble());
        r.carry = q.value(1).toInt() != 0;
    }
    q.finish();
    return r;
}

QString SavePointsRule(const QString& amountText, bool carry) {
    const QString t = amountText.trimmed();
    if (t.isEmpty()) return QStringLiteral("每分消费金额必须填写！");
    double value = 0;
    // Comes before the whole-number test, which would refuse "-5" too but with the less fitting
    // message. Text that cannot be read as a number falls through to that test.
    if (ReadNumber(t, NumberStyle::Plain, &value) && value < 0)
        return QStringLiteral("每分消费金额不能为负数！");
    if (!wholeNumber(t, 8)) return QStringLiteral("每分消费金额必须为整数！");
    Transaction tx;
    // Deleting and inserting in one transaction leaves exactly one row, whether there was none or
    // several before.
    ExecSql(QStringLiteral("delete from jxc_jfsz"));
    ExecSql(QStringLiteral("insert into jxc_jfsz (jf_ksje,jf_mfje,jf_yelj) values (0,?,?)"),
            {t.toLongLong(), carry ? 1 : 0});
    tx.commit();
    return {};
}

QString ExchangePoints(const QString& hySn, const QString& entryText, const QString& note) {
    const QString t = entryText.trimmed();
    if (t.isEmpty()) return QStringLiteral("消费积分必须填写！");
    const QString wrong = QStringLiteral("请输入正确的消费积分！");
    if (!wholeNumber(t, kMemberPointsDigits)) return wrong;
    const double entry = t.toDouble();
    Transaction tx;
    // The coalesce makes null points read as "0", so an empty text is left to mean that the member
    // has no row.
    const QString stored = GetFirstValue(
        QStringLiteral("select coalesce(hy_jf,0) from jxc_hyxx where hy_sn=?"), {hySn});
    if (stored.isEmpty()) return kGone;
    const double available = stored.toDouble();
    // The half-tolerance lets a member spend his whole balance even if the stored value lies a
    // hair below it: with 120 points an entry of 120 passes and 121 is refused.
    if (available + kMoneyZero / 2 < entry) return QStringLiteral("消费积分不能大于可用积分！");
    // The entry holds digits only, so this catches 0, including forms such as "000".
    if (entry <= 0) return wrong;
    // The exchange row and the lowered points go through one commit, so the list of exchanges and
    // the balance stay in step. The note is cut to its length before it is cleaned.
    ExecSql(QStringLiteral("insert into jxc_jfdh (hy_sn,jf_xfjf,jf_rq,a_name,jf_note) "
                           "values (?,?,?,?,?)"),
            {hySn, entry, today(), curAdminName,
             SanitizeSqlTextShort(note.trimmed().left(kExchangeNoteLength))});
    // Subtracts from the column itself and rounds to 4 places, so repeated exchanges do not pile
    // up binary remainders.
    ExecSql(QStringLiteral("update jxc_hyxx set hy_jf=round(coalesce(hy_jf,0)-?,4) where hy_sn=?"),
            {entry, hySn});
    tx.commit();
    return {};
}

void ResetMemberPoints(const QString& hySn) {
    Transaction tx;
    // Sets the balance directly and writes no row to jxc_jfdh, so a reset does not appear among
    // the exchanges.
    ExecSql(QStringLiteral("update jxc_hyxx set hy_jf=0 where hy_sn=?"), {hySn});
    tx.commit();
}

QString ExchangeSearchSql(const QString& text, const QString& from, const QString& to,
                          Params* params) {
    *params = Params{from, to};
    // The last day needs no time added, unlike in MemberSalesSql, because ExchangePoints stores
    // jf_rq as a bare day. The inner join leaves out exchanges whose member row no longer exists.
    QString sql = QStringLiteral(
        "select a.*,b.hy_name,b.hy_bh from jxc_jfdh a join jxc_hyxx b on a.hy_sn=b.hy_sn "
        "where a.jf_rq>=? and a.jf_rq<=?");
    const QString t = SanitizeSqlText(text.trimmed());
    if (!t.isEmpty()) {
        // The brackets keep the or-chain under the period; without them a match on name or card
        // number would bring in exchanges from any day.
        sql += QStringLiteral(
            " and (a.hy_sn like ? escape '\\' or b.hy_name like ? escape '\\' or b.hy_bh like ? "
            "escape '\\')");
        // The three patterns follow the two period values already in the list, matching the order
        // of the placeholders.
        for (int i = 0; i < 3; ++i) params->append(LikeStartsWith(t));
    }
    return sql + QStringLiteral(" order by a.id desc");
}

void OpenExchanges(const QString& text, const QString& from, const QString& to) {
    Params p;
    const QString sql = ExchangeSearchSql(text, from, to, &p);
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Jfdh"), sql, p);
}

}  // namespace jxc
