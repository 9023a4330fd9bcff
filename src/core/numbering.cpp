/*
 * Proposes the next number for serial codes, bills, goods classes, goods items and stocktakings.
 * Apart from stocktakings, which are numbered by time, each routine reads the largest matching
 * code as a number, adds one and checks that the result still fits its range. Nothing is reserved:
 * a number counts as used once a row holding it is stored, so two calls with no store between them
 * can return the same one. Names supplied by the caller pass requireIdentifier before they enter
 * the SQL, and database failures and exhausted ranges reach the caller as exceptions.
 */
#include "numbering.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "datamodule.h"

namespace jxc {

namespace {

// Table and column names are spliced into the statement, so only plain identifiers pass.
const QString& requireIdentifier(const QString& name) {
    // Bound parameters can stand for values but not for names, so the names are checked by
    // pattern: "gl_djh" passes, "a b" throws.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw DbError(
            QStringLiteral("Invalid table or column name for numbering: \"%1\"").arg(name));
    return name;
}

// Accepts ASCII digits only, to agree with the [0-9] of the SQL patterns; an empty text is not a
// number.
bool isAllDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// A maximum read as text: none when the query gave null.
std::optional<qint64> toMaximum(const QString& text) {
    // Having no value is kept apart from a maximum of 0, since the callers then begin at their
    // first code.
    if (text.isEmpty()) return std::nullopt;
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (!ok) throw DbError(QStringLiteral("Not a number: \"%1\"").arg(text));
    return v;
}

// Adding one to the largest value would overflow, which is undefined for signed integers.
qint64 plusOne(qint64 v) {
    // Codes too long for 64 bits are read as the largest 64-bit value.
    if (v == std::numeric_limits<qint64>::max())
        throw DbError(QStringLiteral("编号已达上限，无法生成新编号。"));
    return v + 1;
}

// The numeric maximum of the all-digit codes: the text maximum would stop at "999999"
// once seven-digit codes appear.
QString serialMaxSql(const QString& table, const QString& column) {
    // The test against '' is needed because an empty text contains no non-digit and would pass the
    // glob test. Of "100001", "A7" and "", only the first is counted.
    const QString c = requireIdentifier(column);
    return QStringLiteral("select max(cast(") + c + QStringLiteral(" as integer)) from ") +
           requireIdentifier(table) + QStringLiteral(" where ") + c + QStringLiteral("<>'' and ") +
           c + QStringLiteral(" not glob '*[^0-9]*'");
}

// An empty table starts at 100001. Otherwise the next number is written without padding: 999999 is
// followed by 1000000.
QString nextSerial(const QString& maximum) {
    const std::optional<qint64> m = toMaximum(maximum);
    return m ? QString::number(plusOne(*m)) : QStringLiteral("100001");
}

using TableColumn = std::pair<QString, QString>;

// The table each prefix's bills are numbered in; the caller's table is read as well.
std::optional<TableColumn> homeTable(const QString& prefix) {
    static const std::vector<std::pair<const char*, TableColumn>> homes = {
        {"CJ", {"jxc_jhd", "j_sn"}},     {"CT", {"jxc_thd", "gl_djh"}},
        {"XS", {"jxc_lsxsd", "gl_djh"}}, {"XT", {"jxc_xsthd", "gl_djh"}},
        {"GF", {"jxc_ghsfk", "gf_sn"}},  {"KF", {"jxc_khfk", "kf_sn"}},
        {"DB", {"jxc_kcdbd", "gl_djh"}}, {"BS", {"jxc_bsd", "gl_djh"}},
        {"BY", {"jxc_byd", "gl_djh"}},   {"CF", {"jxc_cfd", "gl_djh"}},
        {"KB", {"jxc_kbd", "gl_djh"}},   {"JH", {"jxc_jhgl", "gl_djh"}},
        {"HH", {"jxc_jhgl", "gl_djh"}},
    };
    // An unknown prefix has no home table, so billTables then reads just the caller's table.
    for (const auto& [p, tc] : homes)
        if (prefix == QLatin1String(p)) return tc;
    return std::nullopt;
}

// Every table whose rows keep a number of the prefix from being drawn again.
std::vector<TableColumn> billTables(const QString& table, const QString& column,
                                    const QString& prefix) {
    std::vector<TableColumn> tables;
    // A pair already listed is skipped, ignoring case as SQLite does for names. For "XS" called
    // with jxc_lsxsd and gl_djh, the home table adds nothing and the list ends with four tables.
    auto add = [&tables](const QString& t, const QString& c) {
        for (const TableColumn& tc : tables)
            if (tc.first.compare(t, Qt::CaseInsensitive) == 0 &&
                tc.second.compare(c, Qt::CaseInsensitive) == 0)
                return;
        tables.emplace_back(t, c);
    };
    // Only the caller's names need checking; the others are constants.
    add(requireIdentifier(table), requireIdentifier(column));
    if (auto home = homeTable(prefix)) add(home->first, home->second);
    const QString djh = QStringLiteral("gl_djh");
    if (prefix == QLatin1String("CJ") || prefix == QLatin1String("XS"))
        add(QStringLiteral("jxc_shdj"), djh);  // pending bills
    if (prefix == QLatin1String("XS")) {
        add(QStringLiteral("jxc_posxsd"), djh);      // counter sales
        add(QStringLiteral("jxc_lsxssptemp"), djh);  // parked sales lines
    }
    return tables;
}

// Written with six digits, both limits begin with "0". The range leaves 89999 numbers for each
// prefix and day.
constexpr qint64 kFirstCounter = 10001;  // the counter "010001"
constexpr qint64 kLastCounter = 99999;   // the counter "099999"

}  // namespace

