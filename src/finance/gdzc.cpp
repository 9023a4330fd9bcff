/*
 * Shows the fixed asset movements of a period with the total and opening amounts above them, and
 * posts increases, decreases and the opening amount through small dialogs. The main window opens a
 * dialog, waits for it to close, then reads the labels and the list again, so the dialogs never
 * touch the window themselves. Dates come from the period row, while the kind of movement is held
 * in kind_ and set from the grid's menu. The heading recorded with the list is completed with the
 * totals at print time.
 */
#include "gdzc.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QVBoxLayout>

#include "account_widgets.h"
#include "amount_box.h"
#include "datagrid.h"
#include "datamodule.h"
#include "finance_widgets.h"
#include "gdzc_logic.h"
#include "keyedcombo.h"
#include "modal.h"
#include "prompt.h"

namespace jxc {

TF_Gdzc* F_Gdzc = nullptr;
TF_Gdzc_Zj* F_Gdzc_Zj = nullptr;
TF_Gdzc_Js* F_Gdzc_Js = nullptr;
TF_Gdzc_Qc* F_Gdzc_Qc = nullptr;

using account_widgets::button;
using account_widgets::named;
using namespace finance_widgets;

namespace {

// Gives the date in the year-first text form in which both postings here pass it on. It is read at
// each call, so a dialog left open past midnight posts under the new day.
QString today() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

// One class serves both directions: increase_ sets the names and captions here and later chooses
// the posting function. Values are filled in by Activate, as the dialog is reused.
TF_Gdzc_Move::TF_Gdzc_Move(bool increase, QWidget* parent)
    : BaseWindow(parent), increase_(increase) {
    setObjectName(increase ? QStringLiteral("F_Gdzc_Zj") : QStringLiteral("F_Gdzc_Js"));
    setWindowTitle(increase ? QStringLiteral("资产增加") : QStringLiteral("减少资产"));
    tje = named(new AmountBox, "tje");
    // A negative amount reaches the save, which refuses it with its own message.
    tje->setMinimum(-tje->maximum());
    comUser = named(new QComboBox, "comUser");
    tnote = named(new QLineEdit, "tnote");
    tnote->setMaxLength(100);
    RefuseQuoteCharacters(tnote);
    auto* form = new QFormLayout;
    form->addRow(increase ? QStringLiteral("增加金额：") : QStringLiteral("减少金额："), tje);
    form->addRow(QStringLiteral("经办人："), comUser);
    form->addRow(QStringLiteral("附加说明："), tnote);
    // layOutDialog places the form and the buttons and returns the add button, the one connected
    // here.
    QPushButton* add = layOutDialog(form, "btnAdd", QStringLiteral("增加(F5)"), "btnExit",
                                    QStringLiteral("退出(Esc)"));
    connect(add, &QPushButton::clicked, this, &TF_Gdzc_Move::btnAddClick);
}

// Runs for each new movement, so the employees are current and the amount and note of the last one
// are gone.
void TF_Gdzc_Move::Activate() {
    FillHandlers(comUser);
    tje->setValue(0);
    tnote->clear();
}

void TF_Gdzc_Move::btnAddClick() {
    double amount = 0;
    if (!ReadTypedAmount(this, tje, QStringLiteral("金额"), &amount)) return;
    // The members are filled by position: date, amount, handler's name, note, handler's key. Four
    // of them are strings, so exchanging two would still compile and post the wrong text.
    const AssetMovement m{today(), amount, comUser->currentText(), tnote->text(),
                          CurrentComboKey(comUser)};
    // Both functions take the same movement, with the amount as typed; the direction lies only in
    // which of them is called. The dialog closes only when the save went through.
    if (Saved(this, [&] { return increase_ ? PostAssetIncrease(m) : PostAssetDecrease(m); }))
        accept();
}

TF_Gdzc_Qc::TF_Gdzc_Qc(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Gdzc_Qc"));
    setWindowTitle(QStringLiteral("固定资产期初建账"));
    tje = named(new AmountBox, "tje");
    // A negative amount reaches the save, which refuses it with its own message.
    tje->setMinimum(-tje->maximum());
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("期初金额："), tje);
    QPushButton* add = layOutDialog(form, "btnAdd", QStringLiteral("增加(F5)"), "btnExit",
                                    QStringLiteral("退出(Esc)"));
    connect(add, &QPushButton::clicked, this, &TF_Gdzc_Qc::btnAddClick);
}

void TF_Gdzc_Qc::Activate() {
    tje->setValue(0);
}

void TF_Gdzc_Qc::btnAddClick() {
    double amount = 0;
    if (!ReadTypedAmount(this, tje, QStringLiteral("期初金额"), &amount)) return;
    // A refused or failed posting returns here, so the dialog stays open with the amount still in
    // it.
    if (!Saved(this, [&] { return PostAssetOpening(today(), amount); })) return;
    // The message appears over the dialog while it is still open, so it has to come before accept.
    Prompt::Info(QStringLiteral("保存成功！"), this);
    accept();
}

TF_Gdzc::TF_Gdzc(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Gdzc"));
    setWindowTitle(QStringLiteral("财务报表管理--固定资产"));
    auto* bar = new QHBoxLayout;
    lZe = named(new QLabel, "lZe");
    lQc = named(new QLabel, "lQc");
    bar->addWidget(lZe);
    bar->addSpacing(20);
    bar->addWidget(lQc);
    bar->addStretch();
    QPushButton* zj = button(bar, "btnZj", QStringLiteral("资产增加"));
    QPushButton* js = button(bar, "btnJs", QStringLiteral("资产减少"));
    QPushButton* qc = button(bar, "btnQc", QStringLiteral("期初建账"));
    QPushButton* print = button(bar, "btnPrint", QStringLiteral("打印"));
    QPushButton* quit = button(bar, "btnExit", QStringLiteral("退出"));

    // The two date fields come into being in this call, and its lambda runs the query when a
    // preset is chosen.
    auto* filter = PeriodRow(this, &tdate1, &tdate2, [this] { query(); });
    QPushButton* q = button(filter, "btnQuery", QStringLiteral("查询(F2)"));
    filter->addStretch();
    auto* caption = new QLabel(QStringLiteral("固定资产明细"));
    caption->setStyleSheet(QStringLiteral("font-weight: bold;"));

    grid_ = named(new DataGrid, "cxGrid1");
    // The grid keeps this named query as its model from here on; query() later fills it through
    // OpenAssetMovements.
    F_DataModule->NamedQuery(QStringLiteral("Q_Gdzc"))->clear();
    grid_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Gdzc")));
    grid_->addColumn(QStringLiteral("zc_rq"), QStringLiteral("发生日期"), 90);
    grid_->addColumn(QStringLiteral("zc_lx"), QStringLiteral("类型"), 90);
    grid_->addColumn(QStringLiteral("zc_je"), QStringLiteral("金额"), 110, ColumnKind::Money());
    grid_->addColumn(QStringLiteral("u_name"), QStringLiteral("经办人"), 80);
    grid_->addColumn(QStringLiteral("zc_note"), QStringLiteral("附加说明"), 260);
    grid_->setFooter(0, FooterItem::Count(QStringLiteral("记录数：")));
    // Sums the rows listed, so the figure follows the period and the kind chosen, unlike the total
    // in the label above.
    grid_->setFooter(QStringLiteral("zc_je"), FooterItem::Sum());
    auto* menu = new QMenu(this);
    // The three menu items differ only in the kind they set before querying. The choice stays in
    // force for later queries, including F2 and the date presets, until another item is picked or
    // the window is activated.
    menu->addAction(QStringLiteral("显示增加资产(&X)"), this, [this] {
        kind_ = kAssetIncrease;
        query();
    });
    menu->addAction(QStringLiteral("显示减少资产(&Y)"), this, [this] {
        kind_ = kAssetDecrease;
        query();
    });
    menu->addAction(QStringLiteral("显示所有(&Z)"), this, [this] {
        // An empty kind stands for all movements.
        kind_.clear();
        query();
    });
    grid_->setContextMenu(menu);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addLayout(filter);
    lay->addWidget(caption);
    lay->addWidget(grid_, 1);
    resize(820, 560);

    connect(zj, &QPushButton::clicked, this, [this] {
        // Each dialog is created when first needed and then kept in its global pointer for the
        // next use.
        if (!F_Gdzc_Zj) F_Gdzc_Zj = new TF_Gdzc_Zj();
        openDialog(F_Gdzc_Zj);
    });
    connect(js, &QPushButton::clicked, this, [this] {
        if (!F_Gdzc_Js) F_Gdzc_Js = new TF_Gdzc_Js();
        openDialog(F_Gdzc_Js);
    });
    connect(qc, &QPushButton::clicked, this, &TF_Gdzc::btnQcClick);
    connect(print, &QPushButton::clicked, this, &TF_Gdzc::print);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(q, &QPushButton::clicked, this, &TF_Gdzc::query);
}

// The period and the kind are reset before the query that reads them, so a filter left from the
// last use doesn't carry over.
void TF_Gdzc::Activate() {
    SetThisMonth(tdate1, tdate2);
    kind_.clear();
    refreshLabels();
    query();
}

void TF_Gdzc::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2) {
        query();
        return;
    }
    // Every key other than F2 is left to the base window.
    BaseWindow::keyPressEvent(event);
}

