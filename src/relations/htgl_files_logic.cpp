/*
 * Keeps contract rows and the file copies they point at in step. Adding and modifying check the
 * input, copy the file into the partner's folder and then write the row, removing the new copy if
 * the database fails. Deleting runs the other way round: the row goes first and the file after the
 * commit. The order matters because a transaction can undo a row but not a file operation.
 * ContractKind supplies the table, column and folder names, so suppliers and customers share all
 * of this code.
 */
#include "htgl_files_logic.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "datamodule.h"
#include "durable_file_logic.h"
#include "numbering.h"
#include "shortcode.h"

namespace jxc {

namespace {

// exists() follows symbolic links and is false for one whose target is gone. The second test makes
// such a link count as taken too.
bool taken(const QString& path) {
    const QFileInfo fi(path);
    return fi.exists() || fi.isSymLink();
}

// Copies the source into the folder under its own name, or the next free one when that
// is taken; the target path, or empty when nothing could be written. The copy is written
// under a temporary name, flushed and then given the first free name (never replacing a
// file, not even one that appeared meanwhile), so no half-written copy ever bears a name.
QString copyIntoFolder(const QString& source, const QString& folder) {
    if (!QDir().mkpath(folder)) return {};
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return {};
    const QString name = QFileInfo(source).fileName();
    // The temporary file lies in the target folder itself, so giving it its final name is a move
    // within one directory.
    const QString temp = QDir(folder).filePath(
        QStringLiteral(".%1.%2.part").arg(name).arg(QCoreApplication::applicationPid()));
    {
        QFile out(temp);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
        bool ok = out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ReadGroup | QFileDevice::ReadOther);
        // Reads 1,048,576 bytes at a time, so a large file is not held in memory whole. An empty
        // chunk can mean the end or a read error, which is why in.error() is checked after the
        // loop.
        QByteArray chunk;
        while (ok && !(chunk = in.read(1 << 20)).isEmpty()) ok = out.write(chunk) == chunk.size();
        ok = ok && in.error() == QFileDevice::NoError;
        out.close();
        // Closing flushes buffered data and can itself fail, on a full disk for example, so the
        // error is looked at again afterwards.
        ok = ok && out.error() == QFileDevice::NoError;
        if (!ok) {
            QFile::remove(temp);
            return {};
        }
    }
    // The number goes before the last extension: "report.v2.pdf" becomes "report.v2 (2).pdf". A
    // name whose last dot is its first character, like ".profile", has no extension here and
    // becomes ".profile (2)".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    for (int n = 1; n < 100000; ++n) {
        const QString candidate = n == 1 ? name : base + QStringLiteral(" (%1)").arg(n) + ext;
        const QString target = QDir(folder).filePath(candidate);
        if (taken(target)) continue;
        bool exists = false;
        // An empty result means the move succeeded. If the target appeared after the taken() test,
        // exists is set and the next number is tried; another failure would repeat for each name,
        // so it ends the loop.
        if (DurablyMoveFile(temp, target, false, &exists).isEmpty()) return target;
        if (!exists) break;
    }
    QFile::remove(temp);
    return {};
}

// The path with links and ".." resolved as far as it exists.
QString resolved(const QString& path) {
    // A file that does not exist has no canonical path, so its folder is resolved and the name
    // appended. If the folder is missing too, the path is just cleaned as text, without following
    // links.
    const QFileInfo fi(path);
    if (fi.exists()) return fi.canonicalFilePath();
    const QString dir = fi.absoluteDir().canonicalPath();
    if (!dir.isEmpty()) return dir + QLatin1Char('/') + fi.fileName();
    return QDir::cleanPath(fi.absoluteFilePath());
}

// Trimming serves the test alone: blanks count as missing, but the input itself is not altered.
QString checkInput(const ContractInput& in) {
    if (in.name.trimmed().isEmpty()) return kContractNameMissing;
    if (in.sourcePath.trimmed().isEmpty()) return kContractPathMissing;
    if (in.handlerSn.isEmpty()) return kContractHandlerMissing;
    return {};
}

// The chosen file as the file system names it: the path as typed when that is a file,
// else the trimmed path.
QString sourceOf(const ContractInput& in) {
    return QFileInfo(in.sourcePath).isFile() ? in.sourcePath : in.sourcePath.trimmed();
}

