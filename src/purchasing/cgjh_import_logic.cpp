#include "cgjh_import_logic.h"

#include <QDir>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

#include "cgjh_logic.h"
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

QString PurchaseImportTemplatePath() {
    return QDir(ImportTemplateDir(ProgramDir())).filePath(kPurchaseImportTemplate);
}

PurchaseRowCheck CheckPurchaseImportRow(const QString& sheetName, bool goodsFound,
                                        const QString& goodsName, const QString& priceText,
                                        const QString& qtyText) {
    PurchaseRowCheck c;
    const auto fail = [&c](const QString& note) {
        c.status = kImportRowRefused;
        c.note = note;
    };
    if (goodsFound && goodsName != sheetName) {
        c.status = kImportRowNameDiffers;
        c.note = kImportNoteNameDiffers;
    }
    if (!goodsFound) fail(kImportNoteNoGoods);

    // A line without a price would post an empty amount: it is refused like a line
    // without a quantity.
    if (priceText.isEmpty())
        fail(kImportNotePriceEmpty);
    else if (!(c.hasPrice = ParseCellNumber(priceText, &c.price)))
        fail(kImportNotePriceNotNumber);

    if (qtyText.isEmpty())
        fail(kImportNoteQtyEmpty);
    else if (!(c.hasQty = ParseCellNumber(qtyText, &c.qty)))
        fail(kImportNoteQtyNotNumber);
    else if (c.qty <= 0)
        fail(kImportNoteQtyNotPositive);
    return c;
}

PurchaseImportRead ReadPurchaseImport(const QString& path) {
    PurchaseImportRead read;
    ExcelTable sheet;
    try {
        sheet = ReadSheet(path);
    } catch (const DbError& e) {
        ClearTempGoodsList();
        read.error = e.message();
        return read;
    }

    Transaction tx;
    ClearTempGoodsList();
    for (const QStringList& row : std::as_const(sheet.rows)) {
        const QString code = Cell(row, kImportColCode);
        const QString name = Cell(row, kImportColName);
        const QString priceText = Cell(row, kImportColPrice);
        const QString qtyText = Cell(row, kImportColQty);

        // The discount item is no goods: it cannot be bought.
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

        const PurchaseRowCheck c =
            CheckPurchaseImportRow(name, found, goodsName, priceText, qtyText);
        if (c.status == kImportRowRefused) ++read.counters.failed;
        ++read.counters.total;
        const QVariant price = c.hasPrice ? QVariant(c.price) : QVariant();
        const QVariant qty = c.hasQty ? QVariant(c.qty) : QVariant();
        const QVariant amount =
            c.hasPrice && c.hasQty ? QVariant(RoundMoney(c.price * c.qty)) : QVariant();
        ExecSql(QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_dzl,ts_note,"
                               "a_name) values (?,?,?,?,?,?,?)"),
                {code, price, qty, amount, c.status, c.note, curAdminName});
        const qint64 id = GetFirstValue(QStringLiteral("select last_insert_rowid()")).toLongLong();
        if (read.counters.total == 1) read.firstId = id;
        read.lastId = id;
    }
    tx.commit();
    read.ok = true;
    return read;
}

QString PurchaseImportSymbol(int status) {
    switch (status) {
        case kImportRowCorrect:
            return QStringLiteral("√");
        case kImportRowNameDiffers:
            return QStringLiteral("△");
        default:
            return QStringLiteral("×");
    }
}

QString PurchaseImportGridSql() {
    return QStringLiteral(
        "select row_number() over (order by a.id) as rowno,"
        "case a.ts_dzl when 0 then '√' when 1 then '△' else '×' end as zt,"
        "a.id,a.g_sn,b.g_name,b.dw_name,b.gg_name,a.ts_dj,a.ts_sl,a.ts_zje,a.ts_dzl,a.ts_note "
        "from jxc_tempspxf a left join jxc_goods b on b.id="
        "(select min(c.id) from jxc_goods c where c.g_sn=a.g_sn) "
        "where a.id between ? and ? order by a.id");
}

int ImportPurchaseLines(const QString& billNo, const PurchaseImportRead& read) {
    if (billNo.isEmpty()) throw DbError(QStringLiteral("没有可导入的采购单据"));
    Transaction tx;
    const int written =
        ExecSql(QStringLiteral("insert into jxc_jhsp (j_sn,jh_dj,jh_sl,jh_zje,g_sn,a_name) "
                               "select ?,ts_dj,ts_sl,ts_zje,g_sn,? from jxc_tempspxf "
                               "where id between ? and ? and ts_dzl in (0,1) order by id"),
                {billNo, curAdminName, read.firstId, read.lastId});
    ClearTempGoodsList();
    tx.commit();
    return written;
}

QString PurchaseImportSummaryText(int total, int imported, int failed) {
    return QStringLiteral("导入完毕\r\n\r\n共") + QString::number(total) +
           QStringLiteral("条记录") + QStringLiteral("\r\n\r\n") + QStringLiteral("成功导入") +
           QString::number(imported) + QStringLiteral("条") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("失败") + QString::number(failed) + QStringLiteral("条");
}

}  // namespace jxc
