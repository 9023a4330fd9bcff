#pragma once
// Contracts with their files, without widgets. A contract is a row of jxc_htgl (suppliers)
// or jxc_khhtgl (customers) pointing at a copy of the contract file that the program keeps
// below its folder in ghsht/<partner code>/ or khht/<partner code>/.
//
// The stored copies are never replaced: a name already taken gets the next free name
// "<name> (2).<ext>", "(3)", ...; a copy is written with no execute permission; a row is
// written after its copy in one transaction, and a copy this save made is removed again
// when the row cannot be written. Opening and deleting touch only files below the
// kind's contract folder; a file is deleted only when no other contract names it.
// No path passes through a shell.

#include <QString>

#include "partner_kind.h"

namespace jxc {

struct ContractKind {
    QString prefix;         // "gs" / "kh": the kind in currentBillNo and listLevel
    QString table;          // jxc_htgl / jxc_khhtgl
    QString partnerColumn;  // ghs_sn / kh_sn
    QString folder;         // "ghsht" / "khht" below the program folder
    const PartnerKind* partner = nullptr;
};
const ContractKind& SupplierContracts();
const ContractKind& CustomerContracts();
// The kind named by the first two characters of text ("gs..." / "kh..."), else null.
const ContractKind* ContractKindOf(const QString& text);

// What the contract dialogs hand over, as typed.
struct ContractInput {
    QString date;        // "yyyy-mm-dd"
    QString name;        // up to 30 characters in the dialogs
    QString sourcePath;  // the chosen file (modify: the stored path when none was chosen)
    QString handlerSn;   // the selected employee, empty when the list had none
};

// The refusals, in the order they are tested.
inline const QString kContractNameMissing = QStringLiteral("合同名称必须填写！");
inline const QString kContractPathMissing = QStringLiteral("合同位置不能为空！");
inline const QString kContractHandlerMissing = QStringLiteral("请选择经办人！");
inline const QString kContractFileMissing = QStringLiteral("合同文件不存在！");
inline const QString kContractCopyFailed = QStringLiteral("合同文件复制失败！");
inline const QString kContractFileOutside = QStringLiteral("合同文件不在合同目录下，不能打开！");

// The folder of a partner's contract files; empty when the code is not one plain path
// component (empty, ".", "..", or holding "/", "\" or a NUL).
QString ContractFolder(const ContractKind& kind, const QString& partnerCode);
// Whether the path lies below the kind's contract folder (symbolic links and ".."
// resolved as far as the path exists).
bool IsBelowContractFolder(const ContractKind& kind, const QString& path);

// Adds a contract of the partner: refusal text, or empty when saved (newCode gets the
// contract's code). A database error after the copy removes the copy and is thrown on.
QString AddContract(const ContractKind& kind, const QString& partnerCode, const ContractInput& in,
                    QString* newCode = nullptr);
// Changes the contract's date, name, handler and, when another file was chosen (a source
// path other than the stored one), its file: the new file is copied into the partner's
// folder and the earlier copy stays on disk. The partner is not changed. Refusal text,
// or empty when saved; a contract that is gone is refused as its file is.
QString ModifyContract(const ContractKind& kind, const QString& contractCode,
                       const ContractInput& in);
// Deletes the contract row; its file goes too when it lies below the contract folder and
// no other contract names it (a failed removal is ignored).
void DeleteContract(const ContractKind& kind, const QString& contractCode);
// The contract's file, to be opened with the desktop's program for it: refusal text, or
// empty with the file's path in path.
QString ContractFileToOpen(const ContractKind& kind, const QString& contractCode, QString* path);

// The stored row of a contract (empty code when it is gone).
struct ContractRow {
    QString code, date, name, path, handlerSn, handlerName, partnerCode;
};
ContractRow ReadContract(const ContractKind& kind, const QString& contractCode);

}  // namespace jxc
