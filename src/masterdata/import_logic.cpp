/*
 * Imports goods, suppliers, customers and members from an Excel workbook into the database in
 * three stages that share two work tables. ReadImportColumns stores the sheet's column heads with
 * their proposed fields in jxc_importchk, where the user's corrections are written too.
 * BuildImportPreview reads the sheet through that mapping and lists its rows in jxc_importdata,
 * returning which listed row belongs to which sheet row. RunImport takes that list, the ticks in
 * jxc_importdata and a fresh reading of the sheet, and passes each ticked row to the row importer
 * of its kind. The row importers check first and write last, and report through a text that ends
 * up beside the row in the preview table.
 */
#include "import_logic.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQueryModel>
#include <algorithm>
#include <cmath>

#include "datamodule.h"
#include "dwggcolor_logic.h"
#include "excelconn.h"
#include "goods_barcode_logic.h"
#include "lookups.h"
#include "numbering.h"
#include "numbers_logic.h"
#include "partner_logic.h"
#include "partner_type_logic.h"
#include "shortcode.h"
#include "spxxgl_logic.h"

namespace jxc {

namespace {

// With columnsOnly the condition 1>2 is never true, so the query yields the column heads and no
// rows. The driver addresses a worksheet by its name plus a dollar sign, so a sheet named Goods is
// read as [Goods$].
QString SheetStatement(const QString& sheet, bool columnsOnly) {
    QString sql = QStringLiteral("select * from [") + sheet + QStringLiteral("$]");
    if (columnsOnly) sql += QStringLiteral(" where 1>2");
    return sql;
}

// Reads the whole sheet and closes the workbook connection again, also on errors.
ExcelTable ReadSheet(const QString& path, bool columnsOnly) {
    PrepareExcelConnection(path);
    // The destructor runs after the return value has been built, so the table is complete before
    // the connection closes, and it runs too when the query throws.
    struct Closer {
        ~Closer() { CloseExcelConnection(); }
    } closer;
    return OpenExcelQuery(SheetStatement(WorkbookSheetName(path), columnsOnly));
}

// For messages only: these are typographic quotation marks and not SQL quoting.
QString Quoted(const QString& text) {
    return QStringLiteral("“") + text + QStringLiteral("”");
}

// The cell of a mapped field in a sheet row; empty when the field is not mapped.
class RowCells {
public:
    RowCells(const ExcelTable& table, const QHash<QString, QString>& mapping, int row)
        : table_(table), mapping_(mapping), row_(row) {}
    bool mapped(const QString& field) const { return mapping_.contains(field); }
    // An unmapped field and a blank cell both come back empty here. Code that must tell them
    // apart, as the member insert does, has to ask mapped() first.
    QString raw(const QString& field) const {
        return mapped(field) ? table_.value(row_, mapping_.value(field)) : QString();
    }
    QString trimmed(const QString& field) const { return raw(field).trimmed(); }

private:
    // Table and mapping are held by reference, so both must outlive this object. The callers keep
    // them as locals outside their row loop and make a new RowCells for each row.
    const ExcelTable& table_;
    const QHash<QString, QString>& mapping_;
    int row_;
};

// Maps the field id to the Excel column head. It reads the database on each call, so callers fetch
// it once before their row loop.
QHash<QString, QString> MappingHash() {
    QHash<QString, QString> h;
    for (const auto& [field, column] : ReadImportMapping()) h.insert(field, column);
    return h;
}

// Looks the caption up with a query each time, which is acceptable because it is asked for only
// when a failure text is being built. An unknown id is returned as it is, so the message still
// names something.
QString FieldCaption(ImportKind kind, const QString& fieldId) {
    for (const ImportField& f : ImportFields(kind))
        if (f.fieldId == fieldId) return f.fieldName;
    return fieldId;
}

// A failure text for the first mapped text cell holding a quote, else empty.
QString QuoteFailure(ImportKind kind, const RowCells& cells, const QStringList& fields) {
    // The order of the list decides which field is named when several cells hold a quote. Raw text
    // is searched, and unmapped fields pass because they read as empty.
    for (const QString& f : fields)
        if (cells.raw(f).contains(QLatin1Char('\'')))
            return QStringLiteral("导入失败,") + FieldCaption(kind, f) +
                   QStringLiteral("中不能含有单引号!");
    return {};
}

// The longest text the add window of the field lets one type; 0 for a field without one.
int TextLimit(const QString& fieldId) {
    // Built once, on the first call. A field missing from the table makes value() return 0, which
    // LengthFailure takes as no limit, so a new text field needs an entry here to be checked at
    // all.
    static const QHash<QString, int> limits = [] {
        QHash<QString, int> h{
            {QStringLiteral("g_sn"), kGoodsCodeMaxLength},
            {QStringLiteral("g_name"), kGoodsTextMaxLength},
            {QStringLiteral("g_sptm"), kGoodsTextMaxLength},
            {QStringLiteral("g_sccs"), kGoodsTextMaxLength},
            {QStringLiteral("g_bz"), kGoodsTextMaxLength},
            {QStringLiteral("dw_name"), AttrInfo(GoodsAttr::Unit).maxLength},
            {QStringLiteral("gg_name"), AttrInfo(GoodsAttr::Spec).maxLength},
            {QStringLiteral("color_name"), AttrInfo(GoodsAttr::Colour).maxLength},
            {QStringLiteral("gt_name"), PartnerClassKind::GhsType().nameLimit},
            {QStringLiteral("kt_name"), PartnerClassKind::KhType().nameLimit},
            {QStringLiteral("z_name"), PartnerClassKind::Zone().nameLimit},
            // Members: as the member dialogs take them; the join date as stored.
            {QStringLiteral("hy_name"), 16},
            {QStringLiteral("hy_tele"), 32},
            {QStringLiteral("hy_note"), 64},
            {QStringLiteral("hy_jrrq"), 16},
        };
        for (const char* p : {"ghs_", "kh_"}) {
            const QString prefix = QLatin1String(p);
            h.insert(prefix + QStringLiteral("name"), kPartnerNameMaxLength);
            h.insert(prefix + QStringLiteral("lxr"), kPartnerContactMaxLength);
            h.insert(prefix + QStringLiteral("tele"), kPartnerTeleMaxLength);
            h.insert(prefix + QStringLiteral("address"), kPartnerAddressMaxLength);
            h.insert(prefix + QStringLiteral("note"), kPartnerNoteMaxLength);
        }
        return h;
    }();
    return limits.value(fieldId);
}

// A failure text for the first cell longer than its field's add window allows, else
// empty. Cells stored untrimmed count untrimmed.
QString LengthFailure(ImportKind kind, const RowCells& cells, const QStringList& trimmedFields,
                      const QStringList& rawFields) {
    // The address of the list tells which way to measure its cells. A field belongs in rawFields
    // when the insert stores c.raw() of it: a text of exactly the limit plus one trailing blank
    // then fails, while in trimmedFields it would pass.
    for (const QStringList* fields : {&trimmedFields, &rawFields})
        for (const QString& f : *fields) {
            const int limit = TextLimit(f);
            const QString text = fields == &rawFields ? cells.raw(f) : cells.trimmed(f);
            if (limit > 0 && text.size() > limit)
                return QStringLiteral("导入失败,") + FieldCaption(kind, f) +
                       QStringLiteral("不能超过") + QString::number(limit) +
                       QStringLiteral("个字符!");
        }
    return {};
}

// A number cell of the goods sheet under the rule for numbers; an empty cell is 0.
NumberField CellField(const QString& caption, NumberKind kind, const QString& notNumber) {
    const QString fail = QStringLiteral("导入失败,");
    // Name and kind must be set before outOfRangeMessage() is called below, because the message is
    // made from this same field description and then stored back into it with the import prefix.
    NumberField f{.name = caption, .kind = kind, .style = NumberStyle::Plain, .emptyIsZero = true};
    f.notNumberText = fail + notNumber;
    f.outOfRangeText = fail + f.outOfRangeMessage() + QStringLiteral("!");
    return f;
}

// Adds a name to a list table (units, types, regions) when it is not there yet.
void AddNameIfMissing(const QString& table, const QString& snColumn, const QString& nameColumn,
                      const QString& name, const QString& defaultColumn = {}) {
    // Table and column names are joined into the statement, so they must be fixed names from the
    // code, and only the name itself is bound. It is compared and stored exactly as passed,
    // without trimming.
    if (RecordExists(table, nameColumn,
                     QStringLiteral("where ") + nameColumn + QStringLiteral("=?"), {name}))
        return;
    const QString sn = GetNextSerialNo(table, snColumn);
    if (defaultColumn.isEmpty()) {
        ExecSql(QStringLiteral("insert into ") + table + QStringLiteral(" (") + snColumn +
                    QStringLiteral(",") + nameColumn + QStringLiteral(") values (?,?)"),
                {sn, name});
    } else {
        // An entry added by an import gets 0 in the default column, so it never becomes the
        // default of its list.
        ExecSql(QStringLiteral("insert into ") + table + QStringLiteral(" (") + snColumn +
                    QStringLiteral(",") + nameColumn + QStringLiteral(",") + defaultColumn +
                    QStringLiteral(") values (?,?,0)"),
                {sn, name});
    }
}

// The next code of a proposed sequence ("30000001" -> "30000002"), same width.
QString NextCode(const QString& code) {
    // Text that is not a number comes back unchanged. The width is a minimum: 0099 becomes 0100,
    // and 99 becomes 100.
    bool ok = false;
    const qint64 n = code.toLongLong(&ok);
    if (!ok) return code;
    return QStringLiteral("%1").arg(n + 1, code.size(), 10, QLatin1Char('0'));
}

// The text is both the message shown to the user and the success signal: RunImport compares it
// with kImportSucceeded. An importer must therefore return exactly that constant after writing,
// and some other text in every case where it wrote nothing.
struct RowOutcome {
    QString text;
    bool counted = true;  // false: not part of the total (no name in the row)
};

// Each refusal returns before the first write, so a refused row leaves neither a goods record nor
// new units, specifications or colours behind. Checks on the cells alone come first and the
// database lookups after them.
RowOutcome ImportGoodsRow(const RowCells& c, const ImportOptions& o, const QString& supplier) {
    const QString code = c.trimmed(QStringLiteral("g_sn"));
    const QString name = c.trimmed(QStringLiteral("g_name"));
    if (name.isEmpty()) return {QStringLiteral("导入失败,商品名称不能为空!"), false};
    // A row without a needed code is kept out of the total like one without a name. The preview
    // does not list such rows either, so this is met when the sheet, the mapping or the numbering
    // option differs from the preview.
    if (!o.autoCode && code.isEmpty()) return {QStringLiteral("导入失败,商品编号不能为空!"), false};
    // Returning only the text leaves counted at true, so from here on a refused row is part of the
    // total.
    if (c.trimmed(QStringLiteral("dw_name")).isEmpty())
        return {QStringLiteral("导入失败,单位不能为空!")};

    QStringList textFields{QStringLiteral("g_name"),  QStringLiteral("dw_name"),
                           QStringLiteral("gg_name"), QStringLiteral("color_name"),
                           QStringLiteral("g_sptm"),  QStringLiteral("g_sccs"),
                           QStringLiteral("g_bz")};
    // With automatic codes the sheet's own code is not used, so its content must not make the row
    // fail.
    if (!o.autoCode) textFields.prepend(QStringLiteral("g_sn"));
    const QString quote = QuoteFailure(ImportKind::Goods, c, textFields);
    if (!quote.isEmpty()) return {quote};

    // These three are inserted untrimmed below, so their length is taken with the surrounding
    // blanks. They are removed from the trimmed list so that each field is measured one way only.
    const QStringList rawFields{QStringLiteral("dw_name"), QStringLiteral("gg_name"),
                                QStringLiteral("color_name")};
    QStringList trimmedFields = textFields;
    for (const QString& f : rawFields) trimmedFields.removeAll(f);
    const QString tooLong = LengthFailure(ImportKind::Goods, c, trimmedFields, rawFields);
    if (!tooLong.isEmpty()) return {tooLong};

    static const NumberField jjField = CellField(QStringLiteral("预设进价"), NumberKind::Amount,
                                                 QStringLiteral("预设进价必须为数字!"));
    static const NumberField sjField = CellField(QStringLiteral("预设售价"), NumberKind::Amount,
                                                 QStringLiteral("预设售价必须为数字!"));
    static const NumberField zdkcField = CellField(QStringLiteral("最低库存"), NumberKind::Quantity,
                                                   QStringLiteral("最低库存必须为整数!"));
    double jj = 0, sj = 0, zdkc = 0;
    // ParseNumber returns a failure text, or an empty one on success. An unmapped or blank price
    // gives 0, since CellField sets emptyIsZero.
    if (QString r = ParseNumber(c.trimmed(QStringLiteral("g_jj")), jjField, &jj); !r.isEmpty())
        return {r};
    if (QString r = ParseNumber(c.trimmed(QStringLiteral("g_sj")), sjField, &sj); !r.isEmpty())
        return {r};
    // A whole number as written: read without rounding, then held to the rule.
    if (const QString t = c.trimmed(QStringLiteral("g_zdkc")); !t.isEmpty()) {
        // 12.5 differs from its floor 12 and is refused with the whole-number message, while 12
        // equals its floor and goes on to the range check. A blank cell skips the block and leaves
        // zdkc at 0.
        if (!ReadNumber(t, NumberStyle::Plain, &zdkc) || zdkc != std::floor(zdkc))
            return {zdkcField.notNumberMessage()};
        if (QString r = CheckNumber(zdkc, zdkcField); !r.isEmpty()) return {r};
    }

    // Earlier rows of the sheet are already inserted at this point, so a code that occurs twice in
    // the sheet is accepted once and refused the second time.
    if (!o.autoCode && RecordExists(QStringLiteral("jxc_goods"), QStringLiteral("g_sn"),
                                    QStringLiteral("where g_sn=?"), {code}))
        return {QStringLiteral("导入失败,商品编号已经存在!")};
    // Repeated names are refused only when the user asked for unique names. Codes and barcodes
    // have no such choice.
    if (o.uniqueName && RecordExists(QStringLiteral("jxc_goods"), QStringLiteral("g_name"),
                                     QStringLiteral("where g_name=?"), {name}))
        return {QStringLiteral("导入失败,商品名称已经存在!")};
    // A barcode names one goods item: also one imported from an earlier row of the sheet.
    if (const QList<BarcodeOwner> owners = BarcodeOwners(c.trimmed(QStringLiteral("g_sptm")));
        !owners.isEmpty())
        return {QStringLiteral("导入失败,商品条码已经被商品“") + owners.first().name +
                QStringLiteral("”(编号:") + owners.first().sn + QStringLiteral(")使用!")};

    // The automatic code is drawn only now, so a failed row uses none up.
    const QString sn = o.autoCode ? GetNextGoodsSn(o.classKey) : code;
    // The same untrimmed strings go into the goods record and into the lists further down, so that
    // the record and its list entry carry identical text.
    const QString unit = c.raw(QStringLiteral("dw_name"));
    const QString spec = c.raw(QStringLiteral("gg_name"));
    const QString colour = c.raw(QStringLiteral("color_name"));
    // Values are bound by position, so the 23 columns and the 23 values must stay in step. The
    // preset purchase price fills four of them: g_jj, g_scjj, g_cbj and g_pjjj. The stock g_kc
    // starts at 0.
    ExecSql(QStringLiteral(
                "insert into jxc_goods (g_sn,g_name,g_jm,g_jj,g_sj,g_zdkc,g_tjsp,g_sccs,g_bz,g_kc,"
                "g_scjj,g_cbj,g_cgpl,g_xspl,g_jy,g_sptm,g_pjjj,ghs_sn,gc_cid,gc_sn,dw_name,"
                "gg_name,color_name) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {sn,
             name,
             GetPinyinInitials(name),
             jj,
             sj,
             static_cast<qint64>(zdkc),
             0,
             c.trimmed(QStringLiteral("g_sccs")),
             c.trimmed(QStringLiteral("g_bz")),
             0.0,
             jj,
             jj,
             0,
             0,
             0,
             c.trimmed(QStringLiteral("g_sptm")),
             jj,
             supplier,
             o.classKey.toLongLong(),
             o.classSn,
             unit,
             spec,
             colour});

    // The unit needs no test for being empty because a row without one was refused above.
    // Specification and colour are optional, hence the guards below.
    AddNameIfMissing(QStringLiteral("jxc_dw"), QStringLiteral("dw_sn"), QStringLiteral("dw_name"),
                     unit);
    if (!spec.isEmpty())
        AddNameIfMissing(QStringLiteral("jxc_ggxh"), QStringLiteral("gg_sn"),
                         QStringLiteral("gg_name"), spec);
    if (!colour.isEmpty())
        AddNameIfMissing(QStringLiteral("jxc_color"), QStringLiteral("color_sn"),
                         QStringLiteral("color_name"), colour);
    return {kImportSucceeded};
}

// One routine serves suppliers and customers because their columns differ mainly by prefix: p plus
// name gives ghs_name or kh_name. As with goods, nothing is written until all checks have passed.
RowOutcome ImportPartnerRow(ImportKind kind, const RowCells& c) {
    const bool ghs = kind == ImportKind::Ghs;
    const QString p = ghs ? QStringLiteral("ghs_") : QStringLiteral("kh_");
    const QString typeField = ghs ? QStringLiteral("gt_name") : QStringLiteral("kt_name");
    const QString noun = ImportInfo(kind).noun;
    const QString name = c.trimmed(p + QStringLiteral("name"));
    if (name.isEmpty())
        return {QStringLiteral("导入失败,") + noun + QStringLiteral("名称不能为空!"), false};

    const QString quote =
        QuoteFailure(kind, c,
                     {p + QStringLiteral("name"), p + QStringLiteral("lxr"),
                      p + QStringLiteral("tele"), typeField, QStringLiteral("z_name"),
                      p + QStringLiteral("address"), p + QStringLiteral("note")});
    if (!quote.isEmpty()) return {quote};
    // The region is measured with its blanks because it is stored untrimmed, whereas the type is
    // trimmed both here and in the insert.
    const QString tooLong = LengthFailure(
        kind, c,
        {p + QStringLiteral("name"), p + QStringLiteral("lxr"), p + QStringLiteral("tele"),
         typeField, p + QStringLiteral("address"), p + QStringLiteral("note")},
        {QStringLiteral("z_name")});
    if (!tooLong.isEmpty()) return {tooLong};

    const QString table = ImportInfo(kind).table;
    // The name is what identifies a partner in the sheet, which has no code column, so a repeated
    // name is refused regardless of the options.
    if (RecordExists(table, p + QStringLiteral("name"),
                     QStringLiteral("where ") + p + QStringLiteral("name=?"), {name}))
        return {QStringLiteral("导入失败,") + noun + QStringLiteral("已经存在!")};

    const QString sn = GetNextSerialNo(table, p + QStringLiteral("sn"));
    const QString type = c.trimmed(typeField);
    const QString zone = c.raw(QStringLiteral("z_name"));
    // The order must follow the column list of the statement built next: number, name, initials,
    // contact, phone, address, note, type, region, then four zero starting values.
    Params values{sn,
                  name,
                  GetPinyinInitials(name),
                  c.trimmed(p + QStringLiteral("lxr")),
                  c.trimmed(p + QStringLiteral("tele")),
                  c.trimmed(p + QStringLiteral("address")),
                  c.trimmed(p + QStringLiteral("note")),
                  type,
                  zone,
                  0,
                  0,
                  0,
                  0.0};
    QString sql =
        QStringLiteral("insert into ") + table + QStringLiteral(" (") + p + QStringLiteral("sn,") +
        p + QStringLiteral("name,") + p + QStringLiteral("jm,") + p + QStringLiteral("lxr,") + p +
        QStringLiteral("tele,") + p + QStringLiteral("address,") + p + QStringLiteral("note,") +
        typeField + QStringLiteral(",z_name,") + p + QStringLiteral("default,") + p +
        QStringLiteral("forbid,") + p + QStringLiteral("pl,") + p + QStringLiteral("lwje");
    // The supplier table has one column more, ghs_lwje2. Column, placeholder and value are added
    // together here, making 14 instead of 13.
    if (ghs) {
        sql += QStringLiteral(",ghs_lwje2) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        values.append(0.0);
    } else {
        sql += QStringLiteral(") values (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    }
    ExecSql(sql, values);

    // Type and region are optional. A blank one adds nothing to the lists, and a new one is added
    // only after the partner itself has been written.
    if (!type.isEmpty()) {
        if (ghs)
            AddNameIfMissing(QStringLiteral("jxc_ghstype"), QStringLiteral("gt_sn"),
                             QStringLiteral("gt_name"), type, QStringLiteral("gt_default"));
        else
            AddNameIfMissing(QStringLiteral("jxc_khtype"), QStringLiteral("kt_sn"),
                             QStringLiteral("kt_name"), type, QStringLiteral("kt_default"));
    }
    if (!zone.trimmed().isEmpty())
        AddNameIfMissing(QStringLiteral("jxc_zone"), QStringLiteral("z_sn"),
                         QStringLiteral("z_name"), zone, QStringLiteral("z_default"));
    return {kImportSucceeded};
}

// Longest card number (the width of hy_bh).
constexpr int kCardNoLength = 16;

// Accepts 1 to 16 digits and nothing else. Such a number fits a qint64, which the automatic
// numbering relies on when it adds one to the largest card number. The 16 in the pattern and
// kCardNoLength have to change together. Pass trimmed text, because the closing anchor would also
// accept a final line break.
bool cardNoValid(const QString& card) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,16}$"));
    return digits.match(card).hasMatch();
}

// The running card number of the member import: the largest card number plus one.
qint64 nextCardNo() {
    return GetNextSerialNo(QStringLiteral("jxc_hyxx"), QStringLiteral("hy_bh")).toLongLong();
}

// The defaults are what members receive when the chosen class is not found: an empty class name
// and a factor of 1.
struct MemberClass {
    QString name;
    double discount = 1;
};

// The codes and card numbers a member import hands out. Read once, at the first member
// written, and counted on: the import's one transaction is all that writes members
// meanwhile, so each is what GetNextSerialNo would give, without a scan of every member
// per row.
class MemberNumbers {
public:
    // Zero means not read yet. If the first number read is 1005, this call returns 1005 and the
    // next one 1006, with no further query.
    QString nextSn() {
        if (sn_ == 0)
            sn_ = GetNextSerialNo(QStringLiteral("jxc_hyxx"), QStringLiteral("hy_sn")).toLongLong();
        return QString::number(sn_++);
    }
    // Called only with automatic numbering, so an import that takes its card numbers from the
    // sheet never looks for the largest one.
    QString nextCard() {
        if (card_ == 0) card_ = nextCardNo();
        return QString::number(card_++);
    }

private:
    qint64 sn_ = 0;
    qint64 card_ = 0;
};

// Refusals come before the insert, as in the other row importers. The numbers object is shared by
// the whole run and must be moved on only for rows that are really written, otherwise gaps would
// appear.
RowOutcome ImportMemberRow(const RowCells& c, const ImportOptions& o, const MemberClass& cls,
                           MemberNumbers* numbers) {
    const QString name = c.trimmed(QStringLiteral("hy_name"));
    if (name.isEmpty()) return {QStringLiteral("导入失败,会员名称不能为空!"), false};
    QString card;
    // A card number from the sheet must be present and consist of digits. Unlike a missing name, a
    // missing card number still counts in the total.
    if (!o.autoCode) {
        card = c.trimmed(QStringLiteral("hy_bh"));
        if (card.isEmpty()) return {QStringLiteral("导入失败,会员编号不能为空!")};
        if (card.size() > kCardNoLength || !cardNoValid(card))
            return {QStringLiteral("导入失败,会员编号只能是数字!")};
    }
    // The card number is absent here because it has its own check above. The join date is only
    // limited in length and is stored as written, without being read as a date.
    const QString tooLong = LengthFailure(ImportKind::Hy, c,
                                          {QStringLiteral("hy_name"), QStringLiteral("hy_tele"),
                                           QStringLiteral("hy_note"), QStringLiteral("hy_jrrq")},
                                          {});
    if (!tooLong.isEmpty()) return {tooLong};

    // Points: empty is 0, else a whole number of at least 0 within the bounds of numbers.
    double points = 0;
    if (const QString t = c.trimmed(QStringLiteral("hy_jf")); !t.isEmpty()) {
        const NumberField f{.name = QStringLiteral("会员积分"),
                            .kind = NumberKind::Quantity,
                            .style = NumberStyle::Plain};
        // Each way to fail gives the same message, so -1, 2.5 and plain text are answered alike
        // and the text from CheckNumber is dropped. The field needs no emptyIsZero because a blank
        // cell never gets this far.
        if (!ReadNumber(t, NumberStyle::Plain, &points) || points < 0 ||
            points != std::floor(points) || !CheckNumber(points, f).isEmpty())
            return {QStringLiteral("导入失败,会员积分必须为非负整数!")};
    }

    // Automatic numbers skip this lookup, as they start above the largest card number present.
    if (!o.autoCode && RecordExists(QStringLiteral("jxc_hyxx"), QStringLiteral("hy_name"),
                                    QStringLiteral("where hy_bh=?"), {card}))
        return {QStringLiteral("导入失败,会员编号不能重复!")};
    if (o.uniqueName && RecordExists(QStringLiteral("jxc_hyxx"), QStringLiteral("hy_sn"),
                                     QStringLiteral("where hy_name=?"), {name}))
        return {QStringLiteral("导入失败,会员名称已经存在!")};

    // The automatic number is drawn only now, so a failed row uses none up.
    if (o.autoCode) card = numbers->nextCard();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // The constants in the statement are starting values, so only 12 of the 19 columns are bound.
    // For join date, note and phone an unmapped column passes a null value, whereas a mapped one
    // passes its trimmed text even if that is blank.
    ExecSql(QStringLiteral("insert into jxc_hyxx (hy_sn,hy_bh,hy_name,hl_name,hl_zk,hy_qx,hy_dqrq,"
                           "hy_jrrq,hy_note,hy_tele,hy_status,hy_jf,hy_sj,hy_ye,hy_zje,hy_cs,"
                           "hy_zhje,hy_cg,hy_sr) values (?,?,?,?,?,0,'',?,?,?,1,?,0,0,0,0,0,0,?)"),
            {numbers->nextSn(), card, name, cls.name, cls.discount,
             c.mapped(QStringLiteral("hy_jrrq")) ? QVariant(c.trimmed(QStringLiteral("hy_jrrq")))
                                                 : QVariant(),
             c.mapped(QStringLiteral("hy_note")) ? QVariant(c.trimmed(QStringLiteral("hy_note")))
                                                 : QVariant(),
             c.mapped(QStringLiteral("hy_tele")) ? QVariant(c.trimmed(QStringLiteral("hy_tele")))
                                                 : QVariant(),
             points, today});
    return {kImportSucceeded};
}

}  // namespace

// The entries are static, so the returned reference stays valid and may be kept. Suppliers and
// customers have an empty code field because their sheets carry no code.
const ImportKindInfo& ImportInfo(ImportKind kind) {
    static const ImportKindInfo goods{QStringLiteral("jxc_goods"), QStringLiteral("g_name"),
                                      QStringLiteral("g_sn"), QStringLiteral("商品"),
                                      QStringLiteral("商品信息模板.xls")};
    static const ImportKindInfo ghs{QStringLiteral("jxc_ghsxx"),
                                    QStringLiteral("ghs_name"),
                                    {},
                                    QStringLiteral("供货商"),
                                    QStringLiteral("供货商模板.xls")};
    static const ImportKindInfo kh{QStringLiteral("jxc_khxx"),
                                   QStringLiteral("kh_name"),
                                   {},
                                   QStringLiteral("客户"),
                                   QStringLiteral("客户模板.xls")};
    static const ImportKindInfo hy{QStringLiteral("jxc_hyxx"), QStringLiteral("hy_name"),
                                   QStringLiteral("hy_bh"), QStringLiteral("会员"),
                                   QStringLiteral("会员信息模板.xls")};
    switch (kind) {
        case ImportKind::Goods:
            return goods;
        case ImportKind::Ghs:
            return ghs;
        case ImportKind::Hy:
            return hy;
        // Customers leave the switch and are answered by the final return, which gives the
        // function a result on every path.
        case ImportKind::Kh:
            break;
    }
    return kh;
}

QString ImportTemplateDir(const QString& programDir) {
    return QDir(programDir).filePath(QStringLiteral("模板文件"));
}

QString ImportTemplatePath(ImportKind kind) {
    return QDir(ImportTemplateDir(ProgramDir())).filePath(ImportInfo(kind).templateFile);
}

QList<ImportField> ImportFields(ImportKind kind) {
    // The id order fixes the order in which the fields are offered. The query object is only
    // borrowed, so the rows are copied out and finish() releases the cursor before returning.
    QSqlQuery& q = OpenSelect(
        QStringLiteral(
            "select i_fieldid,i_fieldname from jxc_import where i_tablename=? order by id"),
        {ImportInfo(kind).table});
    QList<ImportField> fields;
    while (q.next()) fields.append({ValueText(q.value(0)), ValueText(q.value(1))});
    q.finish();
    return fields;
}

void ClearImportMapping() {
    // ReadImportColumns only adds rows, so the table has to be emptied before another workbook is
    // read, or the columns of both would be mixed.
    ExecSql(QStringLiteral("delete from jxc_importchk"));
}

QList<MappingRow> LoadImportMapping() {
    // Returns each column of the sheet, including the unticked ones. Ordering by id keeps them in
    // the order in which ReadImportColumns stored them.
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select id,i_fieldid,i_excelfield,i_sele from jxc_importchk order by id"));
    QList<MappingRow> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), ValueText(q.value(1)), ValueText(q.value(2)),
                     q.value(3).toInt() != 0});
    q.finish();
    return rows;
}

