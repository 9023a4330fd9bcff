/*
 * Drives one classification list through a grid and an inline edit panel, with kind_ supplying the
 * tables, columns and texts. Activate loads the named query and notes the starting row; doAdd and
 * doModify fill the panel and set mode_, which doConfirm reads to decide between insert and
 * update. After a write, reopen runs the query again, so the grid shows what the database holds.
 * chosen_ and openedRow_ together tell doExit whether a row was picked, and done empties the
 * shared query on closing.
 */
#include "partner_class_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QVBoxLayout>

#include "datagrid.h"
#include "globals.h"
#include "keyedcombo.h"
#include "partner_window.h"
#include "prompt.h"

namespace jxc {

namespace {
QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}
}  // namespace

// kind_ is kept as a reference, so the kind passed in must outlive the window.
PartnerClassWindow::PartnerClassWindow(const PartnerClassKind& kind, QWidget* parent)
    : BaseWindow(parent), kind_(kind) {
    setWindowTitle(QStringLiteral("基本资料设置"));
    auto* group = new QGroupBox(kind.groupTitle, this);
    grid_ = new DataGrid(group);
    grid_->setObjectName(QStringLiteral("DBGrid"));
    grid_->setColumns({
        {kind.col("sn"), -1, QStringLiteral("编号"), 80, {}},
        {kind.col("name"), -1, kind.nameCaption, 160, {}},
        {kind.col("default"), -1, QStringLiteral("默认选择"), 70, ColumnKind::Integer()},
    });
    // The model belongs to the data module and is shared by name; its rows arrive when Activate
    // calls reopen.
    grid_->setModel(F_DataModule->NamedQuery(kind.query));
    auto* gv = new QVBoxLayout(group);
    gv->addWidget(grid_);

    add_ = button(QStringLiteral("添加"), QStringLiteral("btnAdd"), this);
    modify_ = button(QStringLiteral("修改"), QStringLiteral("btnModi"), this);
    auto* del = button(QStringLiteral("删除"), QStringLiteral("btnDel"), this);
    auto* exit = button(QStringLiteral("退出"), QStringLiteral("btnExit"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add_, modify_, del, exit}) buttons->addWidget(b);

    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("pnlEdit"));
    name_ = new QLineEdit(panel_);
    name_->setObjectName(QStringLiteral("tname"));
    name_->setMaxLength(kind.nameLimit);
    if (kind.table != QLatin1String("jxc_zone")) RefuseSearchCharacters(name_);
    default_ = new QCheckBox(QStringLiteral("默认选择"), panel_);
    default_->setObjectName(QStringLiteral("cdefault"));
    auto* ok = button(QStringLiteral("确定"), QStringLiteral("btnOK"), panel_);
    auto* hide = button(QStringLiteral("退出"), QStringLiteral("btnHide"), panel_);
    auto* pv = new QHBoxLayout(panel_);
    pv->addWidget(new QLabel(kind.nameCaption + QStringLiteral("："), panel_));
    pv->addWidget(name_, 1);
    pv->addWidget(default_);
    pv->addWidget(ok);
    pv->addWidget(hide);

    auto* v = new QVBoxLayout(this);
    v->addWidget(group, 1);
    v->addWidget(panel_);
    v->addLayout(buttons);
    resize(460, 380);

    connect(add_, &QPushButton::clicked, this, [this] { doAdd(); });
    connect(modify_, &QPushButton::clicked, this, [this] { doModify(); });
    connect(del, &QPushButton::clicked, this, [this] { doDelete(); });
    connect(exit, &QPushButton::clicked, this, [this] { doExit(); });
    connect(ok, &QPushButton::clicked, this, [this] { doConfirm(); });
    connect(hide, &QPushButton::clicked, this, [this] { showPanel(false); });
    connect(grid_, &DataGrid::rowActivated, this, [this](int) { doModify(); });
    // Only a row the operator picks is handed to the opener on "退出"; the row the grid
    // happens to stand on (the first, on opening) is not a choice.
    connect(grid_->view(), &QAbstractItemView::clicked, this, [this] { chosen_ = true; });
    grid_->view()->installEventFilter(this);
}

// Sets chosen_ when a navigation key is pressed in the grid. The event still goes on to the base
// class, so the key moves the row as usual.
bool PartnerClassWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->view() && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End:
                chosen_ = true;
                break;
            default:
                break;
        }
    }
    return BaseWindow::eventFilter(watched, event);
}

// isHidden reports the panel's own flag, so the answer holds even while the window itself is not
// on screen, where isVisible would be false.
bool PartnerClassWindow::panelShown() const {
    return !panel_->isHidden();
}

// Hiding the panel also resets mode_. Showing it leaves mode_ alone, so doAdd and doModify set the
// mode themselves.
void PartnerClassWindow::showPanel(bool on) {
    panel_->setVisible(on);
    add_->setEnabled(!on);
    modify_->setEnabled(!on);
    if (!on) mode_ = Mode::None;
}

