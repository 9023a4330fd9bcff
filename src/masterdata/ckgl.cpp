/*
 * Runs the warehouse list and its add, modify and search dialogs. The grid is bound to the named
 * query Q_Ckxx, and the dialogs do not touch the grid: they change what it shows by calling
 * OpenCkxx, which runs a statement into that query. Add and modify share one form whose save
 * button ends in the virtual saveValue(), while the search dialog only builds a narrower
 * statement. Opening the list loads the rows and closing it empties the query.
 */
#include "ckgl.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

#include "ckgl_logic.h"
#include "datagrid.h"
#include "datamodule.h"
#include "modal.h"
#include "prompt.h"
#include "report.h"

namespace jxc {

// The three dialogs are created on first use by the list's handlers and then kept, so their boxes
// hold old text until something resets them.
TF_Ckgl* F_Ckgl = nullptr;
TF_Ckgl_Add* F_Ckgl_Add = nullptr;
TF_Ckgl_Modi* F_Ckgl_Modi = nullptr;
TF_Ckgl_Search* F_Ckgl_Search = nullptr;

namespace {
// A maxLength of 0 leaves Qt's default limit in place, as the search boxes want; the edit form
// passes 16, 32 or 64.
QLineEdit* field(const char* name, int maxLength) {
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}
// Created without a parent; the button gets one when its layout is installed on the window.
QPushButton* button(QBoxLayout* lay, const char* name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    lay->addWidget(b);
    return b;
}
// The values are matched to CkInput by position. Five of them are strings in a row, so a swapped
// pair would still compile and store a value in the wrong column. The texts go on untrimmed, as
// the saving functions trim them.
CkInput inputOf(const TF_Ckgl_Edit* w) {
    return {w->tname->text(),      w->tfzr->text(),  w->ttele->text(),
            w->taddress->text(),   w->tnote->text(), w->chkDefault->isChecked(),
            w->chkPos->isChecked()};
}
}  // namespace

TF_Ckgl_Edit::TF_Ckgl_Edit(QWidget* parent) : BaseWindow(parent) {
    tname = field("tname", 32);
    tfzr = field("tfzr", 16);
    ttele = field("ttele", 32);
    taddress = field("taddress", 32);
    tnote = field("tnote", 64);
    chkDefault = new QCheckBox(QStringLiteral("默认仓库"));
    chkDefault->setObjectName(QStringLiteral("chkDefault"));
    chkPos = new QCheckBox(QStringLiteral("默认POS仓库"));
    chkPos->setObjectName(QStringLiteral("chkPos"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("仓库名称："), tname);
    form->addRow(QStringLiteral("负  责  人："), tfzr);
    form->addRow(QStringLiteral("联系电话："), ttele);
    form->addRow(QStringLiteral("仓库地址："), taddress);
    form->addRow(QStringLiteral("备        注："), tnote);
    auto* flags = new QHBoxLayout;
    flags->addWidget(chkDefault);
    flags->addWidget(chkPos);
    form->addRow(flags);
    QPushButton* save = layOutDialog(form, "btnSave", QStringLiteral("保存(F5)"), "btnExit",
                                     QStringLiteral("退出(Esc)"));
    // The virtual call is made at click time, when the derived object is complete, so the add or
    // modify version runs.
    connect(save, &QPushButton::clicked, this, [this] { saveValue(); });
}

TF_Ckgl_Add::TF_Ckgl_Add(QWidget* parent) : TF_Ckgl_Edit(parent) {
    setObjectName(QStringLiteral("F_Ckgl_Add"));
    setWindowTitle(QStringLiteral("增加仓库"));
}

// The same window object serves again and again, so what was typed for the previous warehouse has
// to be removed here.
void TF_Ckgl_Add::Activate() {
    for (QLineEdit* e : {tname, tfzr, ttele, taddress, tnote}) e->clear();
    chkDefault->setChecked(false);
    chkPos->setChecked(false);
    tname->setFocus();
}

void TF_Ckgl_Add::saveValue() {
    // A non-empty result is the reason for a refusal. The window then stays open with the typed
    // text, so the user can correct it.
    if (const QString r = AddWarehouse(inputOf(this)); !r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    OpenCkxx();
    accept();
}

TF_Ckgl_Modi::TF_Ckgl_Modi(QWidget* parent) : TF_Ckgl_Edit(parent) {
    setObjectName(QStringLiteral("F_Ckgl_Modi"));
    setWindowTitle(QStringLiteral("修改仓库"));
}

// Reads the warehouse afresh from the database by code_ and not from the grid row, so setCode()
// has to be called before the window is shown.
void TF_Ckgl_Modi::Activate() {
    const std::optional<CkInput> ck = ReadWarehouse(code_);
    if (!ck) return;
    tname->setText(ck->name);
    tfzr->setText(ck->fzr);
    ttele->setText(ck->tele);
    taddress->setText(ck->address);
    tnote->setText(ck->note);
    chkDefault->setChecked(ck->isDefault);
    chkPos->setChecked(ck->isPos);
}

void TF_Ckgl_Modi::saveValue() {
    // The code tells the name check which row is being edited, so saving with the name unchanged
    // is not refused as a duplicate.
    if (const QString r = ModifyWarehouse(code_, inputOf(this)); !r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    OpenCkxx();
    accept();
}

TF_Ckgl_Search::TF_Ckgl_Search(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Ckgl_Search"));
    setWindowTitle(QStringLiteral("仓库查找"));
    tname = field("tname", 0);
    tfzr = field("tfzr", 0);
    ttele = field("ttele", 0);
    taddress = field("taddress", 0);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("仓库名称："), tname);
    form->addRow(QStringLiteral("负  责  人："), tfzr);
    form->addRow(QStringLiteral("联系电话："), ttele);
    form->addRow(QStringLiteral("仓库地址："), taddress);
    QPushButton* ok = layOutDialog(form, "btnQuery", QStringLiteral("查询(F5)"), "btnExit",
                                   QStringLiteral("退出(Esc)"));
    // Blank boxes add no condition, so a search with nothing filled in lists all warehouses. The
    // result goes straight into the list's query, before the dialog closes.
    connect(ok, &QPushButton::clicked, this, [this] {
        Params p;
        const QString sql =
            CkxxSearchSql({tname->text(), tfzr->text(), ttele->text(), taddress->text()}, &p);
        OpenCkxx(sql, p);
        accept();
    });
}

TF_Ckgl::TF_Ckgl(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Ckgl"));
    setWindowTitle(QStringLiteral("仓库管理"));
    auto* buttons = new QHBoxLayout;
    QPushButton* add = button(buttons, "btnAdd", QStringLiteral("增加"));
    QPushButton* modi = button(buttons, "btnModi", QStringLiteral("修改"));
    QPushButton* dele = button(buttons, "btnDele", QStringLiteral("删除"));
    QPushButton* find = button(buttons, "btnSearch", QStringLiteral("查找"));
    QPushButton* prin = button(buttons, "btnPrin", QStringLiteral("打印"));
    QPushButton* quit = button(buttons, "btnExit", QStringLiteral("退出"));
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("请输入仓库的相关信息进行查询：")));
    search_ = field("tkey", 0);
    // Inside the brackets "!-/" is a range from ! to /, which takes in the quote, % and the
    // hyphen; ? and @ are barred too. So "A1" can be typed, but the hyphen of "A-1" cannot.
    search_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^!-/?@]*")), search_));
    top->addWidget(search_, 1);
    QPushButton* query = button(top, "btnQuery", QStringLiteral("查询(F2)"));

