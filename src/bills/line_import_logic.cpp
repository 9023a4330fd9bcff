#include "line_import_logic.h"

#include <QDir>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

#include "bill_lines_logic.h"
#include "bill_logic.h"
#include "datamodule.h"
#include "excelconn.h"
#include "globals.h"
#include "import_logic.h"
#include "posting.h"

namespace jxc {
namespace {

// A price or quantity cell: false when it is not a finite number.
bool ParseCellNumber(const QString& text, double* value) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    *value = RoundMoney(v);
    return true;
}

QString Cell(const QStringList& row, int column) {
    return row.value(column).trimmed();
}

// The whole sheet; the workbook connection never outlives the read. A sheet that
// exists but holds no cell at all reads as a table without rows.
ExcelTable ReadSheet(const QString& path) {
    PrepareExcelConnection(path);
    struct Closer {
        ~Closer() { CloseExcelConnection(); }
    } closer;
    const QString sheet = WorkbookSheetName(path);
    try {
        return OpenExcelQuery(QStringLiteral("select * from [") + sheet + QStringLiteral("$]"));
    } catch (const DbError&) {
        for (const QString& name : ExcelSheetNames())
            if (name.compare(sheet, Qt::CaseInsensitive) == 0) return {};
        throw;
    }
}

}  // namespace

void SetLineImportTarget(LineImportConfig* config, const BillKindSpec& kind) {
    config->insertLinesSql =
        ScratchToLinesSql(kind, ScratchCopy::Import) + QStringLiteral(" where id between ? and ?");
    config->noBillText = kind.noBillToImport;
}

QString LineImportTemplatePath(const LineImportConfig& config) {
    return QDir(ImportTemplateDir(ProgramDir())).filePath(config.templateFile);
}

LineRowCheck CheckLineImportRow(const LineImportConfig& config, const QString& sheetName,
                                bool goodsFound, const QString& goodsName, const QString& priceText,
                                const QString& qtyText, const QString& factorText) {
    LineRowCheck c;
    const auto fail = [&c](const QString& note) {
        c.status = kImportRowRefused;
        c.note = note;
    };
    // A name is compared only with a goods item that exists: a row whose code no
    // goods item has is refused as such, whatever its name cell holds.
    if (goodsFound && goodsName != sheetName) {
        c.status = kImportRowNameDiffers;
        c.note = kImportNoteNameDiffers;
    }
    if (!goodsFound) fail(kImportNoteNoGoods);

    // A line without a price would post an empty amount: it is refused like a line
    // without a quantity.
    const auto checkPrice = [&] {
        if (priceText.isEmpty())
            fail(kImportNotePriceEmpty);
        else if (!(c.hasPrice = ParseCellNumber(priceText, &c.price)))
            fail(kImportNotePriceNotNumber);
        else if (config.priceMustBePositive && c.price <= 0)
            fail(kImportNotePriceNotPositive);
    };
    const auto checkQty = [&] {
        if (qtyText.isEmpty())
            fail(kImportNoteQtyEmpty);
        else if (!(c.hasQty = ParseCellNumber(qtyText, &c.qty)))
            fail(kImportNoteQtyNotNumber);
        else if (c.qty <= 0)
            fail(kImportNoteQtyNotPositive);
    };
    if (config.quantityCheckedFirst) {
        checkQty();
        checkPrice();
    } else {
        checkPrice();
        checkQty();
    }

    if (config.colFactor >= 0) {
        if (factorText.isEmpty())
            fail(kImportNoteFactorEmpty);
        else if (!(c.hasFactor = ParseCellNumber(factorText, &c.factor)))
            fail(kImportNoteFactorNotNumber);
        else if (c.factor <= 0)
            fail(kImportNoteFactorNotPositive);
    }
    return c;
}

