#include "partner_class_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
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
    b->setAutoDefault(false);
    return b;
}
}  // namespace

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
}

bool PartnerClassWindow::panelShown() const {
    return !panel_->isHidden();
}

void PartnerClassWindow::showPanel(bool on) {
    panel_->setVisible(on);
    add_->setEnabled(!on);
    modify_->setEnabled(!on);
    if (!on) mode_ = Mode::None;
}

void PartnerClassWindow::reopen(const QString& code) {
    F_DataModule->OpenNamedQuery(kind_.query, PartnerClassListSql(kind_));
    if (!code.isEmpty()) grid_->locate(kind_.col("sn"), code);
}

void PartnerClassWindow::Activate() {
    reopen();
    showPanel(false);
}

void PartnerClassWindow::done(int r) {
    F_DataModule->NamedQuery(kind_.query)->clear();
    BaseWindow::done(r);
}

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
    mode_ = Mode::Modify;
    name_->setFocus();
}

void PartnerClassWindow::doConfirm() {
    if (name_->text().trimmed().isEmpty()) {
        Prompt::Info(kind_.nameMissing, this);
        return;
    }
    QString code;
    try {
        if (mode_ == Mode::Add) {
            AddPartnerClass(kind_, name_->text(), default_->isChecked(), &code);
        } else if (mode_ == Mode::Modify) {
            code = currentValue("sn");
            ModifyPartnerClass(kind_, code, name_->text(), default_->isChecked());
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    reopen(code);
    showPanel(false);
}

void PartnerClassWindow::doDelete() {
    if (grid_->rowCount() == 0) return;
    if (PartnerClassInUse(kind_, currentValue("name"))) {
        Prompt::Info(kind_.inUseRefusal, this);
        return;
    }
    if (!Prompt::Ask(kind_.deleteQuestion, this)) return;
    try {
        DeletePartnerClass(kind_, currentValue("sn"));
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    reopen();
}

void PartnerClassWindow::doExit() {
    if (kind_.openerTags.contains(callerTag)) {
        if (PartnerEditWindow* w = PartnerEditWindowByTag(callerTag)) {
            const bool region = kind_.table == QLatin1String("jxc_zone");
            QComboBox* box = region ? w->zoneBox() : w->typeBox();
            if (region)
                w->fillZones();
            else
                w->fillTypes();
            box->setCurrentIndex(box->findText(currentValue("name"), Qt::MatchFixedString));
        }
    }
    accept();
}

}  // namespace jxc
