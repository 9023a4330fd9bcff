#pragma once
// Chooses a bill window's partner the way the clerk does: the chooser opened on its list of
// all partners, the partner's row made current and taken with "确定(F5)". The window keeps
// the partner itself; a test writes no shared partner code to choose one.

#include <QTabWidget>
#include <QWidget>

#include "bill_window.h"
#include "datagrid.h"
#include "partner_kind.h"

namespace jxc::test {

// False when the chooser's list has no partner with that code (nothing is taken then).
inline bool ChooseBillPartner(BillWindow* w, const QString& code) {
    w->openPartnerChooser();
    DataGrid* all = w->partnerGrid();
    // The chooser's tab holding the list of all partners is made the active one.
    for (QWidget* up = all->parentWidget(); up && up != w; up = up->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(up);
        if (!tabs) continue;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(all)) tabs->setCurrentIndex(i);
        break;
    }
    all->clearFilter();
    if (!all->locate(w->config().partner->codeColumn(), code)) {
        w->closePartnerChooser();
        return false;
    }
    w->choosePartner();
    return true;
}

}  // namespace jxc::test