void SetMappingSelected(int id, bool selected, bool clearField) {
    // Clearing the field is what takes a column out of the import, since ReadImportMapping goes by
    // the field and not by the tick. Ticking a column again does not bring back a cleared field.
    if (!selected && clearField)
        ExecSql(QStringLiteral("update jxc_importchk set i_sele=0,i_fieldid='' where id=?"), {id});
    else
        ExecSql(QStringLiteral("update jxc_importchk set i_sele=? where id=?"),
                {selected ? 1 : 0, id});
}

void SetMappingField(int id, const QString& fieldId) {
    ExecSql(QStringLiteral("update jxc_importchk set i_fieldid=? where id=?"), {fieldId, id});
}

QList<std::pair<QString, QString>> ReadImportMapping() {
    QList<std::pair<QString, QString>> mapping;
    for (const MappingRow& r : LoadImportMapping()) {
        if (r.fieldId.isEmpty()) continue;
        // When two columns are given the same field, the later one wins but keeps the earlier
        // place. With columns A to g_name, B to g_sn and C to g_name the result is g_name from C,
        // then g_sn from B.
        auto it = std::find_if(mapping.begin(), mapping.end(),
                               [&](const auto& m) { return m.first == r.fieldId; });
        if (it != mapping.end())
            it->second = r.excelField;
        else
            mapping.append({r.fieldId, r.excelField});
    }
    return mapping;
}