LineImportRead ReadLineImport(const LineImportConfig& config, const QString& path) {
    LineImportRead read;
    ExcelTable sheet;
    try {
        sheet = ReadSheet(path);
    } catch (const DbError& e) {
        ClearTempGoodsList();
        read.error = e.message();
        return read;
    }

    const bool withFactor = config.colFactor >= 0;
    const QString insertSql =
        QStringList{QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_note,"
                                   "a_name,"),
                    config.statusColumn,
                    withFactor ? QStringLiteral(",ts_dzl) values (?,?,?,?,?,?,?,?)")
                               : QStringLiteral(") values (?,?,?,?,?,?,?)")}
            .join(QString());

    Transaction tx;
    ClearTempGoodsList();
    for (const QStringList& row : std::as_const(sheet.rows)) {
        const QString code = Cell(row, config.colCode);
        const QString name = Cell(row, config.colName);
        const QString priceText = Cell(row, config.colPrice);
        const QString qtyText = Cell(row, config.colQty);
        const QString factorText = withFactor ? Cell(row, config.colFactor) : QString();

        // The discount item is no goods: it cannot be bought or sold by a line.
        bool found = false;
        QString goodsName;
        if (code != kDiscountGoodsSn) {
            QSqlQuery& q = OpenSelect(
                QStringLiteral("select g_name from jxc_goods where g_sn=? order by id limit 1"),
                {code});
            if (q.next()) {
                found = true;
                goodsName = ValueText(q.value(0));
            }
            q.finish();
        }

        const LineRowCheck c =
            CheckLineImportRow(config, name, found, goodsName, priceText, qtyText, factorText);
        if (!config.importable(c.status)) ++read.counters.failed;
        ++read.counters.total;
        const QVariant price = c.hasPrice ? QVariant(c.price) : QVariant();
        const QVariant qty = c.hasQty ? QVariant(c.qty) : QVariant();
        // The amount is what the line is worth after its discount factor.
        const double factor = withFactor ? c.factor : 1.0;
        const bool priced = c.hasPrice && c.hasQty && (!withFactor || c.hasFactor);
        const QVariant amount =
            priced ? QVariant(RoundMoney(c.price * factor * c.qty)) : QVariant();
        // The status column may be a text column: the status is kept as its digit.
        const QVariant status = config.statusColumn == QLatin1String("ts_dzl")
                                    ? QVariant(c.status)
                                    : QVariant(QString::number(c.status));
        Params params{code, price, qty, amount, c.note, curAdminName, status};
        if (withFactor) params.append(c.hasFactor ? QVariant(c.factor) : QVariant());
        ExecSql(insertSql, params);
        const qint64 id = GetFirstValue(QStringLiteral("select last_insert_rowid()")).toLongLong();
        if (read.counters.total == 1) read.firstId = id;
        read.lastId = id;
    }
    tx.commit();
    read.ok = true;
    return read;
}

QString LineImportSymbol(int status) {
    switch (status) {
        case kImportRowCorrect:
            return QStringLiteral("√");
        case kImportRowNameDiffers:
            return QStringLiteral("△");
        default:
            return QStringLiteral("×");
    }
}

QString LineImportGridSql(const LineImportConfig& config) {
    const QString status =
        QStringList{QStringLiteral("cast(a."), config.statusColumn, QStringLiteral(" as integer)")}
            .join(QString());
    return QStringList{
        QStringLiteral("select row_number() over (order by a.id) as rowno,case "), status,
        QStringLiteral(" when 0 then '√' when 1 then '△' else '×' end as zt,"), status,
        QStringLiteral(
            " as st,a.id,a.g_sn,b.g_name,b.dw_name,b.gg_name,b.color_name,a.ts_dj,a.ts_sl,"
            "a.ts_zje,a.ts_dzl,a.ts_note "
            "from jxc_tempspxf a left join jxc_goods b on b.id="
            "(select min(c.id) from jxc_goods c where c.g_sn=a.g_sn) "
            "where a.id between ? and ? order by a.id")}
        .join(QString());
}

int ImportLines(const LineImportConfig& config, const QString& billNo, const LineImportRead& read) {
    if (billNo.isEmpty()) throw DbError(config.noBillText);
    const QString filter =
        config.importsNameDiffers ? QStringLiteral(" in (0,1)") : QStringLiteral("=0");
    const QString sql = QStringList{config.insertLinesSql,
                                    QStringLiteral(" and cast("),
                                    config.statusColumn,
                                    QStringLiteral(" as integer)"),
                                    filter,
                                    QStringLiteral(" order by id")}
                            .join(QString());
    Transaction tx;
    const int written = ExecSql(sql, {billNo, curAdminName, read.firstId, read.lastId});
    ClearTempGoodsList();
    tx.commit();
    return written;
}

QString LineImportSummaryText(int total, int imported, int failed) {
    return QStringLiteral("导入完毕\r\n\r\n共") + QString::number(total) +
           QStringLiteral("条记录") + QStringLiteral("\r\n\r\n") + QStringLiteral("成功导入") +
           QString::number(imported) + QStringLiteral("条") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("失败") + QString::number(failed) + QStringLiteral("条");
}

}  // namespace jxc