QString GetNextSerialNo(const QString& table, const QString& column) {
    return nextSerial(GetFirstValue(serialMaxSql(table, column)));
}

// Same rule as GetNextSerialNo; only the function that reads the maximum differs.
QString GetNextZtSerialNo(const QString& table, const QString& column) {
    return nextSerial(GetZtFirstValue(serialMaxSql(table, column)));
}

QString GetNextBillNoOn(const QString& table, const QString& column, const QString& prefix,
                        const QDate& billDate) {
    // The prefix must have exactly two letters: with the six digits of the day it makes the eight
    // characters on which the substr positions below depend.
    static const QRegularExpression twoLetters(QStringLiteral("^[A-Z]{2}$"));
    if (!twoLetters.match(prefix).hasMatch())
        throw DbError(QStringLiteral("Invalid bill number prefix: \"%1\"").arg(prefix));
    if (!billDate.isValid()) throw DbError(QStringLiteral("Invalid bill date."));
    const QString head = prefix + billDate.toString(QStringLiteral("yyMMdd"));

    // The counter is read as a number from every table of the prefix. Only counters
    // beginning with "0" are ours; a number typed with another first digit can never
    // equal a drawn one.
    std::optional<qint64> largest;
    for (const auto& [t, c] : billTables(table, column, prefix)) {
        // The six underscores demand six characters after the head. LIKE ignores the case of ASCII
        // letters in SQLite, so the head is compared again exactly. Position 9 must be "0" and the
        // five digits from position 10 are the counter: "010007" after the head is read as 10007.
        const QString sql = QStringLiteral("select max(cast(substr(") + c +
                            QStringLiteral(",10) as integer)) from ") + t +
                            QStringLiteral(" where ") + c + QStringLiteral(" like ? and substr(") +
                            c + QStringLiteral(",1,8)=? and substr(") + c +
                            QStringLiteral(",9,1)='0' and substr(") + c +
                            QStringLiteral(",10) not glob '*[^0-9]*'");
        const std::optional<qint64> m =
            toMaximum(GetFirstValue(sql, {QString(head + QStringLiteral("______")), head}));
        // Keeps the largest counter over all the tables; a table without a matching number changes
        // nothing.
        if (m && (!largest || *m > *largest)) largest = m;
    }
    // A stored "000005" would lead to 6, so the result is raised to 10001. A largest counter of
    // 10007 gives 10008, written as "010008".
    const qint64 next = largest ? std::max(*largest + 1, kFirstCounter) : kFirstCounter;
    // The value 100000 would begin with "1"; the query above would not see it, and it would be
    // proposed again.
    if (next > kLastCounter)
        throw DbError(head + QStringLiteral(" 当天的单据编号已用完（最大 ") + head +
                      QStringLiteral("099999），无法生成新的单据编号。"));
    return head + QStringLiteral("%1").arg(next, 6, 10, QLatin1Char('0'));
}