QString ImportSheetProblem(const QString& path) {
    // Each path returns a text, so this explains a workbook whose columns could not be read and is
    // no test of whether it can be. It tells apart an unreadable file, a sheet of the right name
    // without data, and a missing sheet.
    const QString sheet = WorkbookSheetName(path);
    QStringList names;
    PrepareExcelConnection(path);
    try {
        names = ExcelSheetNames();
    } catch (const DbError&) {
        // Both ways out close the connection by hand, here and after the try block, because
        // ReadSheet with its automatic closing is not used.
        CloseExcelConnection();
        return QStringLiteral("文件“") + QFileInfo(path).fileName() +
               QStringLiteral("”不能作为Excel 97-2003工作簿（*.xls）读取。");
    }
    CloseExcelConnection();
    // The sheet does exist, so its name cannot be the cause. Case is ignored in the comparison.
    for (const QString& name : std::as_const(names))
        if (name.compare(sheet, Qt::CaseInsensitive) == 0)
            return QStringLiteral("工作表") + Quoted(sheet) + QStringLiteral("中没有数据。");
    QStringList quoted;
    for (const QString& name : std::as_const(names)) quoted << Quoted(name);
    return QStringLiteral("要读取的工作表") + Quoted(sheet) +
           QStringLiteral("须与文件同名，文件中的工作表：") +
           (quoted.isEmpty() ? QStringLiteral("无") : quoted.join(QStringLiteral("、"))) +
           QStringLiteral("。");
}

