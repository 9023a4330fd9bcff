/*
 * Shows a list of purchase receipts and hands the chosen one's number to CopyReceiptToBill,
 * together with the bill and target kind the opening window supplied. One dialog object serves
 * each opening, so the request is stored before the dialog is shown and Activate resets the count
 * and the search text. Searching refills a named query of the data module that the grid displays,
 * and closing releases it. The count of copied lines outlives the closing, which is how
 * OpenReceiptCopy can return it.
 */
#include "spxs_cgd_import.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QVBoxLayout>

#include "datagrid.h"
#include "datamodule.h"
#include "line_picker_support.h"
#include "modal.h"
#include "prompt.h"

namespace jxc {

TF_Spxs_Cgd_Import* F_Spxs_Cgd_Import = nullptr;

TF_Spxs_Cgd_Import* EnsureSpxsCgdImport() {
    if (!F_Spxs_Cgd_Import) F_Spxs_Cgd_Import = new TF_Spxs_Cgd_Import;
    return F_Spxs_Cgd_Import;
}

namespace {

// The constructor, search and done must all use the same name, since the grid stays bound to this
// query's model.
const QString kReceipts = QStringLiteral("Q_JhdCgd");

}  // namespace

TF_Spxs_Cgd_Import::TF_Spxs_Cgd_Import(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Spxs_Cgd_Import"));
    setWindowTitle(QStringLiteral("选择要导入到当前销售单的采购进货单据"));
    resize(900, 480);

    grid_ = new DataGrid(this);
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    // Empties the query before the grid is bound to it, so that rows left there do not appear
    // ahead of the first search.
    F_DataModule->NamedQuery(kReceipts)->clear();
    grid_->setModel(F_DataModule->NamedQuery(kReceipts));
    const ColumnKind money = ColumnKind::Money(2);
    grid_->addColumn(QStringLiteral("ghs_name"), QStringLiteral("供货商名称"), 160);
    grid_->addColumn(QStringLiteral("j_jhrq"), QStringLiteral("开单日期"), 90);
    grid_->addColumn(QStringLiteral("j_sn"), QStringLiteral("单据号"), 130);
    grid_->addColumn(QStringLiteral("j_yfje"), QStringLiteral("应付金额"), 90, money);
    grid_->addColumn(QStringLiteral("j_sfje"), QStringLiteral("实付金额"), 90, money);
    grid_->addColumn(QStringLiteral("wfje"), QStringLiteral("欠款金额"), 90, money);
    grid_->addColumn(QStringLiteral("j_yhje"), QStringLiteral("优惠金额"), 90, money);
    grid_->addColumn(QStringLiteral("u_name"), QStringLiteral("经办人"), 70);
    grid_->addColumn(QStringLiteral("a_name"), QStringLiteral("操作员"), 70);
    grid_->addColumn(QStringLiteral("j_note"), QStringLiteral("备注"), 150);
    grid_->setFooter(QStringLiteral("ghs_name"), FooterItem::Caption(QStringLiteral("单据数：")));
    grid_->setFooter(QStringLiteral("j_jhrq"), FooterItem::Count());
    for (const char* f : {"j_yfje", "j_sfje", "wfje", "j_yhje"})
        grid_->setFooter(QLatin1String(f), FooterItem::Sum());

    key_ = new QLineEdit(this);
    key_->setObjectName(QStringLiteral("tKey"));
    // The same limit is applied again when the SQL is built, so text typed here is not cut there.
    key_->setMaxLength(kReceiptSearchLength);
    auto* find = new QPushButton(QStringLiteral("查询"), this);
    find->setObjectName(QStringLiteral("btnSearch"));
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* quit = new QPushButton(QStringLiteral("退出(Esc)"), this);
    quit->setObjectName(QStringLiteral("btnClose"));
    setMainButton(ok);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("输入单据信息进行查找(F2)："), this));
    bottom->addWidget(key_, 1);
    bottom->addWidget(find);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(quit);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grid_, 1);
    v->addLayout(bottom);

    connect(find, &QPushButton::clicked, this, &TF_Spxs_Cgd_Import::search);
    connect(key_, &QLineEdit::returnPressed, this, &TF_Spxs_Cgd_Import::search);
    connect(ok, &QPushButton::clicked, this, &TF_Spxs_Cgd_Import::confirm);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    // The activated row is ignored because confirm reads the grid's current row itself.
    connect(grid_, &DataGrid::rowActivated, this, [this](int) { confirm(); });
    new QShortcut(QKeySequence(Qt::Key_F2), this, [this] { search(); });
}

void TF_Spxs_Cgd_Import::Activate() {
    // Without this reset, cancelling would return the count of the previous showing.
    copied_ = 0;
    key_->clear();
    search();
    grid_->view()->setFocus();
}

void TF_Spxs_Cgd_Import::search() {
    Params p;
    const QString sql = PurchaseReceiptListSql(key_->text(), &p);
    try {
        F_DataModule->OpenNamedQuery(kReceipts, sql, p);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // Selecting the first row lets F5 work straight after a search. With no rows, confirm takes
    // its reject path.
    if (grid_->rowCount() > 0) grid_->setCurrentRow(0);
}

void TF_Spxs_Cgd_Import::confirm() {
    const int row = grid_->currentRow();
    // Nothing to copy: the opener stays as it was.
    if (row < 0 || grid_->rowCount() == 0) {
        reject();
        return;
    }
    // Read the number before closing, because done releases the query behind the grid.
    const QString receiptNo = grid_->value(row, QStringLiteral("j_sn")).toString();
    int n = 0;
    try {
        n = CopyReceiptToBill(receiptNo, opener_.billNo, opener_.target);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    copied_ = n;
    // The opener's callback runs while the dialog is still open. A receipt that yields 0 lines
    // skips it but still closes with accept.
    if (n > 0 && opener_.linesCopied) opener_.linesCopied(n);
    accept();
}

// QDialog's accept and reject both end here, so the query is released whichever way the dialog
// closes.
void TF_Spxs_Cgd_Import::done(int r) {
    ReleaseNamedQueries({kReceipts}, this);
    BaseWindow::done(r);
}

// The request must be set before ShowModal, as confirm reads it during the showing. It is copied
// into the dialog, callback included, and stays there until the next call replaces it. Without an
// opener widget the dialog is not moved.
int OpenReceiptCopy(QWidget* opener, const ReceiptCopyOpener& request) {
    TF_Spxs_Cgd_Import* dialog = EnsureSpxsCgdImport();
    dialog->setOpener(request);
    if (opener) dialog->move(opener->mapToGlobal(QPoint(15, 178)));
    ShowModal(dialog);
    return dialog->copied();
}

}  // namespace jxc
