/*
 * Runs the list window and add dialog for one goods attribute, with table, columns and texts taken
 * from AttrInfo so that subclasses supply only their kind, captions and dialog. The list is read
 * through a named query when the window is activated and again after each add or delete. Every
 * such change, and the confirm button, ends in setComValue, which refills the combo box of the
 * goods window that opened the list. For that the opener must have set callerTag and the caller
 * list beforehand.
 */
#include "dwggcolor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QVBoxLayout>

#include "datagrid.h"
#include "datamodule.h"
#include "globals.h"
#include "keyedcombo.h"
#include "modal.h"
#include "prompt.h"
#include "spxxgl.h"

namespace jxc {

bool IsAttrCaller(const QString& tag) {
    return tag == QLatin1String("cgjh_goods_add") || tag == QLatin1String("spxxgl_add") ||
           tag == QLatin1String("spxxgl_modi");
}

// Rebuilds the box from the table and selects the given name. With items "增加新颜色...", "红", "蓝" and
// the name "蓝" the index becomes 2; a name that is not found, or an empty one when no item is
// blank, gives -1 and so no selection.
void RefillAttrList(QComboBox* box, GoodsAttr attr, const QString& current) {
    if (!box) return;
    const GoodsAttrInfo& a = AttrInfo(attr);
    FillComboItems(box, a.table, a.nameColumn, QStringLiteral("id desc"), QStringLiteral("0"),
                   a.extraItem);
    // Selecting an item here must not look like a choice by the user to the goods window. The
    // earlier state is put back afterwards, so a box that was already blocked stays blocked.
    const bool was = box->blockSignals(true);
    // The extra item is first; a name is looked up among the rows after it.
    int at = -1;
    for (int i = 1; i < box->count(); ++i)
        if (box->itemText(i) == current) {
            // The first match wins; as rows come by id descending, that is the newest of equal
            // names.
            at = i;
            break;
        }
    box->setCurrentIndex(at);
    box->blockSignals(was);
}

// Builds the window from the attribute's AttrInfo entry. No data is read here; the grid gets its
// model in Activate().
GoodsAttrWindow::GoodsAttrWindow(GoodsAttr attr, const QString& title, QWidget* parent)
    : BaseWindow(parent), attr_(attr) {
    setWindowTitle(title);
    resize(360, 420);
    const GoodsAttrInfo& a = AttrInfo(attr);
    grid_ = new DataGrid(this);
    grid_->setObjectName(QStringLiteral("GridList"));
    grid_->addColumn(a.snColumn, QStringLiteral("编号"), 80);
    grid_->addColumn(a.nameColumn, a.nameCaption, 180);
    auto* add = new QPushButton(QStringLiteral("增加"), this);
    add->setObjectName(QStringLiteral("BtnAdd"));
    auto* del = new QPushButton(QStringLiteral("删除"), this);
    del->setObjectName(QStringLiteral("BtnDel"));
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("BtnOk"));
    auto* exit = new QPushButton(QStringLiteral("退出"), this);
    exit->setObjectName(QStringLiteral("BtnExit"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, del, ok, exit}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    setMainButton(add);
    connect(add, &QPushButton::clicked, this, &GoodsAttrWindow::addItem);
    connect(del, &QPushButton::clicked, this, &GoodsAttrWindow::deleteItem);
    connect(ok, &QPushButton::clicked, this, &GoodsAttrWindow::confirm);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    // Activating a row confirms it; the lambda drops the row number because confirm() uses the
    // grid's current row.
    connect(grid_, &DataGrid::rowActivated, this, [this](int) { confirm(); });
}

void GoodsAttrWindow::Activate() {
    grid_->setModel(F_DataModule->OpenNamedQuery(AttrInfo(attr_).query, AttrListSql(attr_)));
}

// Empties the named query on closing, so its rows do not stay loaded; Activate() reads them anew.
void GoodsAttrWindow::closeEvent(QCloseEvent* event) {
    F_DataModule->NamedQuery(AttrInfo(attr_).query)->clear();
    BaseWindow::closeEvent(event);
}

// Gives an empty string when no row is current, which setComValue turns into a box without a
// selection.
QString GoodsAttrWindow::currentName() const {
    const int row = grid_->currentRow();
    return row < 0 ? QString() : grid_->value(row, AttrInfo(attr_).nameColumn).toString();
}

// caller_ is a QPointer, so it turns null if the goods window's box is destroyed, and
// RefillAttrList then returns at once. An unknown callerTag leaves the box alone.
void GoodsAttrWindow::setComValue(const QString& name) {
    if (IsAttrCaller(callerTag)) RefillAttrList(caller_, attr_, name);
}

// The dialog's result is not needed: its save() has already refreshed this list and the caller's
// box.
void GoodsAttrWindow::addItem() {
    ShowModal(addDialog());
}

void GoodsAttrWindow::deleteItem() {
    const int row = grid_->currentRow();
    if (row < 0) return;
    const GoodsAttrInfo& a = AttrInfo(attr_);
    if (!Prompt::AskDestructive(a.deleteQuestion, this)) return;
    DeleteGoodsAttr(attr_, grid_->value(row, a.snColumn).toString());
    grid_->setModel(F_DataModule->OpenNamedQuery(a.query, AttrListSql(attr_)));
    // The first row of the reopened list is the current one.
    const QList<int> rows = grid_->visibleRows();
    if (!rows.isEmpty()) grid_->setCurrentRow(rows.first());
    // The deleted name must also leave the caller's box, so it is refilled and moves to the first
    // remaining row. If the last row was deleted, nothing is selected.
    setComValue(currentName());
}

void GoodsAttrWindow::confirm() {
    setComValue(currentName());
    accept();
}

// The list passed in is kept as a plain pointer and used by save(), so it must outlive the dialog.
GoodsAttrAddDialog::GoodsAttrAddDialog(GoodsAttr attr, const QString& title, const QString& label,
                                       GoodsAttrWindow* list, QWidget* parent)
    : BaseWindow(parent), attr_(attr), list_(list) {
    setWindowTitle(title);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("EditName"));
    // The limit differs by attribute: 16 characters for colours, 32 for units and specifications.
    name_->setMaxLength(AttrInfo(attr).maxLength);
    // Only 规格型号 refuses punctuation as typed; the others are cleaned.
    if (attr == GoodsAttr::Spec) name_->setValidator(NewGoodsSearchValidator(name_));
    auto* save = new QPushButton(QStringLiteral("保存(F5)"), this);
    save->setObjectName(QStringLiteral("BtnSave"));
    auto* exit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    exit->setObjectName(QStringLiteral("BtnExit"));
    auto* form = new QFormLayout;
    form->addRow(label, name_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMainButton(save);
    connect(save, &QPushButton::clicked, this, &GoodsAttrAddDialog::save);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void GoodsAttrAddDialog::Activate() {
    name_->clear();
}

// Refuses a blank name, since AddGoodsAttr does not check for one. Then the order matters: insert,
// reopen the list, move to the new row, and only then pass on the current name.
void GoodsAttrAddDialog::save() {
    const GoodsAttrInfo& a = AttrInfo(attr_);
    if (name_->text().trimmed().isEmpty()) {
        Prompt::Info(a.emptyNameMessage, this);
        return;
    }
    const QString sn = AddGoodsAttr(attr_, name_->text());
    list_->grid()->setModel(F_DataModule->OpenNamedQuery(a.query, AttrListSql(attr_)));
    // The row is found by its new code, because the stored name may differ from the typed one
    // after trimming and cleaning.
    list_->grid()->locate(a.snColumn, sn);
    // Takes the name from the grid and not from the edit box, so that the caller's box is searched
    // for the text as stored: " 红 " typed is "红" in the table.
    list_->setComValue(list_->currentName());
    accept();
}

}  // namespace jxc