bool readableFile(const QString& path) {
    const QFileInfo fi(path);
    return fi.isFile() && fi.isReadable();
}

}  // namespace

// The static is built on the first call and lives until the program ends, so the pointers
// ContractKindOf hands out stay valid.
const ContractKind& SupplierContracts() {
    static const ContractKind k{QStringLiteral("gs"), QStringLiteral("jxc_htgl"),
                                QStringLiteral("ghs_sn"), QStringLiteral("ghsht"),
                                &PartnerKind::Supplier()};
    return k;
}

const ContractKind& CustomerContracts() {
    static const ContractKind k{QStringLiteral("kh"), QStringLiteral("jxc_khhtgl"),
                                QStringLiteral("kh_sn"), QStringLiteral("khht"),
                                &PartnerKind::Customer()};
    return k;
}

// Just the start is compared, with case, so "gs", "gs0012" and "gsall" all give the supplier kind.
// Callers must handle null, which is also the result for the root level "0".
const ContractKind* ContractKindOf(const QString& text) {
    if (text.startsWith(QLatin1String("gs"))) return &SupplierContracts();
    if (text.startsWith(QLatin1String("kh"))) return &CustomerContracts();
    return nullptr;
}

// The code becomes a directory name, so a separator or ".." in it could lead out of the kind's
// folder. Both saving functions report the empty result as a failed copy.
QString ContractFolder(const ContractKind& kind, const QString& partnerCode) {
    if (partnerCode.isEmpty() || partnerCode == QLatin1String(".") ||
        partnerCode == QLatin1String("..") || partnerCode.contains(QLatin1Char('/')) ||
        partnerCode.contains(QLatin1Char('\\')) || partnerCode.contains(QChar(0)))
        return {};
    return QDir(ProgramDir()).filePath(kind.folder + QLatin1Char('/') + partnerCode);
}

bool IsBelowContractFolder(const ContractKind& kind, const QString& path) {
    if (path.isEmpty()) return false;
    const QString root = resolved(QDir(ProgramDir()).filePath(kind.folder));
    // The slash after the root keeps a sibling such as "ghsht2/a.pdf" from passing as a file below
    // "ghsht". The folder itself does not count as below itself either.
    return resolved(path).startsWith(root + QLatin1Char('/'));
}

ContractRow ReadContract(const ContractKind& kind, const QString& contractCode) {
    ContractRow r;
    // The left join keeps a contract whose employee is gone. Should several rows share a code, the
    // one with the lowest id is read.
    QSqlQuery& q =
        OpenSelect(QStringLiteral("select a.ht_sn,a.ht_rq,a.ht_name,a.ht_path,a.u_sn,b.u_name,a.") +
                       kind.partnerColumn + QStringLiteral(" from ") + kind.table +
                       QStringLiteral(" a left join jxc_user b on a.u_sn=b.u_sn where a.ht_sn=? "
                                      "order by a.id limit 1"),
                   {contractCode});
    if (q.next()) {
        r.code = ValueText(q.value(0));
        r.date = ValueText(q.value(1));
        r.name = ValueText(q.value(2));
        r.path = ValueText(q.value(3));
        r.handlerSn = ValueText(q.value(4));
        r.handlerName = ValueText(q.value(5));
        r.partnerCode = ValueText(q.value(6));
    }
    q.finish();
    return r;
}