WorkbookColumns ReadImportColumns(ImportKind kind, const QString& path) {
    WorkbookColumns result;
    result.sheet = WorkbookSheetName(path);
    ExcelTable head;
    try {
        // Only the heads are fetched. If that fails, the result goes back with the sheet name set
        // and ok still unset, and the mapping table is untouched.
        head = ReadSheet(path, true);
    } catch (const DbError&) {
        return result;
    }
    Transaction tx;
    for (const QString& caption : head.columns) {
        // A head that matches no known field is stored with an empty field and unticked, so the
        // user still sees the column and can assign it.
        const QString field = GetImportFieldId(caption, ImportInfo(kind).table);
        ExecSql(QStringLiteral("insert into jxc_importchk (i_fieldid,i_excelfield,i_sele,i_image) "
                               "values (?,?,?,0)"),
                {field, caption, field.isEmpty() ? 0 : 1});
    }
    tx.commit();
    result.ok = true;
    result.columnCount = head.columns.size();
    return result;
}

QString PreviewRefusal(ImportKind kind, const PreviewOptions& options) {
    // An empty text means the preview may go ahead. Only members numbered from the sheet can be
    // refused, because their card number has to come from some column.
    if (kind != ImportKind::Hy || options.autoCode) return {};
    for (const auto& [field, column] : ReadImportMapping())
        if (field == QLatin1String("hy_bh")) return {};
    return QStringLiteral("请选择会员编号对应的Excel字段！");
}

