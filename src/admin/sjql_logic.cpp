/*
 * Empties the open account set's business data in one of four modes and hands back a refusal text,
 * which is empty on success. RunDataClearing is the entry and holds the transaction; the modes
 * only run statements inside it, and leaving before the commit undoes them. For a date range,
 * DateRangeStatements is the one table of work: DateRangeDeletedRows turns its dated entries into
 * conditions for the shift check, and the clearing loop then runs the whole list in order. Both
 * take their bounds from DateRangeBounds, so the check and the deletion work from the same dates.
 */
#include "sjql_logic.h"

#include "admin_access_logic.h"
#include "datamodule.h"
#include "jbgl_logic.h"
#include "longstep.h"
#include "rights.h"
#include "schema.h"

namespace jxc {

namespace {

// Lines whose bill belongs to a header of the range.
RangeStatement lines(const char* table, const char* key, const char* header, const char* date) {
    // The key column must have the same name in both tables, as %2 fills both sides. The first
    // entry of the list becomes: delete from jxc_jhsp where j_sn in (select j_sn from jxc_jhd
    // where j_jhrq between ? and ?). The date belongs to the header, so dateColumn stays empty.
    return {
        QLatin1String(table),
        QStringLiteral("delete from %1 where %2 in (select %2 from %3 where %4 between ? and ?)")
            .arg(QLatin1String(table), QLatin1String(key), QLatin1String(header),
                 QLatin1String(date)),
        QString()};
}

// Deletes by the table's own date; the filled dateColumn also brings the entry into the shift
// check.
RangeStatement rows(const char* table, const char* date) {
    return {QLatin1String(table),
            QStringLiteral("delete from %1 where %2 between ? and ?")
                .arg(QLatin1String(table), QLatin1String(date)),
            QLatin1String(date)};
}

}  // namespace

// RunDataClearing puts this text into its log line, so a new wording changes the log as well.
QString SjqlCaption(SjqlMode mode) {
    switch (mode) {
        case SjqlMode::KeepBasic:
            return QStringLiteral("保留基本信息");
        case SjqlMode::KeepBasicOpening:
            return QStringLiteral("保留基本信息，并将库存信息转为期初建账");
        case SjqlMode::DeleteAll:
            return QStringLiteral("删除所有数据(admin密码为空)");
        case SjqlMode::DateRange:
            return QStringLiteral("删除指定时间的营业信息");
    }
    return {};
}

QString SjqlQuestion(SjqlMode mode) {
    switch (mode) {
        case SjqlMode::KeepBasicOpening:
            return QStringLiteral("是否要删除所有营业数据，并把库存转为期初建账？");
        case SjqlMode::DateRange:
            return QStringLiteral("是否要删除指定时间的营业数据？");
        case SjqlMode::KeepBasic:
        case SjqlMode::DeleteAll:
            // Both modes ask the general question below; only the caption tells them apart.
            break;
    }
    return QStringLiteral("是否要删除所有营业数据？");
}

// Each lines entry stands before the rows entry of its header, because its subquery finds the
// bills through the header rows. With the header deleted first, the subquery would come back empty
// and the bill's lines would stay behind.
const QList<RangeStatement>& DateRangeStatements() {
    static const QList<RangeStatement> list = {
        lines("jxc_jhsp", "j_sn", "jxc_jhd", "j_jhrq"),
        rows("jxc_jhd", "j_jhrq"),
        lines("jxc_thsp", "gl_djh", "jxc_thd", "th_thrq"),
        rows("jxc_thd", "th_thrq"),
        lines("jxc_lsxssp", "gl_djh", "jxc_lsxsd", "ls_xsrq"),
        rows("jxc_lsxsd", "ls_xsrq"),
        lines("jxc_xsthsp", "gl_djh", "jxc_xsthd", "th_xsrq"),
        rows("jxc_xsthd", "th_xsrq"),
        lines("jxc_posxssp", "gl_djh", "jxc_posxsd", "pos_xsrq"),
        rows("jxc_posxsd", "pos_xsrq"),
        // The counter returns, by the same rule as the counter sales.
        lines("jxc_posthsp", "gl_djh", "jxc_posthd", "pos_xsrq"),
        rows("jxc_posthd", "pos_xsrq"),
        lines("jxc_bssp", "gl_djh", "jxc_bsd", "bs_bsrq"),
        rows("jxc_bsd", "bs_bsrq"),
        lines("jxc_bysp", "gl_djh", "jxc_byd", "by_byrq"),
        rows("jxc_byd", "by_byrq"),
        lines("jxc_cfsp", "gl_djh", "jxc_cfd", "cf_cfrq"),
        rows("jxc_cfd", "cf_cfrq"),
        rows("jxc_ckjth", "jt_rq"),
        lines("jxc_dbsp", "gl_djh", "jxc_kcdbd", "db_dbrq"),
        rows("jxc_kcdbd", "db_dbrq"),
        rows("jxc_ghsfk", "gf_fkrq"),
        rows("jxc_goodslist", "gl_kdrq"),
        rows("jxc_jfdh", "jf_rq"),
        lines("jxc_kbsp", "gl_djh", "jxc_kbd", "kb_kbrq"),
        rows("jxc_kbd", "kb_kbrq"),
        rows("jxc_kcjs", "js_rq"),
        rows("jxc_khfk", "kf_fkrq"),
        rows("jxc_htgl", "ht_rq"),
        rows("jxc_khhtgl", "ht_rq"),
        rows("jxc_jhgl", "jh_rq"),
        rows("jxc_ghsbj", "gb_bjrq"),
        rows("jxc_khbj", "kb_bjrq"),
        rows("jxc_log", "log_time"),
        rows("jxc_nj", "nj_jsrq"),
        lines("jxc_shsp", "gl_djh", "jxc_shdj", "sh_rq"),
        rows("jxc_shdj", "sh_rq"),
        rows("jxc_tempspbd", "t_rq"),
        rows("jxc_tempyyfx", "yy_rq"),
        rows("jxc_xjyh", "xj_rq"),
        rows("jxc_xjyhsc", "xj_rq"),
        rows("jxc_ywyrz", "rz_rq"),
        rows("jxc_yyfy", "fy_rq"),
        rows("jxc_zcmx", "zc_rq"),
    };
    return list;
}

// The upper day bound carries a time because a row stamped 10:00 on the last day lies after the
// bare date.
QStringList DateRangeBounds(const QString& table, const QDate& from, const QDate& to) {
    if (table != QLatin1String("jxc_kcjs"))
        return {from.toString(QStringLiteral("yyyy-MM-dd")),
                to.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59")};
    // A month row goes only when the whole month lies in the range.
    const QDate first = from.day() == 1 ? from : QDate(from.year(), from.month(), 1).addMonths(1);
    // For 2024-01-15 to 2024-03-31, first is 2024-02-01 and last is 2024-03-31, bound as 2024-02
    // and 2024-03. For 2024-01-15 to 2024-02-10, first is 2024-02-01 but last is 2024-01-31, so no
    // whole month is left.
    const QDate last =
        to.day() == to.daysInMonth() ? to : QDate(to.year(), to.month(), 1).addDays(-1);
    if (first > last) return {QStringLiteral("1"), QStringLiteral("0")};
    return {first.toString(QStringLiteral("yyyy-MM")), last.toString(QStringLiteral("yyyy-MM"))};
}

std::vector<DeletedRows> DateRangeDeletedRows(const QDate& from, const QDate& to) {
    std::vector<DeletedRows> deleted;
    for (const RangeStatement& s : DateRangeStatements()) {
        // Line entries have no column to build a condition on; with an empty name the text would
        // not be valid SQL.
        if (s.dateColumn.isEmpty()) continue;
        const QStringList b = DateRangeBounds(s.table, from, to);
        deleted.push_back(
            {s.table, s.dateColumn + QStringLiteral(" between ? and ?"), {b[0], b[1]}});
    }
    return deleted;
}

void ConvertStockToOpening() {
    // The total replaces g_kc and is not added to it, so a second run gives the same result: stock
    // rows of 5 and 7 make 12 each time. A sum over no rows is null, which coalesce turns into 0.
    ExecSql(
        QStringLiteral("update jxc_goods set g_kc=coalesce((select sum(k.kc_sl) from jxc_kcsp "
                       "k where k.g_sn=jxc_goods.g_sn),0)"));
}

QString RunDataClearing(SjqlMode mode, const QDate& from, const QDate& to) {
    if (!IsAdministrator()) return kAdministratorOnly;
    // Only this mode reads the dates; the others run with the invalid defaults.
    if (mode == SjqlMode::DateRange && (!from.isValid() || !to.isValid()))
        return QStringLiteral("请选择删除时间！");
    QString refusal;
    // The step fills refusal by reference, so it has to finish before the return below reads it.
    RunLongStep(LongStep::WritesBooks, [&] {
        Transaction tx;
        switch (mode) {
            case SjqlMode::KeepBasic:
                ResetBusinessData();
                break;
            case SjqlMode::KeepBasicOpening:
                ResetBusinessData();
                ConvertStockToOpening();
                break;
            case SjqlMode::DeleteAll:
                RecreateAllTables();
                break;
            case SjqlMode::DateRange: {
                // A shift not yet handed over keeps its figures: a clearing that would
                // change one is refused before anything is deleted, and undone should the
                // figures differ all the same.
                if (const QStringList touched = ShiftsTouchedBy(DateRangeDeletedRows(from, to));
                    !touched.isEmpty()) {
                    // The return below leaves only the lambda, skipping the log line and the
                    // commit; the text reaches the caller through refusal.
                    refusal = OpenShiftRefusal(touched, QStringLiteral("清理"));
                    return;
                }
                // Taken before the first deletion, as ChangedShifts needs the untouched figures to
                // compare with.
                const std::vector<ShiftFigures> open = OpenShifts();
                for (const RangeStatement& s : DateRangeStatements()) {
                    const QStringList b = DateRangeBounds(s.table, from, to);
                    ExecSql(s.sql, {b[0], b[1]});
                }
                if (const QStringList changed = ChangedShifts(open); !changed.isEmpty()) {
                    refusal = OpenShiftRefusal(changed, QStringLiteral("清理"));
                    return;  // rolled back with the guard
                }
                break;
            }
        }
        // Written after the mode has run, so neither the deletions nor the recreated tables can
        // take the line away, and before the commit, so it shares their fate.
        WriteLog(QStringLiteral("软件数据清理：") + SjqlCaption(mode));
        tx.commit();
    });
    return refusal;
}

}  // namespace jxc
