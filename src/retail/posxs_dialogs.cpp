/*
 * Two dialogs that act on the sale open in the counter window, reached through the global F_Posxs.
 * The member dialog turns a typed card number into a price factor, reprices the sale's lines in
 * the database and then tells the window; the resume dialog lists the parked sales and brings back
 * or deletes the chosen one. In both, the database call comes before the matching change to the
 * window or list, so a DbError leaves what is shown as it was and the dialog open. Activate()
 * resets the input of a dialog that is used again.
 */
#include "posxs_dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include "datamodule.h"
#include "line_logic.h"
#include "posxs.h"
#include "posxs_logic.h"
#include "prompt.h"
#include "shortcode.h"

namespace jxc {

TF_Posxs_SeleHy* F_Posxs_SeleHy = nullptr;
TF_Posxs_Jg* F_Posxs_Jg = nullptr;

TF_Posxs_SeleHy::TF_Posxs_SeleHy(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Posxs_SeleHy"));
    setWindowTitle(QStringLiteral("选择会员"));
    edtHybh = new QLineEdit;
    edtHybh->setObjectName(QStringLiteral("edtHybh"));
    // Card numbers are digits, as long as the card column holds.
    edtHybh->setMaxLength(kMemberCardLength);
    // The pattern matches empty text too, which confirm() needs: an empty box takes the member off
    // the sale.
    edtHybh->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtHybh));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("请输入会员编号："), edtHybh);
    form->addRow(new QLabel(QStringLiteral("若会员编号为空，则删除已选会员")));
    QPushButton* ok = layOutDialog(form, "btnOk", QStringLiteral("确定(F5)"), "btnCancel",
                                   QStringLiteral("取消(Esc)"));
    connect(ok, &QPushButton::clicked, this, &TF_Posxs_SeleHy::confirm);
    // Enter in the box confirms, as F5 and 确定 do.
    setEnterButton(ok);
}

void TF_Posxs_SeleHy::Activate() {
    edtHybh->clear();
    edtHybh->setFocus();
}

// Attaches the typed member, or detaches the current one when the box is empty. Each refusal
// returns before accept(), so the dialog stays open with the number still in the box.
void TF_Posxs_SeleHy::confirm() {
    if (!F_Posxs) return;
    const QString text = SanitizeSqlText(edtHybh->text().trimmed());
    try {
        if (!text.isEmpty()) {
            CounterMember m;
            if (!FindCounterMember(text, &m)) {
                Prompt::Info(QStringLiteral("会员不存在，请重新输入！"), this);
                return;
            }
            // A member whose discount is no factor to sell at is refused before anything
            // changes: the counter keeps the member and prices it had.
            const double factor = CounterMemberFactor(m.discount);
            if (const QString why = DiscountFactorRefusal(factor); !why.isEmpty()) {
                Prompt::Info(why, this);
                return;
            }
            // Repricing can throw, so it runs before setMember(); the other way round, a failure
            // would leave the window showing a member whose discount the lines don't have.
            RepriceCounterLines(F_Posxs->billNo(), factor);
            F_Posxs->setMember(m);
        } else {
            // Factor 1 is the factor of a sale without a member, so the lines lose the former
            // member's discount.
            RepriceCounterLines(F_Posxs->billNo(), 1);
            F_Posxs->clearMember();
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    // The prices were changed by sale number behind the grid's back; it has to be reopened to show
    // them, and the total brought up to date.
    F_Posxs->reloadLines();
    F_Posxs->updateBottomHjje();
    accept();
}

TF_Posxs_Jg::TF_Posxs_Jg(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Posxs_Jg"));
    setWindowTitle(QStringLiteral("解挂"));
    list = new QTableWidget(0, 2);
    list->setObjectName(QStringLiteral("cxGrid1"));
    list->setHorizontalHeaderLabels({QStringLiteral("销售单号"), QStringLiteral("商品名称")});
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->horizontalHeader()->setStretchLastSection(true);
    list->setColumnWidth(0, 140);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(F5)"));
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* dele = new QPushButton(QStringLiteral("删除(F3)"));
    dele->setObjectName(QStringLiteral("btnDele"));
    auto* quit = new QPushButton(QStringLiteral("退出(Esc)"));
    quit->setObjectName(QStringLiteral("btnExit"));
    buttons->addWidget(ok);
    buttons->addWidget(dele);
    buttons->addWidget(quit);
    setMainButton(ok);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("请选择要解挂的销售单：")));
    lay->addWidget(list, 1);
    lay->addLayout(buttons);
    resize(520, 360);
    connect(ok, &QPushButton::clicked, this, &TF_Posxs_Jg::resume);
    connect(dele, &QPushButton::clicked, this, &TF_Posxs_Jg::deleteParked);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_Posxs_Jg::Activate() {
    // Cleared before the query, so a failed load leaves an empty list rather than rows from the
    // last opening.
    list->setRowCount(0);
    QList<ParkedCounterSale> sales;
    try {
        sales = ParkedCounterSales();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    for (const ParkedCounterSale& s : sales) {
        const int row = list->rowCount();
        list->insertRow(row);
        list->setItem(row, 0, new QTableWidgetItem(s.billNo));
        list->setItem(row, 1, new QTableWidgetItem(s.goodsNames));
    }
    // With the first row current, confirming at once resumes that sale. An empty list has current
    // row -1, which resume() and deleteParked() both test for.
    if (list->rowCount() > 0) list->setCurrentCell(0, 0);
    list->setFocus();
}

void TF_Posxs_Jg::resume() {
    if (!F_Posxs) return;
    const int row = list->currentRow();
    try {
        if (row < 0) {
            // Nothing to resume: the counter starts afresh.
            F_Posxs->setInitValue();
        } else {
            const QString no = list->item(row, 0)->text();
            // The sale is brought back in the database first, then the window is opened on its
            // number. If this throws, the window keeps the sale it had.
            ResumeCounterSale(no);
            F_Posxs->setInitValue(no);
            F_Posxs->updateBottomHjje();
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    accept();
}

// Deletes the current row's sale and leaves the dialog open, so several can be removed in turn.
void TF_Posxs_Jg::deleteParked() {
    const int row = list->currentRow();
    if (row < 0) return;
    try {
        DeleteParkedCounterSale(list->item(row, 0)->text());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    // Reached only when the delete succeeded; after an error the row stays listed.
    list->removeRow(row);
}

void TF_Posxs_Jg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F3) {
        deleteParked();
        return;
    }
    BaseWindow::keyPressEvent(event);
}

}  // namespace jxc