ImportPreview BuildImportPreview(ImportKind kind, const QString& path,
                                 const PreviewOptions& options) {
    const ImportKindInfo& info = ImportInfo(kind);
    const QHash<QString, QString> mapping = MappingHash();
    // The sheet is read before the transaction starts, so an unreadable workbook leaves the
    // previous preview in place.
    const ExcelTable sheet = ReadSheet(path, false);
    const bool goods = kind == ImportKind::Goods;
    const bool members = kind == ImportKind::Hy;

    Transaction tx;
    ExecSql(QStringLiteral("delete from jxc_importdata"));
    ImportPreview preview;
    // These numbers are a forecast for display. RunImport draws its own when it writes, so a
    // skipped, unticked or refused row can shift what is finally given out.
    QString autoCode = goods && options.autoCode ? GetNextGoodsSn(options.classKey) : QString();
    qint64 cardNo = members && options.autoCode ? nextCardNo() : 0;
    for (int row = 0; row < sheet.rows.size(); ++row) {
        const RowCells cells(sheet, mapping, row);
        const QString name = cells.trimmed(info.nameField);
        QString label;
        if (members) {
            // The running number advances with every sheet row, listed or not.
            const QString card =
                options.autoCode ? QString::number(cardNo++) : cells.trimmed(info.codeField);
            if (name.isEmpty()) continue;
            label = QStringLiteral("[") + card + QStringLiteral("]") + name;
        } else if (goods) {
            const QString code = options.autoCode ? autoCode : cells.trimmed(info.codeField);
            if (options.autoCode) autoCode = NextCode(autoCode);
            if (code.isEmpty() || name.isEmpty()) continue;
            label = QStringLiteral("[") + code + QStringLiteral("]") + name;
        } else {
            if (name.isEmpty()) continue;
            label = name;
        }
        ExecSql(QStringLiteral("insert into jxc_importdata (id_exceldata,id_sele,id_image) "
                               "values (?,?,?)"),
                {label, options.tickAll ? 1 : 0, int(kImageWaiting)});
        // The new id must be fetched directly after the insert, before anything else inserts on
        // this connection. Paired with the sheet row it lets RunImport find the row again, as the
        // table itself does not store the row index.
        preview.append({GetFirstValue(QStringLiteral("select last_insert_rowid()")).toInt(), row});
    }
    tx.commit();
    return preview;
}