QString AddContract(const ContractKind& kind, const QString& partnerCode, const ContractInput& in,
                    QString* newCode) {
    if (QString r = checkInput(in); !r.isEmpty()) return r;
    const QString source = sourceOf(in);
    if (!readableFile(source)) return kContractFileMissing;
    const QString folder = ContractFolder(kind, partnerCode);
    if (folder.isEmpty()) return kContractCopyFailed;
    // The copy is made before the transaction begins, so the row can store the final path, which
    // may carry a number such as "(2)".
    const QString target = copyIntoFolder(source, folder);
    if (target.isEmpty()) return kContractCopyFailed;
    const QString name = in.name.trimmed();
    try {
        Transaction tx;
        const QString code = GetNextSerialNo(kind.table, QStringLiteral("ht_sn"));
        ExecSql(QStringLiteral("insert into ") + kind.table +
                    QStringLiteral(" (ht_sn,ht_rq,ht_name,ht_path,u_sn,ht_jm,") +
                    kind.partnerColumn + QStringLiteral(") values (?,?,?,?,?,?,?)"),
                {code, in.date, SanitizeSqlTextShort(name), target, in.handlerSn,
                 GetPinyinInitials(name), partnerCode});
        tx.commit();
        // The code is handed out after the commit, so a caller never receives one whose row was
        // rolled back.
        if (newCode) *newCode = code;
    } catch (...) {
        // Catches every exception, not just DbError, so that no copy is left behind without a row;
        // it is then thrown on for the caller to report.
        QFile::remove(target);
        throw;
    }
    return {};
}

QString ModifyContract(const ContractKind& kind, const QString& contractCode,
                       const ContractInput& in) {
    if (QString r = checkInput(in); !r.isEmpty()) return r;
    const ContractRow row = ReadContract(kind, contractCode);
    if (row.code.isEmpty()) return kContractFileMissing;
    const QString source = sourceOf(in);
    QString target = row.path;
    QString created;
    // Another file only when the path names another file than the stored copy.
    const bool another = source != row.path &&
                         !(QFileInfo::exists(source) && resolved(source) == resolved(row.path));
    // The same path as stored, or another spelling that resolves to the same existing file, keeps
    // the present copy. Without this test, saving a changed date would copy the file again as
    // "(2)".
    if (another) {
        if (!readableFile(source)) return kContractFileMissing;
        const QString folder = ContractFolder(kind, row.partnerCode);
        if (folder.isEmpty()) return kContractCopyFailed;
        // created is set here and nowhere else, so the catch below removes a copy made by this
        // save and not the file the row already had.
        created = target = copyIntoFolder(source, folder);
        if (target.isEmpty()) return kContractCopyFailed;
    }
    const QString name = in.name.trimmed();
    try {
        Transaction tx;
        ExecSql(QStringLiteral("update ") + kind.table +
                    QStringLiteral(" set ht_rq=?,ht_name=?,ht_path=?,u_sn=?,ht_jm=? where ht_sn=?"),
                {in.date, SanitizeSqlTextShort(name), target, in.handlerSn, GetPinyinInitials(name),
                 contractCode});
        tx.commit();
    } catch (...) {
        if (!created.isEmpty()) QFile::remove(created);
        throw;
    }
    return {};
}

void DeleteContract(const ContractKind& kind, const QString& contractCode) {
    // The path is read first, because it cannot be found any more once the row is deleted.
    const ContractRow row = ReadContract(kind, contractCode);
    int others = 0;
    {
        Transaction tx;
        ExecSql(QStringLiteral("delete from ") + kind.table + QStringLiteral(" where ht_sn=?"),
                {contractCode});
        // Counted after the delete and in the same transaction, so the contract's own row is no
        // longer included and 0 means that no other row in this table names the file.
        if (!row.path.isEmpty())
            others = GetFirstValue(QStringLiteral("select count(*) from ") + kind.table +
                                       QStringLiteral(" where ht_path=?"),
                                   {row.path})
                         .toInt();
        tx.commit();
    }
    if (row.path.isEmpty() || others > 0 || !IsBelowContractFolder(kind, row.path)) return;
    const QFileInfo fi(row.path);
    // isFile() follows links, so the separate isSymLink() test is what leaves a link in place.
    if (fi.isFile() && !fi.isSymLink()) QFile::remove(row.path);
}

QString ContractFileToOpen(const ContractKind& kind, const QString& contractCode, QString* path) {
    const ContractRow row = ReadContract(kind, contractCode);
    // The checks run from row to folder to file, and path is written after the last of them, so
    // the caller's string is unchanged on a refusal.
    if (row.code.isEmpty() || row.path.isEmpty()) return kContractFileMissing;
    if (!IsBelowContractFolder(kind, row.path)) return kContractFileOutside;
    if (!QFileInfo(row.path).isFile()) return kContractFileMissing;
    *path = row.path;
    return {};
}

}  // namespace jxc
