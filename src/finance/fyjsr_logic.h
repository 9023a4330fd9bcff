#pragma once
// Expenses and other income: their types (jxc_fylx, fy_fx 0 expense, 1 income), the entries
// (jxc_yyfy, expenses stored negative), the summary by type and the entries of one type.

#include <QString>

#include "datamodule.h"

namespace jxc {

inline const QString kFeeKindExpense = QStringLiteral("费用");
inline const QString kFeeKindIncome = QStringLiteral("收入");
inline const QString kFeeKindAll = QStringLiteral("全部项目");

// One expense or income as its dialog hands it over.
struct FeeEntry {
    bool income = false;
    QString date;          // fy_rq / xj_rq "yyyy-mm-dd" (the dialogs pass today)
    QString type;          // fy_lx as the type box shows it
    double amount = 0;     // as entered, positive
    QString handlerSn;     // the journal stores the name of the employee of this key
    QString handlerName;   // as the box shows it: used only without a key
    QString account;       // yh_name as the box shows it
    QString accountSn;     // its key where the window has one: the account so named now
    QString note;          // as typed
    QString operatorName;  // empty: the operator logged in, as named when the entry is written
};

// Writes the entry, its journal row ("费用付款" / "收入收款") and the account's balance in
// one transaction; the refusal ("金额必须填写！", "金额必须大于0！", "请选择费用类型！" or
// "请选择收入类型！", "请选择经办人！", "请选择账户！"), empty when saved.
QString SaveFeeEntry(const FeeEntry& e);

struct FeeTypeResult {
    QString refusal;     // "该类型名称已经存在！", or empty
    QString storedName;  // the name as stored (cleaned), empty when nothing was added
};
// Adds a type of the kind; an empty name adds nothing. Names are unique over both kinds.
FeeTypeResult AddFeeType(bool income, const QString& name, const QString& note);
// Deletes the type row; its entries stay.
void DeleteFeeType(int id);
// Q_Fylx: the types of the kind by id.
void OpenFeeTypes(bool income);

// Q_Fysr1: per type with entries dated from..to (kind "费用" or "收入", or "全部项目"),
// fy_lx, zje (sum), fy_sc (kind), fy_note (the type's remark), in the types' order.
void OpenFeeSummary(const QString& from, const QString& to, const QString& kind);
QString FeeSummarySql(bool byKind);
// Q_Fysr2: the entries of the type dated from..to with a handler that is an employee, of
// one handler unless handlerSn is "-1", by id: id, fy_rq, fy_je, u_name, a_name, fy_note.
void OpenFeeEntries(const QString& from, const QString& to, const QString& type,
                    const QString& handlerSn);

}  // namespace jxc