QList<PreviewRow> LoadImportPreview() {
    QSqlQuery& q = OpenSelect(QStringLiteral(
        "select id,id_exceldata,id_sele,id_image,id_status from jxc_importdata order by id"));
    QList<PreviewRow> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), ValueText(q.value(1)), q.value(2).toInt() != 0,
                     q.value(3).toInt(), ValueText(q.value(4))});
    q.finish();
    return rows;
}

void SetPreviewSelected(int id, bool selected) {
    // The tick is kept in the table, and RunImport reads it back from there, so a change on screen
    // has to be written here to take effect.
    ExecSql(QStringLiteral("update jxc_importdata set id_sele=? where id=?"),
            {selected ? 1 : 0, id});
}

void SetAllPreviewSelected(bool selected) {
    ExecSql(QStringLiteral("update jxc_importdata set id_sele=?"), {selected ? 1 : 0});
}

ImportSummary RunImport(ImportKind kind, const QString& path, const ImportPreview& preview,
                        const ImportOptions& options) {
    ImportSummary summary;
    // Serves two purposes: a preview entry whose id is no longer in the table is dropped, and the
    // value says whether the row was ticked. With nothing left the function returns before the
    // workbook is opened.
    QHash<int, bool> ticked;
    for (const PreviewRow& r : LoadImportPreview()) ticked.insert(r.id, r.selected);
    ImportPreview rows;
    for (const PreviewEntry& e : preview)
        if (ticked.contains(e.previewId)) rows.append(e);
    if (rows.isEmpty()) {
        summary.noData = true;
        return summary;
    }

    // Mapping and sheet are read anew, and the row indexes kept in the preview are applied to this
    // fresh reading.
    const QHash<QString, QString> mapping = MappingHash();
    const ExcelTable sheet = ReadSheet(path, false);
    const bool goods = kind == ImportKind::Goods;
    // The default supplier is looked up once and given to each goods item of the run. If several
    // are marked as default, the one with the lowest id is taken.
    const QString supplier =
        goods ? GetFirstValue(QStringLiteral("select ghs_sn from jxc_ghsxx where ghs_default<>0 "
                                             "order by id"))
              : QString();
    MemberClass memberClass;
    MemberNumbers memberNumbers;
    if (kind == ImportKind::Hy) {
        // The class name and factor are copied into each member, so one lookup before the loop is
        // enough. A class without a factor counts as 1.
        QSqlQuery& q = OpenSelect(QStringLiteral("select hl_name,coalesce(hl_zk,1) from jxc_hyfl "
                                                 "where hl_sn=? order by id limit 1"),
                                  {options.classSn});
        if (q.next()) memberClass = {ValueText(q.value(0)), q.value(1).toDouble()};
        q.finish();
    }

    // All rows share one transaction. A refused row only returns a text and the loop goes on,
    // whereas an exception leaves before the commit.
    Transaction tx;
    for (const PreviewEntry& e : rows) {
        // An unticked row counts in the total and as cancelled, and its status in the preview
        // table is left alone.
        if (!ticked.value(e.previewId)) {
            ++summary.total;
            ++summary.cancelled;
            continue;
        }
        RowOutcome outcome;
        if (e.sheetRow >= sheet.rows.size()) {
            // The workbook lost rows since the preview was made.
            outcome = {QStringLiteral("导入失败,") + ImportInfo(kind).noun +
                           QStringLiteral("名称不能为空!"),
                       false};
        } else {
            const RowCells cells(sheet, mapping, e.sheetRow);
            outcome = goods ? ImportGoodsRow(cells, options, supplier)
                      : kind == ImportKind::Hy
                          ? ImportMemberRow(cells, options, memberClass, &memberNumbers)
                          : ImportPartnerRow(kind, cells);
        }
        // Of five rows with one unticked, three imported and one without a name, the total is 4,
        // because the nameless row is not counted although its failure is still shown.
        if (outcome.counted) ++summary.total;
        const bool ok = outcome.text == kImportSucceeded;
        if (ok) ++summary.imported;
        // The outcome is written under the preview id in the same transaction as the imported
        // record, so the shown result and the data are committed together.
        ExecSql(QStringLiteral("update jxc_importdata set id_status=?,id_image=? where id=?"),
                {outcome.text, ok ? int(kImageImported) : int(kImageFailed), e.previewId});
    }
    tx.commit();
    // Many rows may have come in at once: bring the planner's statistics up to date.
    RefreshStatistics();
    return summary;
}

