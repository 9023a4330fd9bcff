#pragma once
// Bill remark texts: the stock phrases copied into a bill's note.
#include <QString>

namespace jxc {

inline const QString kDjbzListSql = QStringLiteral("select *  from jxc_djbz order by id");
// The first hundred non-empty notes of purchase receipts in the order of entry.
inline const QString kDjbzHistorySql =
    QStringLiteral("select j_note  from jxc_jhd where j_note<>'' order by id limit 100");

// True for the callers whose note box the picker writes.
bool IsRemarkCaller(const QString& callerTag);

// Adds a remark (currentSn empty) or changes the one with that code. Returns the refusal
// text, empty on success.
QString SaveRemark(const QString& currentSn, const QString& text, QString* newCode = nullptr);
void DeleteRemark(const QString& sn);

}  // namespace jxc
