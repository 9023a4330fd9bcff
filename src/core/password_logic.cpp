/*
 * Hashes operator passwords and verifies typed ones against the stored value. HashPassword cleans
 * the text, then salts and derives; PasswordMatches cleans it the same way and derives again with
 * the salt and rounds found in the stored value. VerifyOperatorPassword runs that match over the
 * rows of a name and rewrites a matched value that is plain or has another round count. New hashes
 * and the rehash test share the file-wide iteration count.
 */
#include "password_logic.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include "datamodule.h"
#include "dberror.h"
#include "shortcode.h"

namespace jxc {

namespace {

// About 40 ms per verification on the shop's machine: slow for a guesser, quick to log in.
constexpr int kDefaultIterations = 20000;
// Read when a hash is made or tested for renewal, not when one is verified: a hash stored with
// 10000 rounds is checked with 10000 and, once matched, rewritten with the current count.
int iterations = kDefaultIterations;

// Must keep its leading "$", by which PasswordMatches tells a hash from a plain value.
const QString kPrefix = QStringLiteral("$pbkdf2-sha256$");
constexpr int kSaltBytes = 16;
// parse refuses a key of any other length, so changing this makes the hashes already stored
// unusable.
constexpr int kKeyBytes = 32;

QByteArray derive(const QString& cleaned, const QByteArray& salt, int rounds) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, cleaned.toUtf8(), salt,
                                              rounds, kKeyBytes);
}

// Every byte of the longer one is looked at, whatever the first difference.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    const qsizetype n = std::max(a.size(), b.size());
    // Differing lengths set the result at once, because the shorter value is read as zeros past
    // its end and trailing zero bytes would otherwise compare equal.
    unsigned diff = a.size() == b.size() ? 0u : 1u;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? uchar(a.at(i)) : 0;
        const unsigned char y = i < b.size() ? uchar(b.at(i)) : 0;
        diff |= unsigned(x ^ y);
    }
    return diff == 0;
}

struct ParsedHash {
    int rounds = 0;
    QByteArray salt;
    QByteArray key;
};

std::optional<ParsedHash> parse(const QString& stored) {
    if (!stored.startsWith(kPrefix)) return std::nullopt;
    // What follows the prefix is rounds, salt and key. Base64 has no "$", so a well-formed value
    // splits into exactly three parts.
    const QStringList parts = stored.mid(kPrefix.size()).split(QLatin1Char('$'));
    if (parts.size() != 3) return std::nullopt;
    bool ok = false;
    ParsedHash h;
    h.rounds = parts[0].toInt(&ok);
    if (!ok || h.rounds < 1) return std::nullopt;
    h.salt = QByteArray::fromBase64(parts[1].toLatin1());
    h.key = QByteArray::fromBase64(parts[2].toLatin1());
    if (h.salt.isEmpty() || h.key.size() != kKeyBytes) return std::nullopt;
    return h;
}

QString hashCleaned(const QString& cleaned) {
    if (cleaned.isEmpty()) return QString();
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // Fills the salt as four 32-bit words. The salt size must stay a multiple of 4, or the last
    // bytes would remain uninitialized.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                          kSaltBytes / int(sizeof(quint32)));
    return kPrefix + QString::number(iterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') +
           QString::fromLatin1(derive(cleaned, salt, iterations).toBase64());
}

}  // namespace

QString CleanPasswordText(const QString& typed) {
    return SanitizeSqlTextShort(typed.trimmed());
}

QString HashPassword(const QString& typed) {
    return hashCleaned(CleanPasswordText(typed));
}

bool PasswordMatches(const QString& stored, const QString& typed) {
    const QString cleaned = CleanPasswordText(typed);
    if (stored.startsWith(QLatin1Char('$'))) {
        const std::optional<ParsedHash> h = parse(stored);
        if (!h) return false;  // damaged: opens with no password
        return sameBytes(derive(cleaned, h->salt, h->rounds), h->key);
    }
    // The plain form of older files (the empty password among them).
    return sameBytes(stored.toUtf8(), cleaned.toUtf8());
}

bool PasswordNeedsRehash(const QString& stored) {
    // An empty password is stored empty, so hashing it again would change nothing and would only
    // cause a write at each login.
    if (stored.isEmpty()) return false;
    const std::optional<ParsedHash> h = parse(stored);
    return !h || h->rounds != iterations;
}

std::optional<VerifiedOperator> VerifyOperatorPassword(const QString& name, const QString& typed) {
    const QString cleanedName = CleanPasswordText(name);
    if (cleanedName.isEmpty()) return std::nullopt;
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select id, a_name, r_sn, ifnull(a_pwd,'') from jxc_admin where a_name=? "
                       "order by id"),
        {cleanedName});
    struct Row {
        QVariant id;
        VerifiedOperator op;
        QString stored;
    };
    // The rows are copied out and the query finished before matching, so the update below does not
    // run while the select is still being read.
    QList<Row> rows;
    while (q.next())
        rows.append({q.value(0),
                     {ValueText(q.value(1)), ValueText(q.value(2)), q.value(0).toLongLong()},
                     ValueText(q.value(3))});
    q.finish();
    // Several rows may share a name: the lowest id whose password matches wins, and only that row
    // is rehashed.
    for (const Row& r : rows) {
        if (!PasswordMatches(r.stored, typed)) continue;
        if (PasswordNeedsRehash(r.stored))
            ExecSql(QStringLiteral("update jxc_admin set a_pwd=? where id=?"),
                    {hashCleaned(CleanPasswordText(typed)), r.id});
        return r.op;
    }
    return std::nullopt;
}

int PasswordIterations() {
    return iterations;
}

// Remembers the count in force and the destructor puts it back, so nested scopes unwind correctly
// when destroyed in reverse order.
ScopedPasswordIterations::ScopedPasswordIterations(int count) : previous_(iterations) {
    iterations = count;
}

ScopedPasswordIterations::~ScopedPasswordIterations() {
    iterations = previous_;
}

}  // namespace jxc
