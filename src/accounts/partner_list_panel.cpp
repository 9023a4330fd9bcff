/*
 * Builds a hidden list of customers or suppliers, as the PartnerKind says, and hangs it under the
 * input box it is shown for. Both public show calls end in show(), which puts the panel under the
 * box and settles the current row. The OK button, a double click and F5 then meet in one handler
 * that asks chosenRow() and passes the row to the caller's callback. Modifying runs a modal window
 * on the chosen partner, reloads the list and finds the partner again by code.
 */
#include "partner_list_panel.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "datagrid.h"
#include "datamodule.h"
#include "ghsgl.h"
#include "khgl.h"
#include "lookups.h"
#include "modal.h"
#include "panel_over.h"
#include "partner_kind.h"
#include "partner_logic.h"
#include "prompt.h"

namespace jxc {

namespace {

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

}  // namespace

PartnerListPanel::PartnerListPanel(const PartnerKind& kind, const PartnerListNames& names,
                                   QWidget* area, std::function<void(int row)> take)
    : kind_(kind) {
    panel = named(new QFrame, names.panel);
    // The object becomes a child of the panel it has just built, so it is destroyed together with
    // that widget.
    setParent(panel);
    const QString partner = kind.supplier ? QStringLiteral("供货商") : QStringLiteral("客户");
    grid = named(new DataGrid, names.grid);
    grid->setModel(F_DataModule->NamedQuery(kind.query));
    grid->addColumn(kind.codeColumn(), QStringLiteral("编号"), 70);
    grid->addColumn(kind.nameColumn(), partner + QStringLiteral("名称"), 150);
    grid->addColumn(kind.col("lxr"), QStringLiteral("联系人"), 70);
    grid->addColumn(kind.col("tele"), QStringLiteral("联系电话"), 110);
    grid->addColumn(kind.col("address"), QStringLiteral("联系地址"), 220);
    grid->setMinimumRows(6);
    // The list is as wide as its columns, whatever the row of buttons above it takes.
    grid->keepAllColumnsShown();

    auto* top = new QHBoxLayout;
    // names.all decides for both check boxes, so a caller that sets it should set names.current
    // too. Without it both pointers stay null, which is why show() tests them.
    if (names.all) {
        all = named(new QCheckBox(QStringLiteral("查询全部") + partner), names.all);
        current = named(new QCheckBox(QStringLiteral("查询当前列表中的") + partner), names.current);
        top->addWidget(all);
        top->addWidget(current);
    }
    top->addStretch();
    ok = named(new QPushButton(QStringLiteral("确定(F5)")), names.ok);
    quit = named(new QPushButton(QStringLiteral("退出(Esc)")), names.quit);
    modi = named(new QPushButton(QStringLiteral("修改(F9)")), names.modify);
    if (names.modifyFirst) top->addWidget(modi);
    top->addWidget(ok);
    top->addWidget(quit);
    if (!names.modifyFirst) top->addWidget(modi);
    auto* lay = new QVBoxLayout(panel);
    lay->addLayout(top);
    lay->addWidget(grid, 1);

    panel->hide();
    over_ = new PanelOver(panel, area, PanelSide::Below);
    over_->setExitButton(quit);
    // The row is looked up at the moment of the click, and take is not run for -1. The callback is
    // copied into the connections, so whatever it refers to must live as long as the panel.
    const auto chosen = [this, take] {
        if (const int row = chosenRow(); row >= 0) take(row);
    };
    connect(ok, &QPushButton::clicked, this, chosen);
    connect(grid, &DataGrid::rowActivated, this, chosen);
    connect(quit, &QPushButton::clicked, panel, &QWidget::hide);
    connect(modi, &QPushButton::clicked, this, &PartnerListPanel::modify);
}

void PartnerListPanel::showFiltered(QLineEdit* box, const QString& text) {
    // The filter changes before show() runs, because show() chooses the current row from those the
    // filter leaves visible.
    if (text.isEmpty())
        grid->clearFilter();
    else
        grid->setFilter(GridFilter::anyContains({kind_.nameColumn(), kind_.col("jm")}, text));
    show(box);
}

void PartnerListPanel::showAsItWas(QLineEdit* box) {
    show(box);
}

void PartnerListPanel::show(QLineEdit* box) {
    over_->setUnder(box);
    for (QCheckBox* c : {all, current})
        if (c) c->setChecked(false);
    // The list stands on its first partner unless the current one is still listed.
    const QList<int> rows = grid->visibleRows();
    // With rows 3 and 5 listed, a current row of 4 moves to 3, while 5 stays. An empty list leaves
    // the current row alone, and chosenRow() then answers -1.
    if (!rows.isEmpty() && !rows.contains(grid->currentRow())) grid->setCurrentRow(rows.first());
    panel->show();
}

bool PartnerListPanel::isShown() const {
    return panel->isVisible();
}

void PartnerListPanel::hide() const {
    panel->hide();
}

// The grid's current row can be one the filter hides, so being 0 or more is not enough: it must
// also be among the visible rows.
int PartnerListPanel::chosenRow() const {
    const int row = grid->currentRow();
    return row >= 0 && grid->visibleRows().contains(row) ? row : -1;
}

QString PartnerListPanel::code(int row) const {
    return grid->value(row, kind_.codeColumn()).toString();
}

QString PartnerListPanel::name(int row) const {
    return grid->value(row, kind_.nameColumn()).toString();
}

void PartnerListPanel::modify() const {
    const int row = chosenRow();
    if (row < 0) return;
    // The code is kept rather than the row number, since reloading after the edit can put the
    // partner on another row.
    const QString partner = code(row);
    try {
        // The modify window edits the partner on the current row of the partner query.
        if (!PositionPartnerQuery(kind_, partner)) return;
        ShowModal(kind_.supplier ? static_cast<QDialog*>(EnsureGhsglModi()) : EnsureKhglModi());
        (kind_.supplier ? OpenGhsList : OpenKhList)();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), panel->window());
        return;
    }
    grid->locate(kind_.codeColumn(), partner);
}

// Keys go through the buttons' click(), so they take the same path as the mouse. F5 counts as
// taken even when no row is chosen and the callback does not run.
bool PartnerListPanel::handleKey(int key) const {
    if (!isShown()) return false;
    if (key == Qt::Key_F5)
        ok->click();
    else if (key == Qt::Key_F9)
        modi->click();
    else
        return false;
    return true;
}

}  // namespace jxc
