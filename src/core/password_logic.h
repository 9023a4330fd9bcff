#pragma once
// Operator passwords. A password is stored as "$pbkdf2-sha256$<iterations>$<salt>$<key>"
// (PBKDF2-HMAC-SHA256 over the cleaned form, a random 16-byte salt, salt and key in base64);
// the empty password stays empty. A stored value that does not start with "$" is the plain
// form older files kept (cleaning never leaves a leading "$"): it still opens, compared in
// its cleaned form, and is replaced by its hash once it has matched.
//
// The login, both lock windows and the password change all verify through
// VerifyOperatorPassword, so that they always agree.

#include <QString>
#include <optional>

namespace jxc {

// A typed name or password in the form the operator windows keep it: trimmed, then
// cleaned with SanitizeSqlTextShort.
QString CleanPasswordText(const QString& typed);

// The value stored for a typed password: its hash, or empty for the empty password.
QString HashPassword(const QString& typed);

// True when the typed password is the one stored (a hash, a plain value or empty). Every
// byte is compared, whatever the first difference.
bool PasswordMatches(const QString& stored, const QString& typed);

// True when a stored value that matched should be written again: a plain value, or a
// hash made with another iteration count than the current one.
bool PasswordNeedsRehash(const QString& stored);

// The operator found by a verification.
struct VerifiedOperator {
    QString name;    // a_name as stored
    QString roleSn;  // r_sn
    qint64 id = 0;   // jxc_admin id
};

// The operator of the open account set with that name (as cleaned) whose password is the
// typed one, or nothing. A stored value that needs it is replaced by a fresh hash.
std::optional<VerifiedOperator> VerifyOperatorPassword(const QString& name, const QString& typed);

// Iterations of a new hash.
int PasswordIterations();

// For tests: while alive, new hashes use that many iterations.
class ScopedPasswordIterations {
public:
    explicit ScopedPasswordIterations(int iterations);
    ~ScopedPasswordIterations();
    ScopedPasswordIterations(const ScopedPasswordIterations&) = delete;
    ScopedPasswordIterations& operator=(const ScopedPasswordIterations&) = delete;

private:
    int previous_;
};

}  // namespace jxc
