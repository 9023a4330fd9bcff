#include "line_import_logic.h"

#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

#include "bill_lines_logic.h"
#include "bill_logic.h"
#include "datamodule.h"
#include "excelconn.h"
#include "globals.h"
#include "import_logic.h"
#include "numbers_logic.h"
#include "posting.h"

namespace jxc {
namespace {

// A price, quantity or factor cell as the rule for numbers reads a plain cell: the
// import's own text when it is no number, the field's range text beyond its bound.
NumberField cellField(const char* name, NumberKind kind, const QString& notNumber) {
    NumberField f;
    f.name = QString::fromUtf8(name);
    f.kind = kind;
    f.style = NumberStyle::Plain;
    f.notNumberText = notNumber;
    return f;
}

const NumberField& priceCell() {
    static const NumberField f = cellField("单价", NumberKind::Amount, kImportNotePriceNotNumber);
    return f;
}

const NumberField& qtyCell() {
    static const NumberField f = cellField("数量", NumberKind::Quantity, kImportNoteQtyNotNumber);
    return f;
}

const NumberField& factorCell() {
    static const NumberField f =
        cellField("打折率", NumberKind::Amount, kImportNoteFactorNotNumber);
    return f;
}

QString Cell(const QStringList& row, int column) {
    return row.value(column).trimmed();
}

// Check rows written by one insert statement (8 values each: well below SQLite's limit
// of bound values).
constexpr int kRowsPerInsert = 200;

// The goods item of every code the sheet names, read in one statement: the first goods
// row (by id) of each code. The discount item is no goods: it cannot be bought or sold
// by a line, so its code is left out.
QHash<QString, LineImportGoods> SheetGoods(const ExcelTable& sheet, int colCode) {
    QSet<QString> seen;
    QJsonArray codes;
    for (const QStringList& row : sheet.rows) {
        const QString code = Cell(row, colCode);
        if (code == kDiscountGoodsSn || seen.contains(code)) continue;
        seen.insert(code);
        codes.append(code);
    }
    QHash<QString, LineImportGoods> goods;
    if (codes.isEmpty()) return goods;
    QSqlQuery& q =
        OpenSelect(QStringLiteral("select g_sn,g_name,dw_name,gg_name from jxc_goods where g_sn in "
                                  "(select value from json_each(?)) order by id"),
                   {QString::fromUtf8(QJsonDocument(codes).toJson(QJsonDocument::Compact))});
    while (q.next()) {
        const QString code = ValueText(q.value(0));
        if (!goods.contains(code))
            goods.insert(
                code, {true, ValueText(q.value(1)), ValueText(q.value(2)), ValueText(q.value(3))});
    }
    q.finish();
    return goods;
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
    LineImportCells cells;
    cells.name = sheetName;
    cells.price = priceText;
    cells.qty = qtyText;
    cells.factor = factorText;
    LineImportGoods goods;
    goods.found = goodsFound;
    goods.name = goodsName;
    return CheckLineImportRow(config, cells, goods);
}

LineRowCheck CheckLineImportRow(const LineImportConfig& config, const LineImportCells& cells,
                                const LineImportGoods& goods) {
    const bool goodsFound = goods.found;
    const QString& priceText = cells.price;
    const QString& qtyText = cells.qty;
    const QString& factorText = cells.factor;
    LineRowCheck c;
    const auto fail = [&c](const QString& note) {
        c.status = kImportRowRefused;
        c.note = note;
    };
    const auto differs = [&c](const QString& note) {
        c.status = kImportRowNameDiffers;
        c.note = note;
    };
    // Unit and model are compared only with a goods item that exists; one the master
    // leaves empty counts as differing.
    if (goodsFound && config.colUnit >= 0 && (goods.unit.isEmpty() || cells.unit != goods.unit))
        differs(kImportNoteUnitDiffers);
    if (goodsFound && config.colModel >= 0 && (goods.model.isEmpty() || cells.model != goods.model))
        differs(kImportNoteModelDiffers);
    // A name is compared only with a goods item that exists: a row whose code no
    // goods item has is refused as such, whatever its name cell holds.
    if (goodsFound && goods.name != cells.name) differs(kImportNoteNameDiffers);
    if (!goodsFound) fail(kImportNoteNoGoods);

    // A line without a price would post an empty amount: it is refused like a line
    // without a quantity. A cell that is no number, or beyond its bound, is refused with
    // the field's text and kept empty.
    const auto checkCell = [&](const QString& text, const QString& emptyNote,
                               const NumberField& field, bool mustBePositive,
                               const QString& notPositiveNote, bool* has, double* value) {
        if (text.isEmpty()) {
            fail(emptyNote);
            return;
        }
        const QString refusal = ParseNumber(text, field, value);
        *has = refusal.isEmpty();
        if (!*has)
            fail(refusal);
        else if (mustBePositive && *value <= 0)
            fail(notPositiveNote);
    };
    const auto checkPrice = [&] {
        if (config.colPrice < 0) return;
        checkCell(priceText, kImportNotePriceEmpty, priceCell(), config.priceMustBePositive,
                  kImportNotePriceNotPositive, &c.hasPrice, &c.price);
    };
    const auto checkQty = [&] {
        checkCell(qtyText, kImportNoteQtyEmpty, qtyCell(), true, kImportNoteQtyNotPositive,
                  &c.hasQty, &c.qty);
        // A whole-number quantity: a fraction fails its row and keeps no quantity.
        if (c.hasQty && config.wholeQuantity && c.qty != std::floor(c.qty)) {
            c.hasQty = false;
            fail(kImportNoteQtyNotWhole);
        }
    };
    if (config.quantityCheckedFirst) {
        checkQty();
        checkPrice();
    } else {
        checkPrice();
        checkQty();
    }
    if (config.colFactor >= 0)
        checkCell(factorText, kImportNoteFactorEmpty, factorCell(), true,
                  kImportNoteFactorNotPositive, &c.hasFactor, &c.factor);

    // The line's amount within the amount bound, or the row keeps no amount and fails,
    // unless a cell has refused it already (that cell's message says more).
    const bool withFactor = config.colFactor >= 0;
    if (c.hasPrice && c.hasQty && (!withFactor || c.hasFactor)) {
        const double factor = withFactor ? c.factor : 1.0;
        const QString refusal = CheckLineAmount(c.price, factor, c.qty);
        c.hasAmount = refusal.isEmpty();
        if (c.hasAmount)
            c.amount = RoundMoney(c.price * factor * c.qty);
        else if (c.status != kImportRowRefused)
            fail(refusal);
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
    const int width = withFactor ? 8 : 7;
    const QString head =
        QStringList{QStringLiteral("insert into jxc_tempspxf (g_sn,ts_dj,ts_sl,ts_zje,ts_note,"
                                   "a_name,"),
                    config.statusColumn,
                    withFactor ? QStringLiteral(",ts_dzl) values ") : QStringLiteral(") values ")}
            .join(QString());
    const QString tuple =
        withFactor ? QStringLiteral("(?,?,?,?,?,?,?,?)") : QStringLiteral("(?,?,?,?,?,?,?)");

    Transaction tx;
    ClearTempGoodsList();
    const QHash<QString, LineImportGoods> goodsByCode = SheetGoods(sheet, config.colCode);
    // The check rows go in kRowsPerInsert at a time: a statement per row would make the
    // statements, not the rows, the cost of a long sheet. Rows keep sheet order.
    Params batch;
    int batched = 0;
    const auto flush = [&] {
        if (batched == 0) return;
        QStringList tuples;
        for (int i = 0; i < batched; ++i) tuples << tuple;
        ExecSql(head + tuples.join(QLatin1Char(',')), batch);
        batch.clear();
        batched = 0;
    };
    batch.reserve(kRowsPerInsert * width);
    for (const QStringList& row : std::as_const(sheet.rows)) {
        const QString code = Cell(row, config.colCode);
        LineImportCells cells;
        cells.name = Cell(row, config.colName);
        cells.unit = config.colUnit >= 0 ? Cell(row, config.colUnit) : QString();
        cells.model = config.colModel >= 0 ? Cell(row, config.colModel) : QString();
        cells.price = config.colPrice >= 0 ? Cell(row, config.colPrice) : QString();
        cells.qty = Cell(row, config.colQty);
        cells.factor = withFactor ? Cell(row, config.colFactor) : QString();

        ++read.counters.total;
        if (config.skipsRowsWithoutCodeOrName && (code.isEmpty() || cells.name.isEmpty())) {
            ++read.counters.skipped;
            continue;
        }
        const LineRowCheck c = CheckLineImportRow(config, cells, goodsByCode.value(code));
        if (!config.importable(c.status)) ++read.counters.failed;
        const QVariant price = c.hasPrice ? QVariant(c.price) : QVariant();
        const QVariant qty = c.hasQty ? QVariant(c.qty) : QVariant();
        // The amount is what the line is worth after its discount factor.
        const QVariant amount = c.hasAmount ? QVariant(c.amount) : QVariant();
        // The status column may be a text column: the status is kept as its digit.
        const QVariant status = config.statusColumn == QLatin1String("ts_dzl")
                                    ? QVariant(c.status)
                                    : QVariant(QString::number(c.status));
        batch << code << price << qty << amount << c.note << curAdminName << status;
        if (withFactor) batch << (c.hasFactor ? QVariant(c.factor) : QVariant());
        if (++batched == kRowsPerInsert) flush();
    }
    flush();
    // The scratch list was emptied in this transaction: every row it holds is this read's.
    if (read.counters.total > read.counters.skipped) {
        QSqlQuery& q = OpenSelect(QStringLiteral("select min(id),max(id) from jxc_tempspxf"));
        if (q.next()) {
            read.firstId = q.value(0).toLongLong();
            read.lastId = q.value(1).toLongLong();
        }
        q.finish();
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
    // The summary reports the read's counters: lines that do not match them (check rows
    // lost from the scratch list since the read) are not written.
    if (written != read.counters.imported())
        throw DbError(QStringLiteral("导入数据已经改变，请重新打开文件。"));
    ClearTempGoodsList();
    tx.commit();
    // A long sheet may have brought many lines at once: bring the planner's statistics up
    // to date, as the master-data import does.
    RefreshStatistics();
    return written;
}

QString LineImportSummaryText(const LineImportCounters& c) {
    QString text = QStringLiteral("导入完毕\r\n\r\n共") + QString::number(c.total) +
                   QStringLiteral("条记录") + QStringLiteral("\r\n\r\n") +
                   QStringLiteral("成功导入") + QString::number(c.imported()) +
                   QStringLiteral("条") + QStringLiteral("\r\n\r\n") + QStringLiteral("失败") +
                   QString::number(c.failed) + QStringLiteral("条");
    // Skipped rows are named: without them the three figures would not explain every row.
    if (c.skipped > 0)
        text += QStringLiteral("\r\n\r\n跳过") + QString::number(c.skipped) +
                QStringLiteral("条（缺少商品编号或名称）");
    return text;
}

}  // namespace jxc