// Without a totals record the labels keep the text they have, which is blank in a window that has
// never shown any.
void TF_Gdzc::refreshLabels() {
    const AssetTotals t = ReadAssetTotals();
    if (!t.exists) return;
    lZe->setText(AssetTotalLabel(t.total));
    lQc->setText(AssetOpeningLabel(t.opening));
}

void TF_Gdzc::query() {
    // Both dates are read once, so the recorded heading and the rows share one period. The heading
    // gets no title yet; print() adds it.
    const QString from = DateText(tdate1), to = DateText(tdate2);
    listHeading_.record(ReportHeading::OfPeriod(from, to),
                        [&] { OpenAssetMovements(from, to, kind_); });
}

// After a dialog the labels are refreshed and the list is queried again.
void TF_Gdzc::openDialog(BaseWindow* dialog) {
    // The code after this line runs once the dialog is closed, whether it saved or was cancelled,
    // so both ways lead to a fresh reading.
    ShowModal(dialog);
    refreshLabels();
    query();
}

// Whether an opening amount may be entered is asked before the dialog is shown, so a refusal costs
// the user no typing. The reason is shown as a message and nothing else happens.
void TF_Gdzc::btnQcClick() {
    if (const QString r = AssetOpeningRefusal(); !r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    if (!F_Gdzc_Qc) F_Gdzc_Qc = new TF_Gdzc_Qc();
    openDialog(F_Gdzc_Qc);
}

void TF_Gdzc::print() {
    // The period the list was queried over, whatever the boxes show now; the totals as the
    // labels show them.
    ReportHeading h = listHeading_;
    // These values are set on a copy, so the heading recorded by the query stays as it was for the
    // next print.
    h.set(QStringLiteral("title"), QStringLiteral("固定资产明细表"));
    // The subtitle joins both label texts, and each is also handed over under a name of its own
    // below, so a print layout can use either form.
    h.set(QStringLiteral("subtitle"), lZe->text() + QStringLiteral("    ") + lQc->text());
    h.set(QStringLiteral("gdzcze"), lZe->text());
    h.set(QStringLiteral("qcje"), lQc->text());
    // The caption order is that of the printed columns, with the remark before the handler, not
    // that of the grid.
    PreviewGridList(grid_,
                    {QStringLiteral("发生日期"), QStringLiteral("类型"), QStringLiteral("金额"),
                     QStringLiteral("附加说明"), QStringLiteral("经办人")},
                    h.texts(), this);
}

}  // namespace jxc