// Runs the list query again and, given a code, puts the grid on that row; an empty code skips the
// positioning.
void PartnerClassWindow::reopen(const QString& code) {
    F_DataModule->OpenNamedQuery(kind_.query, PartnerClassListSql(kind_));
    if (!code.isEmpty()) grid_->locate(kind_.col("sn"), code);
}

// Gives null when callerTag is not among the kind's opener tags or no edit window exists for it;
// callers take null as "no opener to serve".
QComboBox* PartnerClassWindow::openerBox() const {
    if (!kind_.openerTags.contains(callerTag)) return nullptr;
    PartnerEditWindow* w = PartnerEditWindowByTag(callerTag);
    if (!w) return nullptr;
    return kind_.table == QLatin1String("jxc_zone") ? w->zoneBox() : w->typeBox();
}

void PartnerClassWindow::Activate() {
    chosen_ = false;
    reopen();
    showPanel(false);
    // The grid opens on the opener's current value, else on its first row, and
    // remembers where: leaving from there hands nothing new to the opener.
    const QComboBox* box = openerBox();
    const QString shown = box ? box->currentText() : QString();
    if (shown.isEmpty() || !grid_->locate(kind_.col("name"), shown)) {
        const QList<int> rows = grid_->visibleRows();
        if (!rows.isEmpty()) grid_->setCurrentRow(rows.first());
    }
    // Must come after the positioning above, since doExit compares the final row with this one.
    openedRow_ = grid_->currentRow();
}

void PartnerClassWindow::done(int r) {
    F_DataModule->NamedQuery(kind_.query)->clear();
    BaseWindow::done(r);
}

// With no current row the result is an empty string, which doModify's toInt turns into 0, an
// unticked default.
QString PartnerClassWindow::currentValue(const char* suffix) const {
    const int row = grid_->currentRow();
    return row < 0 ? QString() : ValueText(grid_->value(row, kind_.col(suffix)));
}

void PartnerClassWindow::doAdd() {
    name_->clear();
    default_->setChecked(false);
    showPanel(true);
    mode_ = Mode::Add;
    name_->setFocus();
}

void PartnerClassWindow::doModify() {
    if (grid_->rowCount() == 0) return;
    name_->setText(currentValue("name"));
    default_->setChecked(currentValue("default").toInt() != 0);
    showPanel(true);
    // Set after the fields are filled from the current row; doConfirm takes the code from the
    // grid's current row at the time of confirming.
    mode_ = Mode::Modify;
    name_->setFocus();
}

void PartnerClassWindow::doConfirm() {
    // Trimming serves this test alone; the text is handed on as typed.
    if (name_->text().trimmed().isEmpty()) {
        Prompt::Info(kind_.nameMissing, this);
        return;
    }
    // Filled by the insert with the new code, or from the grid for a change, so that reopen can
    // find the row again.
    QString code;
    try {
        if (mode_ == Mode::Add) {
            AddPartnerClass(kind_, name_->text(), default_->isChecked(), &code);
        } else if (mode_ == Mode::Modify) {
            code = currentValue("sn");
            ModifyPartnerClass(kind_, code, name_->text(), default_->isChecked());
        }
    } catch (const DbError& e) {
        // Returning here leaves the panel open with the typed text, so the operator can correct it
        // and confirm again.
        Prompt::Error(e.message(), this);
        return;
    }
    reopen(code);
    showPanel(false);
    chosen_ = true;  // the row added or changed is the one wanted
}

void PartnerClassWindow::doDelete() {
    if (grid_->rowCount() == 0) return;
    // Use is looked up by name, while the deletion below goes by code.
    if (PartnerClassInUse(kind_, currentValue("name"))) {
        Prompt::Info(kind_.inUseRefusal, this);
        return;
    }
    if (!Prompt::AskDestructive(kind_.deleteQuestion, this)) return;
    try {
        DeletePartnerClass(kind_, currentValue("sn"));
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // Runs after a failed deletion too, so the grid matches the table either way.
    reopen();
}

void PartnerClassWindow::doExit() {
    if (QComboBox* box = openerBox()) {
        PartnerEditWindow* w = PartnerEditWindowByTag(callerTag);
        // Read before the refill, which replaces the items of the box.
        const QString before = box->currentText();
        if (kind_.table == QLatin1String("jxc_zone"))
            w->fillZones();
        else
            w->fillTypes();
        // Without a choice here the opener keeps what it showed.
        const bool choice = chosen_ || grid_->currentRow() != openedRow_;
        const QString wanted = choice ? currentValue("name") : before;
        // findText yields -1 for a name no longer in the list, which leaves the box without a
        // selection. MatchFixedString compares without regard to case.
        box->setCurrentIndex(box->findText(wanted, Qt::MatchFixedString));
    }
    accept();
}

}  // namespace jxc
