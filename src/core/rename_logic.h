#pragma once
// Master-data names that other rows keep as text. Bills, movement rows, journals,
// handovers and partners store some references by name (the handler's u_name, the
// operator's a_name, a warehouse's ck_name, a partner type or region, an account, a member
// class). The windows filter, group and hand over by those names, so a rename carries into
// every row that keeps the name, in the rename's own transaction, and the same list tells
// whether a name is still in use.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace jxc {

enum class NameKind {
    Employee,      // jxc_user.u_name: unique
    Operator,      // jxc_admin.a_name: unique
    Warehouse,     // jxc_ckxx.ck_name: may repeat
    SupplierType,  // jxc_ghstype.gt_name: may repeat
    CustomerType,  // jxc_khtype.kt_name: may repeat
    Region,        // jxc_zone.z_name: may repeat
    Account,       // jxc_yhzh.yh_name: unique
    MemberClass,   // jxc_hyfl.hl_name: unique
};

// One column that keeps a name of the kind. codeColumn, when set, is a column of the same
// row that keeps the master row's code: such rows follow the code, whatever name they hold.
struct NameKeeper {
    const char* table;
    const char* column;
    const char* codeColumn = nullptr;
};

struct NameKindInfo {
    const char* table;       // the master list
    const char* codeColumn;  // its code
    const char* nameColumn;  // its name
    std::vector<NameKeeper> keepers;
};

const NameKindInfo& NameKindOf(NameKind kind);

// Carries the rename of the master row of that code to newName into every keeper, inside
// the caller's transaction and before the master row itself is renamed (its stored name is
// the old one). Rows holding the code follow it. Rows holding only the name follow unless
// the old name is empty or another master row still carries it (those rows may mean that
// row; they keep the name).
void CarryRename(NameKind kind, const QString& code, const QString& newName);

// The name the master row of that code bears now; nothing when no row has the code.
// Postings store it (never a box's text), so that every row of a posting agrees and a later
// rename reaches them all.
std::optional<QString> MasterName(NameKind kind, const QString& code);

// The keepers' tables that hold the master row of that code: by code where they keep one,
// by name otherwise (an empty name is held by nobody).
QStringList NameHolders(NameKind kind, const QString& code, const QString& name);
inline bool NameInUse(NameKind kind, const QString& code, const QString& name) {
    return !NameHolders(kind, code, name).isEmpty();
}

}  // namespace jxc
