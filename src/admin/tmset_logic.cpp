/*
 * Carries the label layout between LabelLayout and its row in jxc_tmdy by way of one table of
 * column names, member pointers and ranges. Loading, checking, saving and building the defaults
 * all loop over that table, so a field entered there takes part in all four. SetField and
 * FieldValue convert between a member and a QVariant according to the member's type. Saving checks
 * the right first, then the ranges, and opens its transaction only when both have passed.
 */
#include "tmset_logic.h"

#include <QSqlRecord>
#include <functional>
#include <type_traits>
#include <variant>

#include "datamodule.h"
#include "schema.h"
#include "tmdy_barcode_logic.h"
#include "tmdy_logic.h"

namespace jxc {

namespace {

// The columns of jxc_tmdy and the layout field each one holds, in table order.
using Field = std::variant<int LabelLayout::*, bool LabelLayout::*, QString LabelLayout::*>;
struct LayoutColumn {
    const char* column;
    Field field;
    // Both bounds are inclusive and are read for int fields only. An entry that gives none, such
    // as tm_padding, accepts 0 to 4000.
    int min = 0;
    int max = kLabelPixelMax;
};

const QList<LayoutColumn>& LayoutColumns() {
    using L = LabelLayout;
    static const QList<LayoutColumn> columns = {
        {"tm_width", &L::width, 1, kLabelPaperMax},
        {"tm_height", &L::height, 1, kLabelPaperMax},
        {"tm_num", &L::num, 1, kLabelPerRowMax},
        {"tm_padding", &L::padding},
        {"tm_titledisp", &L::titleDisp},
        {"tm_title", &L::title},
        {"tm_titleleft", &L::titleLeft},
        {"tm_titletop", &L::titleTop},
        {"tm_titlepadding", &L::titlePadding},
        {"tm_titlealign", &L::titleAlign, 0, 2},
        {"tm_code", &L::code},
        {"tm_codeleft", &L::codeLeft},
        {"tm_codetop", &L::codeTop},
        {"tm_codeheight", &L::codeHeight},
        {"tm_codetype", &L::codeType, 0, int(BarcodeTypeCount) - 1},
        {"tm_codedisp", &L::codeDisp},
        {"tm_footdisp", &L::footDisp},
        {"tm_foot", &L::foot},
        {"tm_footleft", &L::footLeft},
        {"tm_foottop", &L::footTop},
        {"tm_footpadding", &L::footPadding},
        {"tm_footalign", &L::footAlign, 0, 2},
    };
    return columns;
}

// Sets the field of the column from a stored value (NULL gives 0, false, "").
void SetField(LabelLayout& layout, const Field& field, const QVariant& value) {
    // The lambda is compiled once for each member type, so if constexpr has to drop the
    // assignments that do not fit it.
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(layout.*member)>;
            // A bool may be stored as a number or as the text "True". That text gives 0 from
            // toInt, hence the second comparison, which is case-sensitive.
            if constexpr (std::is_same_v<T, int>)
                layout.*member = value.toInt();
            else if constexpr (std::is_same_v<T, bool>)
                layout.*member = value.toInt() != 0 || value.toString() == QLatin1String("True");
            else
                layout.*member = value.toString();
        },
        field);
}

QVariant FieldValue(const LabelLayout& layout, const Field& field) {
    return std::visit(
        [&](auto member) -> QVariant {
            using T = std::remove_cvref_t<decltype(layout.*member)>;
            // A bool goes out as 0 or 1, which SetField reads back through toInt.
            if constexpr (std::is_same_v<T, bool>)
                return int(layout.*member);
            else
                return layout.*member;
        },
        field);
}

}  // namespace

LabelLayout DefaultLabelLayout() {
    // The row the table is created with.
    LabelLayout layout;
    const schema::TableDef& def = TableDefinition(QStringLiteral("jxc_tmdy"));
    if (def.rows.empty()) return layout;
    // Columns are matched by name, so their order in the table definition does not matter. A
    // column absent from that row keeps the initial value of LabelLayout, for instance 1 for num.
    for (const LayoutColumn& c : LayoutColumns())
        for (const auto& [name, value] : def.rows.front())
            if (qstrcmp(name, c.column) == 0) SetField(layout, c.field, value);
    return layout;
}

LabelLayout LoadLabelLayout() {
    QSqlQuery& q = OpenSelect(QStringLiteral("select * from jxc_tmdy order by id"));
    // Of several rows the one with the lowest id counts, the same one SaveLabelLayout updates
    // through min(id).
    if (!q.next()) {
        q.finish();
        return DefaultLabelLayout();
    }
    LabelLayout layout;
    for (const LayoutColumn& c : LayoutColumns())
        SetField(layout, c.field, q.value(QLatin1String(c.column)));
    q.finish();
    return layout;
}

// Stops at the first bad field. For tm_num, 1 and 20 pass while 0 and 21 are refused; a text of 64
// characters passes and one of 65 does not. Bool fields match neither branch, as both of their
// values are valid.
QString CheckLabelLayout(const LabelLayout& layout) {
    for (const LayoutColumn& c : LayoutColumns()) {
        const QVariant v = FieldValue(layout, c.field);
        if (std::holds_alternative<QString LabelLayout::*>(c.field)) {
            if (v.toString().size() > kLabelTextMax)
                return QStringLiteral("条码标题、脚注和条码内容最多%1个字符！").arg(kLabelTextMax);
        } else if (std::holds_alternative<int LabelLayout::*>(c.field)) {
            if (v.toInt() < c.min || v.toInt() > c.max)
                return QStringLiteral("纸张、位置、间距或条码类型的设置超出了允许的范围！");
        }
    }
    return {};
}

QString SaveLabelLayout(const LabelLayout& layout) {
    if (const QString r = LabelRightRefusal(); !r.isEmpty()) return r;
    if (const QString r = CheckLabelLayout(layout); !r.isEmpty()) return r;
    QStringList names, marks;
    Params values;
    // Names, marks and values grow in the same pass, which keeps each value at the position of its
    // column.
    for (const LayoutColumn& c : LayoutColumns()) {
        names << QLatin1String(c.column) + QStringLiteral("=?");
        marks << QStringLiteral("?");
        values << FieldValue(layout, c.field);
    }
    Transaction tx;
    const QString id = GetFirstValue(QStringLiteral("select min(id) from jxc_tmdy"));
    // min(id) over an empty table is NULL, which arrives here as empty text and means that the row
    // must be inserted.
    if (id.isEmpty()) {
        QStringList columns;
        for (const LayoutColumn& c : LayoutColumns()) columns << QLatin1String(c.column);
        ExecSql(QStringLiteral("insert into jxc_tmdy (") + columns.join(QLatin1Char(',')) +
                    QStringLiteral(") values (") + marks.join(QLatin1Char(',')) +
                    QStringLiteral(")"),
                values);
    } else {
        // The id is appended after the column values because its mark in the where clause comes
        // last: 22 columns, then the id as the 23rd value.
        ExecSql(QStringLiteral("update jxc_tmdy set ") + names.join(QLatin1Char(',')) +
                    QStringLiteral(" where id=?"),
                values << id.toInt());
    }
    tx.commit();
    return {};
}

}  // namespace jxc
