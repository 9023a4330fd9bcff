#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QStringList>
#include <algorithm>

#include "bill_window.h"
#include "djbz.h"
#include "ghsgl.h"
#include "globals.h"
#include "khgl.h"
#include "lookups.h"
#include "modal.h"
#include "partner_kind.h"
#include "partner_logic.h"
#include "posting.h"
#include "prompt.h"
#include "user2.h"

// The partner side of the bill window: the partner shown and its code, the chooser, the
// partner's account, the windows that add, copy and modify partners, the typed name, and
// the handler and remark pickers.

namespace jxc {

using namespace bill_window;

namespace {

// What the window uses of its partner's kind besides the kind's tables: the shared code
// through which a chosen partner is handed to a window being opened, the default partner, the
// lists, the totals and the windows that add, copy and modify partners.
struct PartnerSide {
    QString* code;
    QString (*defaultSn)();
    QString (*defaultName)();
    void (*openList)();
    PartnerBalance (*balance)(const QString& code);
    QDialog* (*addWindow)();
    QDialog* (*copyWindow)();
    QDialog* (*modifyWindow)();
};

const PartnerSide& SideOf(const PartnerKind& kind) {
    static const PartnerSide suppliers{
        &currentSupplierCode,
        &GetDefaultGhsSn,
        &GetDefaultGhsName,
        &OpenGhsList,
        &LoadGhsBalance,
        []() -> QDialog* { return EnsureGhsglAdd(); },
        []() -> QDialog* { return EnsureGhsglCopy(); },
        []() -> QDialog* { return EnsureGhsglModi(); },
    };
    static const PartnerSide customers{
        &currentCustomerCode,
        &GetDefaultKhSn,
        &GetDefaultKhName,
        &OpenKhList,
        &LoadKhBalance,
        []() -> QDialog* { return EnsureKhglAdd(); },
        []() -> QDialog* { return EnsureKhglCopy(); },
        []() -> QDialog* { return EnsureKhglModi(); },
    };
    return kind.supplier ? suppliers : customers;
}

}  // namespace

void BillWindow::handOverPartner() const {
    // Never a code the box no longer shows: a typed box hands over no partner.
    *SideOf(*config_.partner).code = partner_.key();
}

void BillWindow::openWindow(const std::function<void()>& open) {
    handOverPartner();
    open();
    // Every window is opened modally, so it has closed here: what it did to the partner's
    // account (a collection, a payment, a deleted bill) shows in the strip at once.
    showPartnerAccount();
}

namespace {
// The account window's entries: the strip's detail menu and the line menu; with payments
// true the strip's payment detail entry.
QList<QAction*> PartnerAccountEntries(const QObject* window, const PartnerKind& kind,
                                      bool payments = false) {
    const QString tag = kind.supplier ? QStringLiteral("Ghs") : QStringLiteral("Kh");
    QList<QAction*> entries;
    const QStringList names =
        payments ? QStringList{QStringLiteral("act") + tag +
                               (kind.supplier ? QStringLiteral("Fkmx") : QStringLiteral("Hkmx"))}
                 : QStringList{QStringLiteral("act") + tag + QStringLiteral("Wlzw"),
                               QStringLiteral("pop") + tag + QStringLiteral("Wlzw")};
    for (const QString& name : names)
        if (auto* a = window->findChild<QAction*>(name)) entries << a;
    return entries;
}
}  // namespace

void BillWindow::wirePartnerAccount() {
    for (QAction* a : PartnerAccountEntries(this, *config_.partner))
        connect(a, &QAction::triggered, this, [this] { openPartnerAccount(false); });
    for (QAction* a : PartnerAccountEntries(this, *config_.partner, true))
        connect(a, &QAction::triggered, this, [this] { openPartnerAccount(true); });
    updatePartnerAccountEntries();
}

void BillWindow::updatePartnerAccountEntries() {
    const bool supplier = config_.partner->supplier;
    for (bool payments : {false, true}) {
        const bool open = payments ? bool(PartnerAccountDoors::paymentsOf(supplier))
                                   : bool(PartnerAccountDoors::of(supplier));
        for (QAction* a : PartnerAccountEntries(this, *config_.partner, payments))
            a->setEnabled(open);
    }
}

void BillWindow::openPartnerAccount(bool payments) {
    const bool supplier = config_.partner->supplier;
    const PartnerAccountDoors::Door& door =
        payments ? PartnerAccountDoors::paymentsOf(supplier) : PartnerAccountDoors::of(supplier);
    if (!door) return;
    if (!resolvePartner(EmptyBox::MeansAll)) return;
    openWindow([&] {
        door({partnerEdit_->text().trimmed(), partner_.key(), config_.partnerAccountMode});
    });
    // The account window closes the partner list; the chooser reads it again.
    try {
        reopenPartnerLists();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void BillWindow::openOnPartner(QDialog* window, const QString& tag) {
    openOnPartner([window] { ShowModal(window); }, tag);
}

void BillWindow::openOnPartner(const std::function<void()>& open, const QString& tag) {
    if (!resolvePartner(EmptyBox::MeansAll)) return;
    callerTag = tag;
    callerParam = partnerEdit_->text().trimmed();
    openWindow(open);
    callerTag.clear();
    callerParam.clear();
    try {
        reopenPartnerLists();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void BillWindow::showPartner(const QString& code, const QString& name) {
    // The limit is on typing: a partner's longer stored name is not cut.
    if (config_.partnerMaxLength > 0)
        partnerEdit_->setMaxLength(std::max<int>(config_.partnerMaxLength, name.size()));
    // A name longer than the box shows its beginning.
    partner_.take(code, name);
}

void BillWindow::setDefaultPartner() {
    const PartnerSide& side = SideOf(*config_.partner);
    showPartner(side.defaultSn(), side.defaultName());
}

void BillWindow::reopenPartnerLists() {
    SideOf(*config_.partner).openList();
    if (!config_.recentPartnersTab) return;
    Params params;
    const QString sql = RecentPartnersSql(*config_.partner, config_.flag, &params);
    F_DataModule->OpenNamedQuery(config_.partner->query + QStringLiteral("Ls"), sql, params);
}

bool BillWindow::resolvePartner(EmptyBox empty) {
    const QString before = partner_.key();
    NameLookup lookup = config_.partner->lookup();
    lookup.party = config_.chooser.party;
    QString key;
    try {
        if (!ResolveTakenBox(partner_, lookup, empty, this, &key)) return false;
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return false;
    }
    // A typed name now stands taken: the strip shows that partner's account.
    if (key != before) showPartnerAccount();
    return true;
}

// --- partner chooser --------------------------------------------------------------

void BillWindow::openPartnerChooser() {
    placeOverlays();
    chooser_.panel->show();
    chooser_.panel->raise();
}

void BillWindow::closePartnerChooser() {
    // Hiding the control that has the focus would hand it to whatever follows in the
    // focus chain; the bill's entry gets it back, so that the page's keys work.
    QWidget* focus = focusWidget();
    const bool hadFocus = focus && chooser_.panel->isAncestorOf(focus);
    chooser_.panel->hide();
    if (hadFocus) focusEntry();
}

bool BillWindow::partnerChooserOpen() const {
    return chooser_.isOpen();
}

void BillWindow::filterPartners(const QString& text) {
    chooser_.filter(text);
}

void BillWindow::choosePartner() {
    DataGrid* grid = chooser_.currentGrid();
    const int row = chooser_.chosenRow();
    if (row >= 0) {
        showPartner(ValueText(grid->value(row, config_.partner->codeColumn())),
                    ValueText(grid->value(row, config_.partner->nameColumn())));
        showPartnerAccount();
    }
    closePartnerChooser();
}

void BillWindow::showPartnerAccount() {
    const PartnerSide& side = SideOf(*config_.partner);
    PartnerBalance balance;
    const QString code = partner_.key();
    try {
        if (code.isEmpty() || code == side.defaultSn()) {
            account_.panel->hide();
            return;
        }
        balance = side.balance(code);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        account_.panel->hide();
        return;
    }
    KeepPartnerTotals(balance);
    account_.showBalance(balance);
}

void BillWindow::openPartnerCard() {
    if (!Open(config_.doors.partnerCard)) return;
    // The card shows one partner: the one the box names, or none with the refusal.
    if (!resolvePartner(EmptyBox::Refused)) return;
    const bool handsParam = !config_.cardParam.isEmpty();
    if (handsParam) callerParam = config_.cardParam;
    openWindow(*config_.doors.partnerCard);
    if (handsParam) callerParam.clear();
}

void BillWindow::addPartner() {
    const PartnerSide& side = SideOf(*config_.partner);
    const bool handsParam = !config_.addPartnerParam.isEmpty();
    if (handsParam) callerParam = config_.addPartnerParam;
    openWindow([&] { ShowModal(side.addWindow()); });
    const bool added = handsParam && callerParam == config_.addPartnerParam + QLatin1Char('9');
    if (handsParam) callerParam.clear();
    try {
        reopenPartnerLists();
        if (added) {
            // The partner just added is taken at once.
            if (const std::optional<PartnerRef> p = NewestPartner(*config_.partner))
                showPartner(p->code, p->name);
            showPartnerAccount();
            closePartnerChooser();
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void BillWindow::copyPartner() {
    const PartnerSide& side = SideOf(*config_.partner);
    openWindow([&] { ShowModal(side.copyWindow()); });
    try {
        side.openList();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void BillWindow::modifyPartner() {
    const PartnerKind& kind = *config_.partner;
    const PartnerSide& side = SideOf(kind);
    DataGrid* grid = chooser_.currentGrid();
    if (grid->rowCount() == 0) return;
    const int row = grid->currentRow();
    if (row < 0) return;
    const QString code = ValueText(grid->value(row, kind.codeColumn()));
    try {
        // The modify window changes the current row of the partner list.
        if (!PositionPartnerQuery(kind, code)) {
            side.openList();
            if (!PositionPartnerQuery(kind, code)) return;
        }
        openWindow([&] { ShowModal(side.modifyWindow()); });
        reopenPartnerLists();
        grid->locate(kind.codeColumn(), code);
        // A changed name of the chosen partner shows in the bill at once.
        if (code == partner_.key()) showPartner(code, PartnerName(kind, code));
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

// --- pickers ----------------------------------------------------------------------

void BillWindow::openHandlerPicker() {
    if (!F_User2) F_User2 = new TF_User2();
    callerTag = config_.pickerTag;
    openWindow([] { ShowModal(F_User2); });
    callerTag.clear();
}

void BillWindow::openRemarkPicker() {
    if (!F_Djbz) F_Djbz = new TF_Djbz();
    callerTag = config_.pickerTag;
    openWindow([] { ShowModal(F_Djbz); });
    callerTag.clear();
}

}  // namespace jxc
