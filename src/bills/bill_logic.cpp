/*
 * Turns numbers and search text into the strings statements use; LikeContains only puts a percent
 * sign before the LikeStartsWith pattern.
 */
#include "bill_logic.h"

#include "datamodule.h"

namespace jxc {

QString DecimalText(double value) {
    return MoneyText(value);
}

QString LikeContains(const QString& text) {
    return QStringLiteral("%") + LikeStartsWith(text);
}

QString LikeStartsWith(const QString& text) {
    QString escaped = text;
    // Backslashes go first, or those added for % and _ would be doubled: a_5% becomes a\_5\%.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return escaped + QStringLiteral("%");
}

}  // namespace jxc
