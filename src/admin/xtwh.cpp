/*
 * Builds one window from the table that XtwhButtons() returns and opens the tool behind each
 * entry. Buttons and menu items both end in run(), which finds the entry by its control name, asks
 * XtwhRefusal and only then takes the window from windowDoor. Activate() enables the entries that
 * registeredDoor confirms. The two doors are static functions set from outside.
 */
#include "xtwh.h"

#include <QAction>
#include <QGridLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin_access_logic.h"
#include "modal.h"
#include "prompt.h"

namespace jxc {

TF_Xtwh* F_Xtwh = nullptr;

namespace {

const XtwhButton* buttonOf(const QString& control) {
    for (const XtwhButton& b : XtwhButtons())
        if (b.control == control) return &b;
    return nullptr;
}

// An unset door gives nullptr here, because calling an empty std::function would throw.
QDialog* windowOf(const QString& className) {
    return TF_Xtwh::windowDoor ? TF_Xtwh::windowDoor(className) : nullptr;
}

}  // namespace

TF_Xtwh::TF_Xtwh(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Xtwh"));
    setWindowTitle(QStringLiteral("系统维护"));
    auto* grid = new QGridLayout;
    auto* branch = new QPushButton(QStringLiteral("分店管理"));
    branch->setObjectName(QStringLiteral("btnFdgl"));
    auto* menu = new QMenu(branch);
    branch->setMenu(menu);
    int cell = 0;
    for (const XtwhButton& b : XtwhButtons()) {
        // Entries whose control name begins with "mnu" go into the branch menu and use up no grid
        // cell.
        if (b.control.startsWith(QLatin1String("mnu"))) {
            QAction* a = menu->addAction(b.caption);
            a->setObjectName(b.control);
            connect(a, &QAction::triggered, this, [this, c = b.control] { run(c); });
            items_.append({b.windowClass, a});
            continue;
        }
        auto* button = new QPushButton(b.caption);
        button->setObjectName(b.control);
        button->setMinimumSize(120, 40);
        connect(button, &QPushButton::clicked, this, [this, c = b.control] { run(c); });
        buttons_.append({b.windowClass, button});
        // Four buttons to a row: cell 5 lands in row 1, column 1.
        grid->addWidget(button, cell / 4, cell % 4);
        ++cell;
        // The branch button has no entry of its own in the table, so it takes the cell right after
        // btnTmdy.
        if (b.control == QLatin1String("btnTmdy")) {
            grid->addWidget(branch, cell / 4, cell % 4);
            ++cell;
        }
    }
    auto* quit = new QPushButton(QStringLiteral("退出(Esc)"));
    quit->setObjectName(QStringLiteral("btnExit"));
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addWidget(quit, 0, Qt::AlignRight);
}

void TF_Xtwh::Activate() {
    // A tool whose window is not part of the program yet stays disabled.
    const auto registered = [](const QString& className) {
        return TF_Xtwh::registeredDoor && TF_Xtwh::registeredDoor(className);
    };
    for (auto& [className, button] : buttons_) button->setEnabled(registered(className));
    for (auto& [className, action] : items_) action->setEnabled(registered(className));
}

void TF_Xtwh::run(const QString& control) {
    const XtwhButton* b = buttonOf(control);
    if (!b) return;
    // Asked at the click, before the tool's window is requested.
    if (const QString r = XtwhRefusal(*b); !r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    if (QDialog* w = windowOf(b->windowClass)) ShowModal(w);
}

}  // namespace jxc
