#pragma once
// Members and member classes without widgets: the member list and its search, a
// member's counter sales over a period, adding, changing and deleting members and
// classes, the points rule, the exchange of points and the points reset, and the
// exchange list. Every write runs in one transaction; user text reaches statements
// only as bound values, search texts as escaped like-patterns.

#include <QList>
#include <QString>
#include <optional>

#include "datamodule.h"

namespace jxc {

// Longest texts the member dialogs take.
inline constexpr int kMemberNameLength = 16;
inline constexpr int kMemberTeleLength = 32;
inline constexpr int kMemberNoteLength = 64;
inline constexpr int kMemberPointsDigits = 8;
inline constexpr int kExchangeNoteLength = 200;

// --- member list ------------------------------------------------------------------
// The member list (Q_Hyxx) of members whose class name, card number, telephone or name
// contains the text (trimmed and cleaned; all members for an empty text), newest first:
// the columns the list shows, the code, status "注销"/"正常" and qx "无期限"/"有期限" (a
// long list is read whole into the grid: the columns nobody reads stay behind).
QString MemberSearchSql(const QString& text, Params* params);
void OpenMemberList(const QString& text);

// A member's counter sales (Q_Posxsd) from the first day to the last day of the period
// (a time on the last day included), newest first, with the guide's name u_name, the
// customer's kh_name and zje, what the member tendered: due - rounding + change.
QString MemberSalesSql(const QString& hySn, const QString& from, const QString& to, Params* params);
void OpenMemberSales(const QString& hySn, const QString& from, const QString& to);
// Empties Q_Posxsd (no member listed).
void ClearMemberSales();

// "积分清零" is offered while the member's stored points are above 0.
bool PointsResettable(const QVariant& points);

// --- members ----------------------------------------------------------------------
struct MemberInput {
    QString cardNo;   // hy_bh
    QString name;     // hy_name
    QString classSn;  // hl_sn of the chosen class; empty: none chosen
    QString points;   // hy_jf as typed (a whole number)
    QString tele;
    QString note;
    bool hasEndDate = false;  // hy_qx
    QString endDate;          // "yyyy-MM-dd", written only with hasEndDate
    bool enabled = true;      // hy_status
};

struct StoredMember {
    QString sn;
    MemberInput input;
    QString className;  // hl_name as stored
    double discount = 1;
    QString joinDate;
    double points = 0;
    double spent = 0;  // hy_zje
};
std::optional<StoredMember> ReadMember(const QString& hySn);

// The discount of a class, none when there is no such class.
std::optional<double> MemberClassDiscount(const QString& classSn);
// The name of a class, empty when there is none.
QString MemberClassName(const QString& classSn);
// The class that a member's stored class name and discount point to: the one class of that
// name; of several classes of the name (an older account set), the first by id that has his
// discount; empty when there is none, or when the name is shared and none has his discount.
QString MemberClassSnOf(const QString& name, double discount);

// True when a counter sale names the member: his points are then kept by the postings
// and cannot be edited in the dialogs.
bool MemberHasCounterSale(const QString& hySn);

// Adds a member; refusal text or empty. New code to newSn.
// Refusals: "会员编号必须填写！", "会员编号只能是数字！", "会员名称必须填写！",
// "会员积分必须为非负整数！", "会员编号不能重复！". A member without a class chosen
// gets no class name and the discount 1.
QString AddMember(const MemberInput& input, QString* newSn = nullptr);
// Changes the member; the same refusals (the duplicate test leaves the member himself
// out), "该会员已经被删除！" when he is gone. The join date stays; without a class chosen
// he keeps his class name and discount; with a counter sale his points stay as stored.
QString ModifyMember(const QString& hySn, const MemberInput& input);
// Why the member cannot be deleted ("该会员已发生过业务，不能删除！"), empty when he can.
QString MemberDeleteRefusal(const QString& hySn);
QString DeleteMember(const QString& hySn);

// --- classes ----------------------------------------------------------------------
// Opens the class list Q_Hyfl: every class by id.
void OpenMemberClasses();
// Refusals "分类名称必须填写！", "分类名称不能重复！" (a name another class has; a class may
// keep its own), "折扣必须填写！", "折扣必须为数字！", "折扣不能为负数！".
QString AddMemberClass(const QString& name, const QString& discount, QString* newSn = nullptr);
QString ModifyMemberClass(const QString& classSn, const QString& name, const QString& discount);
// "该分类已存在会员信息，不能删除！" while a member carries the class's name.
QString MemberClassDeleteRefusal(const QString& classSn);
QString DeleteMemberClass(const QString& classSn);

// --- points -----------------------------------------------------------------------
struct PointsRule {
    qint64 amountPerPoint = 0;  // jf_mfje; 0: no points
    bool carry = false;         // jf_yelj
};
// The stored rule; amount 0 and no carry without a row.
PointsRule LoadPointsRule();
// Saves the rule as its one row: "每分消费金额必须填写！" for an empty amount,
// "每分消费金额必须为整数！" for one that is not a whole number of at most 8 digits,
// "每分消费金额不能为负数！"; 0 is accepted and earns no points.
QString SavePointsRule(const QString& amount, bool carry);

// The member's exchange of points in one transaction, against his stored points:
// "消费积分必须填写！", "请输入正确的消费积分！" (not a whole number above 0),
// "消费积分不能大于可用积分！", "该会员已经被删除！". Writes the exchange row (today,
// the operator, the note trimmed and cleaned) and lowers the points by the entry.
QString ExchangePoints(const QString& hySn, const QString& entry, const QString& note);

// Sets the member's points to 0.
void ResetMemberPoints(const QString& hySn);

// The exchanges (Q_Jfdh) of the period whose member code, name or card number begins
// with the text (trimmed and cleaned), newest first, with hy_name and hy_bh.
QString ExchangeSearchSql(const QString& text, const QString& from, const QString& to,
                          Params* params);
void OpenExchanges(const QString& text, const QString& from, const QString& to);

}  // namespace jxc
