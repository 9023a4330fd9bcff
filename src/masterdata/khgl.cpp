/*
 * Supplies the customer versions of the shared partner windows, which differ from their bases here
 * only in the partner kind, the names passed and the object names. The list window reaches its
 * add, modify, search and copy windows through the Ensure functions, so each is built on first
 * request and then reused through its global pointer.
 */
#include "khgl.h"

using namespace jxc;

// Null until first use, since a QWidget cannot be constructed before the QApplication exists.
TF_Khgl* F_Khgl = nullptr;
TF_Khgl_Add* F_Khgl_Add = nullptr;
TF_Khgl_Modi* F_Khgl_Modi = nullptr;
TF_Khgl_Search* F_Khgl_Search = nullptr;
TF_Khgl_Copy* F_Khgl_Copy = nullptr;

TF_Khgl_Add::TF_Khgl_Add(QWidget* parent)
    : PartnerEditWindow(PartnerKind::Customer(), false, QStringLiteral("khgl_add"), parent) {
    setObjectName(QStringLiteral("F_Khgl_Add"));
}

// Passes true where the add window passes false; otherwise both share one base and one partner
// kind.
TF_Khgl_Modi::TF_Khgl_Modi(QWidget* parent)
    : PartnerEditWindow(PartnerKind::Customer(), true, QStringLiteral("khgl_modi"), parent) {
    setObjectName(QStringLiteral("F_Khgl_Modi"));
}

TF_Khgl_Search::TF_Khgl_Search(QWidget* parent)
    : PartnerSearchWindow(PartnerKind::Customer(), parent) {
    setObjectName(QStringLiteral("F_Khgl_Search"));
}

TF_Khgl_Copy::TF_Khgl_Copy(QWidget* parent) : PartnerCopyWindow(PartnerKind::Customer(), parent) {
    setObjectName(QStringLiteral("F_Khgl_Copy"));
}

TF_Khgl::TF_Khgl(QWidget* parent) : PartnerListWindow(PartnerKind::Customer(), parent) {
    setObjectName(QStringLiteral("F_Khgl"));
}

PartnerEditWindow* TF_Khgl::addWindow() {
    return EnsureKhglAdd();
}
PartnerEditWindow* TF_Khgl::modifyWindow() {
    return EnsureKhglModi();
}
PartnerSearchWindow* TF_Khgl::searchWindow() {
    return EnsureKhglSearch();
}
BaseWindow* TF_Khgl::copyWindow() {
    return EnsureKhglCopy();
}
// Reads khImport on each call instead of keeping a copy from construction.
std::function<void()> TF_Khgl::importHook() const {
    return PartnerHooks::khImport;
}

// Tests only for null, so code that destroys the window must also reset F_Khgl; the same holds for
// the four functions below.
TF_Khgl* EnsureKhgl() {
    return F_Khgl ? F_Khgl : (F_Khgl = new TF_Khgl);
}
TF_Khgl_Add* EnsureKhglAdd() {
    return F_Khgl_Add ? F_Khgl_Add : (F_Khgl_Add = new TF_Khgl_Add);
}
TF_Khgl_Modi* EnsureKhglModi() {
    return F_Khgl_Modi ? F_Khgl_Modi : (F_Khgl_Modi = new TF_Khgl_Modi);
}
TF_Khgl_Search* EnsureKhglSearch() {
    return F_Khgl_Search ? F_Khgl_Search : (F_Khgl_Search = new TF_Khgl_Search);
}
TF_Khgl_Copy* EnsureKhglCopy() {
    return F_Khgl_Copy ? F_Khgl_Copy : (F_Khgl_Copy = new TF_Khgl_Copy);
}
