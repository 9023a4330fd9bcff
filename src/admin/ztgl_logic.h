#pragma once
// Account sets (TF_Ztgl): the rows of jxc_xtzt in the account-set list (ADOConnZT, which
// the caller connects) and the set files in data/. A set file is made before its row and
// never over an existing file; a set's file is only used, replaced or deleted when its
// name is one the program gives ("jxc.mdb" or "jxc_" + digits + ".mdb", directly in
// data/). Every routine tests right qtcz/13 first and returns its refusal, or throws
// DbError when the database or a file fails.

#include <QDateTime>
#include <QString>

namespace jxc {

struct AccountSetInput {
    QString name;
    QString note;
    bool isDefault = false;  // "默认帐套"
    bool forbid = false;     // "禁用帐套"
};

struct AccountSetRow {
    QString sn;
    QString name;
    QString note;
    QString dbName;
    bool isDefault = false;
    bool forbid = false;
};

// The code of the built-in set, which cannot be deleted or renamed.
inline const QString kBuiltInAccountSet = QStringLiteral("100001");

// Opens QueryXtzt on the list: every set in the order of its rows.
void OpenAccountSetList();

// The row of that code (empty sn when there is none).
AccountSetRow AccountSetOf(const QString& sn);
// Empty when the file name is one of the program's set files; else
// "帐套数据库文件名不正确：" + name.
QString AccountSetFileRefusal(const QString& dbName);

// Creates a set: the next code whose file is absent, a consistent copy of data/jxc.mdb
// under "jxc_" + code + ".mdb" (temporary name, renamed), then in one transaction the
// default flags and the row; when the row cannot be written the file is removed again.
// Returns the refusal ("帐套名称必须填写！"), empty when created; *sn receives the code.
QString CreateAccountSet(const AccountSetInput& input, QString* sn = nullptr);

// Changes the set's name, note and flags in one transaction (the built-in set keeps its
// name, note and "禁用帐套"); a default is kept.
QString ModifyAccountSet(const QString& sn, const AccountSetInput& input);

// Why the set cannot be deleted (asked before the question), empty when it can.
QString DeleteAccountSetRefusal(const QString& sn);
// Deletes the row (keeping a default) and then its file, unless the file is "jxc.mdb",
// the open set's file or named by another row.
QString DeleteAccountSet(const QString& sn);

// Writes a consistent copy of the set's file into folder as the set's name (characters a
// file name cannot hold replaced) + time + ".DAT". Refuses an empty folder
// ("备份路径必须填写！"). *file receives the path written.
QString BackupAccountSet(const QString& sn, const QString& folder, const QDateTime& when,
                         QString* file = nullptr);

// Why the set cannot be restored here (the open set, a bad file name), empty when it can.
QString RestoreAccountSetRefusal(const QString& sn);
// Checks the chosen file as the open set's restore does, writes a safety copy of the set's
// file into the program folder and replaces the file atomically. *safety receives the
// safety copy's path (empty when the set had no file yet).
QString RestoreAccountSet(const QString& sn, const QString& path, const QDateTime& when,
                          QString* safety = nullptr);

}  // namespace jxc