    grid_ = new DataGrid;
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    // A model left over from an earlier account set must not be read while binding.
    F_DataModule->NamedQuery(QStringLiteral("Q_Ckxx"))->clear();
    grid_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Ckxx")));
    grid_->addColumn(QStringLiteral("ck_name"), QStringLiteral("仓库名称"), 120);
    grid_->addColumn(QStringLiteral("ck_fzr"), QStringLiteral("负责人"), 80);
    grid_->addColumn(QStringLiteral("ck_tele"), QStringLiteral("联系电话"), 110);
    grid_->addColumn(QStringLiteral("ck_address"), QStringLiteral("仓库地址"), 150);
    grid_->addColumn(QStringLiteral("ck_default"), QStringLiteral("默认仓库"), 70,
                     ColumnKind::Integer());
    grid_->addColumn(QStringLiteral("ck_pos"), QStringLiteral("默认POS仓库"), 90,
                     ColumnKind::Integer());
    grid_->addColumn(QStringLiteral("ck_note"), QStringLiteral("备注"), 150);
    grid_->setFooter(0, FooterItem::Count(QStringLiteral("合计:")));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(buttons);
    lay->addLayout(top);
    lay->addWidget(grid_, 1);
    resize(820, 460);

    connect(add, &QPushButton::clicked, this, &TF_Ckgl::btnAddClick);
    connect(modi, &QPushButton::clicked, this, &TF_Ckgl::btnModiClick);
    connect(dele, &QPushButton::clicked, this, &TF_Ckgl::btnDeleClick);
    connect(find, &QPushButton::clicked, this, &TF_Ckgl::btnSearchClick);
    connect(prin, &QPushButton::clicked, this, &TF_Ckgl::btnPrinClick);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(query, &QPushButton::clicked, this, &TF_Ckgl::searchKeys);
    // Activating a row does the same as the modify button.
    connect(grid_, &DataGrid::rowActivated, this, &TF_Ckgl::btnModiClick);
    new QShortcut(QKeySequence(Qt::Key_F2), this, [this] { searchKeys(); });

    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("增加(&T)"), this, &TF_Ckgl::btnAddClick);
    menu->addAction(QStringLiteral("修改(&V)"), this, &TF_Ckgl::btnModiClick);
    menu->addAction(QStringLiteral("删除(&W)"), this, &TF_Ckgl::btnDeleClick);
    menu->addAction(QStringLiteral("查找(&X)"), this, &TF_Ckgl::btnSearchClick);
    // The one action in this menu that has no button at the top of the window.
    menu->addAction(QStringLiteral("全部(&Y)"), this, &TF_Ckgl::btnAllClick);
    menu->addAction(QStringLiteral("打印(&Z)"), this, &TF_Ckgl::btnPrinClick);
    grid_->setContextMenu(menu);
}