// Uses the computer's local date.
QString GetNextBillNo(const QString& table, const QString& column, const QString& prefix) {
    return GetNextBillNoOn(table, column, prefix, QDate::currentDate());
}

QString GetNextBillNoForDate(const QString& table, const QString& column, const QString& prefix,
                             const QString& billDate) {
    const QString text = billDate.trimmed();
    // The padded form is tried first, then months and days without a leading zero. A text that
    // fits neither is refused and not replaced by today's date.
    QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) d = QDate::fromString(text, QStringLiteral("yyyy-M-d"));
    if (!d.isValid()) throw DbError(QStringLiteral("Invalid bill date: \"%1\"").arg(billDate));
    return GetNextBillNoOn(table, column, prefix, d);
}

QString GetNextGoodsClassSn(const QString& classKey) {
    const QString key = classKey.trimmed();
    if (!isAllDigits(key))
        throw DbError(QStringLiteral("Invalid goods class key: \"%1\"").arg(classKey));
    // The key names the class that is to receive a code, and the code is built under that class's
    // parent.
    const QString parent = GetFirstValue(
        QStringLiteral("select gc_pid from jxc_goodsclass where gc_cid=?"), {key.toLongLong()});
    // Empty covers both a missing class and one whose parent is null.
    if (parent.isEmpty() || parent == QLatin1String("0"))
        throw DbError(QStringLiteral("Goods class %1 not found or is the root class.").arg(key));

    if (parent == QLatin1String("1")) {
        const std::optional<qint64> m = toMaximum(
            GetFirstValue(QStringLiteral("select max(cast(gc_sn as integer)) from jxc_goodsclass "
                                         "where length(gc_sn)=4 and gc_sn not glob '*[^0-9]*'")));
        // Top-level codes run from 1000 to 9999. A stored "0005" would give 6 and is raised to
        // 1000.
        const qint64 next = m ? std::max(*m + 1, qint64(1000)) : 1000;
        // A fifth digit would take the code out of the top level.
        if (next > 9999) throw DbError(QStringLiteral("一级商品类别编号已用完（最大 9999）。"));
        return QString::number(next);
    }

    const QString parentSn = GetFirstValue(
        QStringLiteral("select gc_sn from jxc_goodsclass where gc_cid=?"), {parent.toLongLong()});
    // The parent's code becomes the front part of the new one, so the parent has to be numbered
    // first.
    if (!isAllDigits(parentSn))
        throw DbError(QStringLiteral("The parent of goods class %1 has no code.").arg(key));
    // Looks at codes exactly three digits longer than the parent's and starting with it. For
    // parent "1002" these have length 7 and the part from position 5 is read: "1002105" gives 105,
    // so the new code is "1002106".
    const std::optional<qint64> m = toMaximum(GetFirstValue(
        QStringLiteral("select max(cast(substr(gc_sn,?) as integer)) from jxc_goodsclass "
                       "where length(gc_sn)=? and substr(gc_sn,1,?)=? "
                       "and substr(gc_sn,?) not glob '*[^0-9]*'"),
        {parentSn.size() + 1, parentSn.size() + 3, parentSn.size(), parentSn,
         parentSn.size() + 1}));
    const qint64 next = m ? std::max(*m + 1, qint64(100)) : 100;
    // From 100 to 999 there are 900 codes; 1000 would need a fourth digit and break the fixed step
    // of three.
    if (next > 999)
        throw DbError(
            QStringLiteral("类别 %1 下的子类别编号已用完（最多 900 个）。").arg(parentSn));
    const QString sn = parentSn + QString::number(next);
    // Four digits for the top level and three for each of four more make 16; a sixth level would
    // need 19.
    if (sn.size() > 16)
        throw DbError(
            QStringLiteral("商品类别最多五级，无法在类别 %1 下再建子类别。").arg(parentSn));
    return sn;
}