QString ImportSummaryText(const ImportSummary& s) {
    // The total includes the cancelled rows but not those the row importers left uncounted.
    return QStringLiteral("导入完毕\r\n\r\n共") + QString::number(s.total) +
           QStringLiteral("条记录") + QStringLiteral("\r\n\r\n") + QStringLiteral("成功导入") +
           QString::number(s.imported) + QStringLiteral("条") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("失败") + QString::number(s.failed()) + QStringLiteral("条") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("取消导入") + QString::number(s.cancelled) +
           QStringLiteral("条");
}

void ReopenImportTargetQuery(ImportKind kind) {
    // The member list holds a search with bound values: the member window runs it again.
    if (!F_DataModule || kind == ImportKind::Hy) return;
    const QString name = kind == ImportKind::Goods ? QStringLiteral("Q_Goods")
                         : kind == ImportKind::Ghs ? QStringLiteral("Q_Ghsxx")
                         : kind == ImportKind::Hy  ? QStringLiteral("Q_Hyxx")
                                                   : QStringLiteral("Q_Khxx");
    // Runs the last statement again, so the list keeps its current filter and order while taking
    // in the new rows. A query that was never opened has no statement and stays closed.
    const QString sql = F_DataModule->NamedQuery(name)->query().lastQuery();
    if (!sql.isEmpty()) F_DataModule->OpenNamedQuery(name, sql);
}

void OpenMemberClassList() {
    // Needs F_DataModule to exist already. The members' class step shows this list, and RunImport
    // later looks up the chosen class by its hl_sn.
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Hyfl"),
                                 QStringLiteral("select * from jxc_hyfl order by id"));
}

}  // namespace jxc
