#include "relations_clock_logic.h"

namespace jxc {

namespace {
QDate& fixedDay() {
    static QDate day;
    return day;
}
}  // namespace

QDate RelationsToday() {
    return fixedDay().isValid() ? fixedDay() : QDate::currentDate();
}

void SetRelationsToday(const QDate& day) {
    fixedDay() = day;
}

QString RelationsTodayText() {
    return RelationsToday().toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace jxc