QString GetNextGoodsSn(const QString& classKey) {
    QString key = classKey.trimmed();
    if (!isAllDigits(key))
        throw DbError(QStringLiteral("Invalid goods class key: \"%1\"").arg(classKey));
    // Leading zeros go, so "007" and "7" name the same class and search the same codes.
    key = QString::number(key.toLongLong());  // the key's decimal text
    // An item code has eight digits, so a key of seven still leaves one for counting.
    if (key.size() > 7)
        throw DbError(QStringLiteral("类别编号 %1 过长，无法生成八位商品编号。").arg(key));

    // Keys beginning with the same digits (2, 20, 200) start at the same code, so
    // they share one sequence: that keeps their proposals apart.
    const std::optional<qint64> m = toMaximum(GetFirstValue(
        QStringLiteral("select max(cast(g_sn as integer)) from jxc_goods where length(g_sn)=8 "
                       "and g_sn like ? and substr(g_sn,1,?)=? and g_sn not glob '*[^0-9]*'"),
        {QString(key + QStringLiteral("%")), key.size(), key}));
    if (!m) {
        // The zeros fill the key up to seven digits before the final 1: key "25" gives "25000001",
        // and "1234567" gives "12345671".
        const QString scaled = key == QLatin1String("0") ? key : key + QStringLiteral("000000");
        return scaled.left(7) + QStringLiteral("1");
    }
    // For key "25", 25000009 is followed by "25000010", but 25999999 would lead to "26000000",
    // which no longer starts with the key and is refused.
    const QString next = QStringLiteral("%1").arg(plusOne(*m), 8, 10, QLatin1Char('0'));
    // Past 99999999, or past the last code beginning with the key, the next code
    // would belong to another key's sequence and be proposed again and again.
    if (next.size() != 8 || !next.startsWith(key))
        throw DbError(QStringLiteral("类别 %1 的商品编号已用完，请手工输入商品编号。").arg(key));
    return next;
}

QString GetNextStocktakingNo(const QDateTime& entryTime) {
    if (!entryTime.isValid()) throw DbError(QStringLiteral("Invalid stocktaking time."));
    QDateTime t = entryTime;
    // Moves on one second per try, for at most 86400 tries, which is a full day, so the search
    // ends even if all of them are taken.
    for (int tries = 0; tries < 86400; ++tries, t = t.addSecs(1)) {
        const QString no = QStringLiteral("PD") + t.toString(QStringLiteral("yyMMddhhmmss"));
        // The number must be unused in both stocktaking tables, so their counts are added and the
        // sum has to be 0.
        const QString used =
            GetFirstValue(QStringLiteral("select (select count(*) from jxc_kcpd where gl_djh=?)"
                                         " + (select count(*) from jxc_kcpdtemp where gl_djh=?)"),
                          {no, no});
        // The number may carry a later time than entryTime: if 10:15:30 is taken and 10:15:31 is
        // free, the latter is used.
        if (used.toLongLong() == 0) return no;
    }
    throw DbError(QStringLiteral("无法生成盘点单号。"));
}

}  // namespace jxc
