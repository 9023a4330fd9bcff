/*
 * Turns what a box holds, a key and a text, into one row or a refusal. BoxRefusal asks
 * ResolveName, which accepts the key if its stored name still agrees with the text and otherwise
 * hands the text to MatchName; the outcome then selects the message. The SQL is put together from
 * the names in NameLookup, while keys and typed names are bound. Parameters given by the caller
 * belong to lookup.where and so precede the function's own.
 */
#include "name_match_logic.h"

#include <QSqlQuery>
#include <QStringList>

#include "shortcode.h"

namespace jxc {

NameMatch MatchName(const NameLookup& lookup, const QString& typed, const Params& params) {
    NameMatch m;
    const QString name = typed.trimmed();
    if (name.isEmpty()) return m;
    QString sql = QStringLiteral("select ") + lookup.keyColumn + QLatin1Char(',') +
                  lookup.nameColumn + QStringLiteral(" from ") + lookup.table +
                  QStringLiteral(" where ");
    // The brackets keep an "or" inside the lookup's condition from reaching past it into the name
    // test.
    if (!lookup.where.isEmpty()) sql += QLatin1Char('(') + lookup.where + QStringLiteral(") and ");
    // Two rows are enough to tell one from several. A row equal to both forms still comes back
    // once, but one row with the typed form and another with the cleaned form count as several.
    sql += QLatin1Char('(') + lookup.nameColumn + QStringLiteral("=? or ") + lookup.nameColumn +
           QStringLiteral("=?) limit 2");
    Params all = params;
    all << name << SanitizeSqlText(name);
    QSqlQuery& q = OpenSelect(sql, all);
    QStringList keys, names;
    while (q.next()) {
        keys << ValueText(q.value(0));
        names << ValueText(q.value(1));
    }
    q.finish();
    if (keys.size() == 1) {
        m.kind = NameMatch::Kind::One;
        m.key = keys.first();
        m.name = names.first();
    } else if (keys.size() > 1) {
        // Key and name stay empty, so no row is picked by chance.
        m.kind = NameMatch::Kind::Several;
    }
    return m;
}

NameMatch ResolveName(const NameLookup& lookup, const QString& key, const QString& text,
                      const Params& params) {
    const QString name = text.trimmed();
    if (name.isEmpty()) return {};
    // Example: the key belongs to "Wang" and the text was changed to "Li". The stored name
    // differs, so the key is dropped and "Li" is looked up by name.
    if (!key.isEmpty()) {
        QString sql = QStringLiteral("select ") + lookup.nameColumn + QStringLiteral(" from ") +
                      lookup.table + QStringLiteral(" where ");
        if (!lookup.where.isEmpty())
            sql += QLatin1Char('(') + lookup.where + QStringLiteral(") and ");
        sql += lookup.keyColumn + QStringLiteral("=? limit 1");
        Params all = params;
        all << key;
        QSqlQuery& q = OpenSelect(sql, all);
        const bool found = q.next();
        const QString stored = found ? ValueText(q.value(0)) : QString();
        q.finish();
        if (found && stored.trimmed() == name) {
            NameMatch m;
            m.kind = NameMatch::Kind::One;
            m.key = key;
            m.name = stored;
            return m;
        }
    }
    return MatchName(lookup, name, params);
}

NameLookup GoodsNameLookup() {
    // The values follow the field order of NameLookup: table, key column, name column, condition,
    // party.
    return {QStringLiteral("jxc_goods"), QStringLiteral("g_sn"), QStringLiteral("g_name"),
            QStringLiteral("g_jy=0 and g_sn<>'00000000'"), QStringLiteral("商品")};
}

QString NameMatchRefusal(const NameLookup& lookup, const QString& name, NameMatch::Kind kind) {
    if (kind == NameMatch::Kind::One) return {};
    const QString& party = lookup.party;
    // The pieces are joined rather than filled into a pattern, so a "%1" within the typed name
    // stays plain text.
    return QStringList{
        kind == NameMatch::Kind::None ? QStringLiteral("没有名为“") : QStringLiteral("有多个名为“"),
        name.trimmed(),
        QStringLiteral("”的"),
        party,
        QStringLiteral("，请从"),
        party,
        QStringLiteral("列表中选择"),
        party,
        QStringLiteral("！")}
        .join(QString());
}

QString BoxRefusal(const NameLookup& lookup, const QString& key, const QString& text,
                   EmptyBox empty, const BoxRefusals& refusals, NameMatch* match,
                   const Params& params) {
    const NameMatch m = ResolveName(lookup, key, text, params);
    // Filled before any return, so the caller also gets the kind when the box is refused.
    if (match) *match = m;
    // The text alone decides whether the box is empty; a key left beside a blank text does not
    // count.
    if (text.trimmed().isEmpty()) {
        if (empty == EmptyBox::MeansAll) return {};
        if (!refusals.empty.isEmpty()) return refusals.empty;
        return QStringLiteral("请从") + lookup.party + QStringLiteral("列表中选择") + lookup.party +
               QStringLiteral("！");
    }
    // A case without words of the window's own leaves the switch and gets the shared message.
    switch (m.kind) {
        case NameMatch::Kind::One:
            return {};
        case NameMatch::Kind::None:
            if (!refusals.none.isEmpty()) return refusals.none;
            break;
        case NameMatch::Kind::Several:
            if (!refusals.several.isEmpty()) return refusals.several;
            break;
    }
    return NameMatchRefusal(lookup, text, m.kind);
}

QString KeyedName(const NameLookup& lookup, const QString& key) {
    // Without this check a row whose key column is empty could be found.
    if (key.isEmpty()) return {};
    QSqlQuery& q = OpenSelect(
        QStringLiteral("select ") + lookup.nameColumn + QStringLiteral(" from ") + lookup.table +
            QStringLiteral(" where ") + lookup.keyColumn + QStringLiteral("=? limit 1"),
        {key});
    const QString name = q.next() ? ValueText(q.value(0)) : QString();
    q.finish();
    return name;
}

}  // namespace jxc