void TF_Ckgl::Activate() {
    OpenCkxx();
}

// Closing by accept() or reject() passes through here, so the rows are dropped either way;
// Activate loads them again at the next opening.
void TF_Ckgl::done(int r) {
    F_DataModule->NamedQuery(QStringLiteral("Q_Ckxx"))->clear();
    BaseWindow::done(r);
}

// An empty box puts no condition into the statement, so the whole list comes back.
void TF_Ckgl::searchKeys() {
    Params p;
    const QString sql = CkxxBoxSql(search_->text(), &p);
    OpenCkxx(sql, p);
}

// Clears the box first and then runs the ordinary search, so the box and the list agree.
void TF_Ckgl::btnAllClick() {
    search_->clear();
    searchKeys();
}

void TF_Ckgl::btnAddClick() {
    if (!F_Ckgl_Add) F_Ckgl_Add = new TF_Ckgl_Add();
    ShowModal(F_Ckgl_Add);
    // Runs after a cancel too, since the result of ShowModal is not looked at.
    OpenCkxx();
}

// Serves the button, the menu and row activation; without a current row it does nothing.
void TF_Ckgl::btnModiClick() {
    const int row = grid_->currentRow();
    if (row < 0) return;
    if (!F_Ckgl_Modi) F_Ckgl_Modi = new TF_Ckgl_Modi();
    // Has to come before ShowModal, because the dialog's Activate reads the warehouse by this
    // code.
    F_Ckgl_Modi->setCode(grid_->value(row, QStringLiteral("ck_sn")).toString());
    ShowModal(F_Ckgl_Modi);
    OpenCkxx();
}

void TF_Ckgl::btnDeleClick() {
    const int row = grid_->currentRow();
    if (row < 0) return;
    // Taken before the question is asked, so the deletion applies to the row the user was on when
    // choosing it.
    const QString code = grid_->value(row, QStringLiteral("ck_sn")).toString();
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除该仓库信息吗！"), this)) return;
    // The check for use elsewhere is made inside DeleteWarehouse, so a refusal appears only after
    // the user has confirmed. The list is then left as it is.
    if (const QString r = DeleteWarehouse(code); !r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    OpenCkxx();
}

void TF_Ckgl::btnSearchClick() {
    if (!F_Ckgl_Search) F_Ckgl_Search = new TF_Ckgl_Search();
    // The dialog has already put its result into the list, so reloading here would wipe it out.
    // The quick-search text is cleared because it no longer describes the rows; after a cancel
    // both stay.
    if (ShowModal(F_Ckgl_Search) == QDialog::Accepted) search_->clear();
}

void TF_Ckgl::btnPrinClick() {
    if (grid_->rowCount() == 0) return;
    Report report(QStringLiteral("list"));
    // The value carries its own single quotes inside the string. The subtitle below is built the
    // same way, which is why a closing quote is added after the date.
    report.setVariable(QStringLiteral("title"), QStringLiteral("'仓库信息'"));
    report.setVariable(QStringLiteral("subtitle"),
                       QStringLiteral("'报表日期：") +
                           QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                           QStringLiteral("'"));
    // The rows come from the grid, so the print follows the search that is in effect.
    report.addDataset(QStringLiteral("rows"), grid_->printDataset());
    report.preview(this);
}

}  // namespace jxc
