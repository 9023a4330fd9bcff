/*
 * Shows the payment methods in a grid, adds and deletes them, and hands a double-clicked one back
 * to the opener. Activate empties chosenName and loads Q_Fkfs; a double click stores the name and
 * accepts, so the opener reads chosenName once the window has closed. Both dialogs leave the
 * database work to fkfs_logic, and the list is read again after each add or delete.
 */
#include "fkfs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "datagrid.h"
#include "datamodule.h"
#include "fkfs_logic.h"
#include "modal.h"
#include "prompt.h"

namespace jxc {

TF_Fkfs* F_Fkfs = nullptr;
TF_Fkfs_Add* F_Fkfs_Add = nullptr;

namespace {
QPushButton* button(QBoxLayout* lay, const char* name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    lay->addWidget(b);
    return b;
}
}  // namespace

TF_Fkfs_Add::TF_Fkfs_Add(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Fkfs_Add"));
    setWindowTitle(QStringLiteral("增加付款方式"));
    tname = new QLineEdit;
    tname->setObjectName(QStringLiteral("tname"));
    // The class excludes the characters from ! to / in ASCII order, quotes and the percent sign
    // among them, plus ? and @; letters, digits and Chinese text pass. An empty box passes too, so
    // the blank name is caught by AddPaymentMethod.
    tname->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^!-/?@]*")), tname));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("付款方式："), tname);
    QPushButton* save = layOutDialog(form, "btnSave", QStringLiteral("保存(F5)"), "btnExit",
                                     QStringLiteral("退出(Esc)"));
    connect(save, &QPushButton::clicked, this, [this] {
        if (const QString r = AddPaymentMethod(tname->text()); !r.isEmpty()) {
            Prompt::Info(r, this);
            return;
        }
        accept();
    });
}

TF_Fkfs::TF_Fkfs(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Fkfs"));
    setWindowTitle(QStringLiteral("付款方式"));
    auto* buttons = new QHBoxLayout;
    QPushButton* add = button(buttons, "btnAdd", QStringLiteral("增加"));
    QPushButton* dele = button(buttons, "btnDele", QStringLiteral("删除"));
    QPushButton* quit = button(buttons, "btnExit", QStringLiteral("退出"));
    buttons->addStretch();
    grid_ = new DataGrid;
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    F_DataModule->NamedQuery(QStringLiteral("Q_Fkfs"))->clear();
    grid_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Fkfs")));
    grid_->addColumn(QStringLiteral("fk_sn"), QStringLiteral("编号"), 80);
    grid_->addColumn(QStringLiteral("fk_name"), QStringLiteral("付款方式"), 160);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(buttons);
    lay->addWidget(grid_, 1);
    resize(340, 320);
    connect(add, &QPushButton::clicked, this, [this] {
        // The add dialog is created on first use without a parent and then kept in F_Fkfs_Add for
        // later clicks.
        if (!F_Fkfs_Add) F_Fkfs_Add = new TF_Fkfs_Add();
        ShowModal(F_Fkfs_Add);
        OpenFkfsList();
    });
    connect(dele, &QPushButton::clicked, this, [this] {
        const int row = grid_->currentRow();
        if (row < 0) return;
        if (!Prompt::AskDestructive(QStringLiteral("您确定要删除该单位信息吗！"), this)) return;
        DeletePaymentMethod(grid_->value(row, QStringLiteral("fk_sn")).toString());
        OpenFkfsList();
    });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &DataGrid::rowActivated, this, [this](int row) {
        // The name must be copied before accept(), because closing runs done(), which empties the
        // query the grid reads from.
        chosenName = grid_->value(row, QStringLiteral("fk_name")).toString();
        accept();
    });
}

void TF_Fkfs::Activate() {
    chosenName.clear();
    OpenFkfsList();
}

// Every way of closing the dialog, accept or reject, ends here, so the shared query keeps no rows
// while the window is closed. chosenName is left for the opener.
void TF_Fkfs::done(int r) {
    F_DataModule->NamedQuery(QStringLiteral("Q_Fkfs"))->clear();
    BaseWindow::done(r);
}

}  // namespace jxc
