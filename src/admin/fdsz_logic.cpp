#include "fdsz_logic.h"

#include <QDir>
#include <QSqlRecord>

#include "admin_access_logic.h"
#include "datamodule.h"
#include "durable_file_logic.h"
#include "shortcode.h"
#include "xlswriter.h"

namespace jxc {

namespace {

// One sheet of the export: its name and the statement that selects its rows.
struct ExportSheet {
    QString name;
    QString sql;
    bool period;   // bound to the two dates
    int progress;  // percentage reached when the sheet is built
};

const QList<ExportSheet>& ExportSheets() {
    static const QList<ExportSheet> sheets = {
        {QStringLiteral("1"), QStringLiteral("select * from jxc_goods order by id"), false, 20},
        {QStringLiteral("2"), QStringLiteral("select g_sn,kc_sl,kc_cbj from jxc_kcsp order by id"),
         false, 35},
        {QStringLiteral("3"),
         QStringLiteral("select a.gl_djh,a.ls_dj,a.ls_sl,a.a_name,a.ls_zhje,b.ls_xsrq "
                        "from jxc_lsxssp a inner join jxc_lsxsd b on a.gl_djh=b.gl_djh "
                        "where b.ls_xsrq>=? and b.ls_xsrq<=? order by a.id"),
         true, 70},
        {QStringLiteral("4"),
         QStringLiteral("select a.gl_djh,a.th_dj,a.th_sl,a.a_name,a.th_zhje,b.th_xsrq "
                        "from jxc_xsthsp a inner join jxc_xsthd b on a.gl_djh=b.gl_djh "
                        "where b.th_xsrq>=? and b.th_xsrq<=? order by a.id"),
         true, 95},
        {QStringLiteral("5"), QStringLiteral("select fd_sn,fd_name from jxc_fd order by id"), false,
         100},
    };
    return sheets;
}

QString DayText(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Fills the current sheet of the writer: the column names, then the rows.
void WriteSheet(XlsWriter& writer, const QString& sql, const Params& params) {
    QSqlQuery& q = OpenSelect(sql, params);
    const QSqlRecord record = q.record();
    QVariantList header;
    for (int c = 0; c < record.count(); ++c) header << record.fieldName(c);
    writer.setRow(0, header);
    int row = 1;
    while (q.next()) {
        for (int c = 0; c < record.count(); ++c) writer.setCell(row, c, q.value(c));
        ++row;
    }
    q.finish();
}

}  // namespace

BranchInfo LoadBranch() {
    BranchInfo info;
    QSqlQuery& q =
        OpenSelect(QStringLiteral("select fd_sn,fd_name,fd_dcrq from jxc_fd order by id"));
    if (q.next()) {
        info.exists = true;
        info.code = q.value(0).toString();
        info.name = q.value(1).toString();
        info.lastExport = q.value(2).toString();
    }
    q.finish();
    return info;
}

QString SaveBranch(const QString& code, const QString& name) {
    if (!IsAdministrator()) return kAdministratorOnly;
    const QString sn = SanitizeSqlText(code.trimmed());
    const QString fdName = SanitizeSqlText(name.trimmed());
    if (code.trimmed().isEmpty()) return QStringLiteral("分店编号不能为空，请重新输入！");
    if (name.trimmed().isEmpty()) return QStringLiteral("分店名称不能为空，请重新输入！");
    Transaction tx;
    // Any existing row is updated, also one whose code is empty: a second row would give
    // the branch two identities in the export.
    if (ExecSql(QStringLiteral("update jxc_fd set fd_sn=?,fd_name=?"), {sn, fdName}) == 0)
        ExecSql(QStringLiteral("insert into jxc_fd (fd_sn,fd_name,fd_dcrq) values (?,?,'')"),
                {sn, fdName});
    tx.commit();
    return {};
}

QString BranchWorkbookName(const QDateTime& now) {
    return QStringLiteral("系统数据库") + now.toString(QStringLiteral("yy_MM_dd_hh_mm_ss")) +
           QStringLiteral(".xls");
}

BranchExportResult ExportBranchData(const BranchExportRequest& request,
                                    const std::function<void(int)>& progress) {
    using R = BranchExportResult;
    if (!IsAdministrator()) return {R::Refused, kAdministratorOnly, {}};
    const QString folder = request.folder.trimmed();
    if (folder.isEmpty()) return {R::Refused, QStringLiteral("导出路径不能为空，请重新输入！"), {}};
    if (!LoadBranch().exists) return {R::Refused, QStringLiteral("分店信息不存在，不能导出！"), {}};
    const Params period = {DayText(request.from), DayText(request.to)};

    // Every sheet must fit an .xls sheet: the receiving shop reads the five sheets by
    // name, so rows cannot run on into further sheets.
    for (const ExportSheet& s : ExportSheets()) {
        const int rows =
            GetFirstValue(QStringLiteral("select count(*) from (") + s.sql + QStringLiteral(")"),
                          s.period ? period : Params{})
                .toInt();
        if (rows > kBranchSheetRowLimit)
            return {R::Refused,
                    QStringLiteral("工作表“%1”有%2行数据，超过了Excel工作表最多%3行的限度，"
                                   "不能导出！请缩短导出时间段。")
                        .arg(s.name)
                        .arg(rows)
                        .arg(kBranchSheetRowLimit),
                    {}};
    }

    XlsWriter writer;
    for (const ExportSheet& s : ExportSheets()) {
        writer.addSheet(s.name);
        WriteSheet(writer, s.sql, s.period ? period : Params{});
        if (progress && s.progress < 100) progress(s.progress);
    }
    QString error;
    const QByteArray bytes = writer.toBytes(&error);
    if (bytes.isEmpty()) return {R::Failed, QStringLiteral("导出失败：") + error, {}};

    // Written under a temporary name beside the target, flushed and renamed when complete,
    // so a failed export or a power cut leaves no half-written workbook under the real name.
    const QString path = QDir(folder).filePath(BranchWorkbookName(request.now));
    if (const QString e = DurablyWriteFile(path, bytes); !e.isEmpty())
        return {R::Failed, QStringLiteral("导出失败：") + e, {}};

    ExecSql(QStringLiteral("update jxc_fd set fd_dcrq=?"), {DayText(request.now.date())});
    if (progress) progress(100);
    return {R::Done, {}, path};
}

}  // namespace jxc
