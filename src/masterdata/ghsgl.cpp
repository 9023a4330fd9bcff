/*
 * Sets up the partner windows for suppliers by passing PartnerKind::Supplier() to the shared base
 * classes. The list window reaches its dialogs through overridden methods, which call the Ensure
 * functions, so a dialog is built only when it is first asked for. The global pointers hold the
 * single instances and are null until then.
 */
#include "ghsgl.h"

using namespace jxc;

TF_Ghsgl* F_Ghsgl = nullptr;
TF_Ghsgl_Add* F_Ghsgl_Add = nullptr;
TF_Ghsgl_Modi* F_Ghsgl_Modi = nullptr;
TF_Ghsgl_Search* F_Ghsgl_Search = nullptr;
TF_Ghsgl_Copy* F_Ghsgl_Copy = nullptr;

// Add and modify share one base class; the flag, false here and true in TF_Ghsgl_Modi, and the tag
// tell them apart.
TF_Ghsgl_Add::TF_Ghsgl_Add(QWidget* parent)
    : PartnerEditWindow(PartnerKind::Supplier(), false, QStringLiteral("ghsgl_add"), parent) {
    setObjectName(QStringLiteral("F_Ghsgl_Add"));
}

TF_Ghsgl_Modi::TF_Ghsgl_Modi(QWidget* parent)
    : PartnerEditWindow(PartnerKind::Supplier(), true, QStringLiteral("ghsgl_modi"), parent) {
    setObjectName(QStringLiteral("F_Ghsgl_Modi"));
}

TF_Ghsgl_Search::TF_Ghsgl_Search(QWidget* parent)
    : PartnerSearchWindow(PartnerKind::Supplier(), parent) {
    setObjectName(QStringLiteral("F_Ghsgl_Search"));
}

TF_Ghsgl_Copy::TF_Ghsgl_Copy(QWidget* parent) : PartnerCopyWindow(PartnerKind::Supplier(), parent) {
    setObjectName(QStringLiteral("F_Ghsgl_Copy"));
}

TF_Ghsgl::TF_Ghsgl(QWidget* parent) : PartnerListWindow(PartnerKind::Supplier(), parent) {
    setObjectName(QStringLiteral("F_Ghsgl"));
}

PartnerEditWindow* TF_Ghsgl::addWindow() {
    return EnsureGhsglAdd();
}
PartnerEditWindow* TF_Ghsgl::modifyWindow() {
    return EnsureGhsglModi();
}
PartnerSearchWindow* TF_Ghsgl::searchWindow() {
    return EnsureGhsglSearch();
}
BaseWindow* TF_Ghsgl::copyWindow() {
    return EnsureGhsglCopy();
}
// Reads the hook at each call and returns a copy, so a hook assigned after this window was built
// is still found.
std::function<void()> TF_Ghsgl::importHook() const {
    return PartnerHooks::ghsImport;
}

// The window is created without a parent, so no other widget deletes it.
TF_Ghsgl* EnsureGhsgl() {
    return F_Ghsgl ? F_Ghsgl : (F_Ghsgl = new TF_Ghsgl);
}
TF_Ghsgl_Add* EnsureGhsglAdd() {
    return F_Ghsgl_Add ? F_Ghsgl_Add : (F_Ghsgl_Add = new TF_Ghsgl_Add);
}
TF_Ghsgl_Modi* EnsureGhsglModi() {
    return F_Ghsgl_Modi ? F_Ghsgl_Modi : (F_Ghsgl_Modi = new TF_Ghsgl_Modi);
}
TF_Ghsgl_Search* EnsureGhsglSearch() {
    return F_Ghsgl_Search ? F_Ghsgl_Search : (F_Ghsgl_Search = new TF_Ghsgl_Search);
}
TF_Ghsgl_Copy* EnsureGhsglCopy() {
    return F_Ghsgl_Copy ? F_Ghsgl_Copy : (F_Ghsgl_Copy = new TF_Ghsgl_Copy);
}
