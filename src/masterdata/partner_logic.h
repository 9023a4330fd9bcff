#pragma once
// Suppliers and customers: adding and changing a partner with its opening balance,
// the lock once it has business, deletion, barring, copying a partner to the other
// kind, and the current row of the data module's partner queries that the add and
// modify windows work on.

#include <QString>

#include "numbers_logic.h"
#include "partner_kind.h"

class QSqlQueryModel;

namespace jxc {

// What the add and modify windows hand over, as typed.
struct PartnerInput {
    QString name;
    QString type;    // type name, empty for none
    QString region;  // region name, empty for none
    QString contact;
    QString tele;
    double balance = 0;  // opening payable (supplier) / receivable (customer), P
    QString address;
    QString note;
    bool isDefault = false;
    bool forbid = false;
};

// The typed length limits of the partner windows (the same for both kinds; types and
// regions have theirs in PartnerClassKind): what an import may put into the same columns.
inline constexpr int kPartnerNameMaxLength = 64;
inline constexpr int kPartnerContactMaxLength = 16;
inline constexpr int kPartnerTeleMaxLength = 32;
inline constexpr int kPartnerAddressMaxLength = 64;
inline constexpr int kPartnerNoteMaxLength = 255;

// The opening balance under the rule for numbers: "期初应付金额" / "期初应收金额".
const NumberField& PartnerBalanceField(const PartnerKind& kind);

enum class PartnerSaveResult { Saved, NameMissing, NameTaken, BalanceRefused };

// The refusal text of a save result (empty for Saved); BalanceRefused names the balance
// that was refused.
QString PartnerSaveMessage(const PartnerKind& kind, PartnerSaveResult result, double balance = 0);

// The customer's opening-receivable row ("期初应收", kf_je 0); the caller passes the
// receivable negated, as for the supplier's opening payable.
void SaveKhOpeningReceivable(const QString& khSn, double amount, const QString& note);

// Adds the partner: name required and not yet taken (compared as it is stored, so a
// name that differs only by blanks or by what cleaning changes counts as taken), a
// balance within the rule for numbers, a new code, the balance columns and, for a
// balance not 0, the opening row; all in one transaction. newCode receives the code.
PartnerSaveResult AddPartner(const PartnerKind& kind, const PartnerInput& in,
                             QString* newCode = nullptr);
// Changes the partner. Only when balanceEditable are the balance columns written from
// in.balance (refused, nothing written, when out of the rule), with an opening row for a
// balance not 0; a locked balance is left as the books hold it.
PartnerSaveResult ModifyPartner(const PartnerKind& kind, const QString& code,
                                const PartnerInput& in, bool balanceEditable);
// True when a bill, a return or a payment row (the opening row counts) names the
// partner: its name and balance are then locked.
bool PartnerHasBusiness(const PartnerKind& kind, const QString& code);
// The stored partner as the modify window shows it (balance: ghs_lwje2 / kh_lwje).
PartnerInput LoadPartner(const PartnerKind& kind, const QString& code);
// ghs_lwje2 = -ghs_lwje for every supplier (the payable shown in the grids).
void RefreshGhsPayable();

// Deletion: refused while any row refers to the partner, and for the built-in one.
enum class PartnerDeleteCheck { Allowed, HasBusiness, BuiltIn };
PartnerDeleteCheck CheckPartnerDelete(const PartnerKind& kind, const QString& code);
// The first table whose rows refer to the partner, empty when none.
QString FirstPartnerReference(const PartnerKind& kind, const QString& code);
// Deletes the partner row only (payment rows stay); refuses as above with DbError.
void DeletePartner(const PartnerKind& kind, const QString& code);
void SetPartnerForbid(const PartnerKind& kind, const QString& code, bool forbid);

// Copies the partner of the source kind into the target kind (the other one): name,
// contact, telephone, address, note, type and region; fresh code and short code, zero
// flags, balance and counter; no payment row. NameTaken when the target has the name.
PartnerSaveResult CopyPartner(const PartnerKind& target, const QString& sourceCode,
                              QString* newCode = nullptr);

// --- the partner queries (Q_Ghsxx, Q_Khxx) ----------------------------------------
// The query of the kind (created on first use).
QSqlQueryModel* PartnerQuery(const PartnerKind& kind);
bool PartnerQueryOpen(const PartnerKind& kind);
// Opens it on every partner of the kind, barred ones included, by id (the lists).
void OpenAllPartners(const PartnerKind& kind);
// Runs the query's statement again (no-op when closed) and stays on the row of code
// when given, else on the first row.
void RefreshPartnerQuery(const PartnerKind& kind, const QString& code = {});
void ClosePartnerQuery(const PartnerKind& kind);
// The row the query stands on; a freshly opened query stands on its first row.
int PartnerQueryRow(const PartnerKind& kind);
void SetPartnerQueryRow(const PartnerKind& kind, int row);
// Moves to the partner of that code; false when the query does not hold it.
bool PositionPartnerQuery(const PartnerKind& kind, const QString& code);
// The code of the current row, empty when the query has no rows.
QString CurrentPartnerCode(const PartnerKind& kind);

}  // namespace jxc
