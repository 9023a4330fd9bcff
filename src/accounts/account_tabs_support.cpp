/*
 * Builds the top row of a history tab and ties its controls to one callback, run. A chosen preset
 * fills both date boxes and then calls run, while the query button and Enter call it directly. The
 * list button comes back unconnected and the layout not yet placed in a page, so both are left to
 * the caller.
 */
#include "account_tabs_support.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>

#include "datepresets_menu.h"

namespace jxc::account_tabs {

PeriodHead MakePeriodHead(QWidget* owner, const PeriodHeadNames& names,
                          const std::function<void()>& run) {
    PeriodHead h;
    h.lay = new QHBoxLayout;
    h.d1 = named(new QDateEdit, names.d1);
    h.d2 = named(new QDateEdit, names.d2);
    for (QDateEdit* d : {h.d1, h.d2}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    h.box = searchBox(names.box);
    h.lay->addWidget(new QLabel(names.dateCaption));
    h.lay->addWidget(h.d1);
    auto* preset =
        named(new QPushButton(QStringLiteral("...")), QStringLiteral("btnDate%1").arg(names.tab));
    h.lay->addWidget(preset);
    h.lay->addWidget(new QLabel(QStringLiteral("至")));
    h.lay->addWidget(h.d2);
    h.lay->addWidget(new QLabel(names.partnerCaption));
    h.lay->addWidget(h.box, 1);
    h.list = named(new QPushButton(QStringLiteral("...")), names.list);
    h.lay->addWidget(h.list);
    auto* query = named(new QPushButton(QStringLiteral("查询(F2)")), names.query);
    h.lay->addWidget(query);
    // h is copied because the local is gone when a preset is chosen; the copy points to the same
    // boxes. Both dates are set before run, so it reads the whole new range.
    QMenu* dates = MakeDatePresetMenu(owner, true, [h, run](const DateRange& r) {
        h.d1->setDate(r.from);
        h.d2->setDate(r.to);
        run();
    });
    QObject::connect(preset, &QPushButton::clicked, owner, [preset, dates] {
        dates->popup(preset->mapToGlobal(QPoint(0, preset->height())));
    });
    QObject::connect(query, &QPushButton::clicked, owner, run);
    QObject::connect(h.box, &QLineEdit::returnPressed, owner, run);
    return h;
}

}  // namespace jxc::account_tabs
