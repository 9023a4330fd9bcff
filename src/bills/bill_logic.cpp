#include "bill_logic.h"

#include "datamodule.h"

namespace jxc {

QString DecimalText(double value) {
    return MoneyText(value);
}

QString LikeContains(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QStringLiteral("%") + escaped + QStringLiteral("%");
}

}  // namespace jxc
