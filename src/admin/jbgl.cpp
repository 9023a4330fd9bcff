/*
 * Runs the shift handover window: one page shows the current shift's figures and takes two cash
 * amounts, the other lists earlier handovers. Activate computes the shift into shift_, and the
 * labels, the printed sheet and the stored handover all work from that same snapshot. The typed
 * amounts pass through ReadTakings both for printing and for handing over, so the two apply the
 * same rules. The history page reads the shared query Q_Jbgl, which runHistory fills and done
 * clears. A completed handover closes the window and then calls loginDoor if one is set.
 */
#include "jbgl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "datagrid.h"
#include "datamodule.h"
#include "dberror.h"
#include "globals.h"
#include "keyedcombo.h"
#include "numbers_logic.h"
#include "prompt.h"
#include "report.h"

namespace jxc {

TF_Jbgl* F_Jbgl = nullptr;

namespace {

// Two decimals with a point and no thousands separators, so 1234.5 becomes "1234.50".
QString money(double v) {
    return QString::asprintf("%.2f", v);
}

// The figures in the window's order: object name, label, report variable.
struct FigureSlot {
    const char* name;
    const char* label;
    const char* variable;
    // A pointer to member lets one table serve both the labels and the report variables:
    // shift_.*(f.value) reads the figure from the current snapshot.
    double ShiftFigures::*value;
};
// The constructor slices this table by position: 0 to 3 purchases, 4 to 7 sales, 8 to 12 receipts
// and payments, 13 to 15 totals. Inserting or moving a row means changing those bounds too, or
// figures land in the wrong box.
const FigureSlot kFigures[] = {
    {"lJhyf", "采购进货应付：", "jhyf", &ShiftFigures::purchasePayable},
    {"lJhsf", "采购进货实付：", "jhsf", &ShiftFigures::purchasePaid},
    {"lThyt", "采购退货应退：", "thyt", &ShiftFigures::returnPayable},
    {"lThst", "采购退货实退：", "thst", &ShiftFigures::returnRefunded},
    {"lXsys", "商品销售应收：", "xsys", &ShiftFigures::salesReceivable},
    {"lXsss", "商品销售实收：", "xsss", &ShiftFigures::salesReceived},
    {"lXsyt", "销售应退金额：", "xsyt", &ShiftFigures::customerReturnDue},
    {"lXsst", "销售实退金额：", "xsst", &ShiftFigures::customerReturnRefunded},
    {"lFysr", "费用收入支出：", "fysrzc", &ShiftFigures::feeIncome},
    {"lXjyh", "现金银行支出：", "xjyhzc", &ShiftFigures::cashBank},
    {"lSkd", "收款单收款：", "skdsk", &ShiftFigures::collections},
    {"lFkd", "付款单付款：", "fkdfk", &ShiftFigures::payments},
    {"lScdj", "删除单据收支：", "scdj", &ShiftFigures::deletions},
    {"lDbjy", "前班结余：", "dbjy", &ShiftFigures::previousBalance},
    {"lDbsk", "当班收款总计：", "dbsk", &ShiftFigures::received},
    {"lJjje", "交接金额：", "jjje", &ShiftFigures::handedOver},
};

QLabel* valueLabel(const char* name) {
    auto* l = new QLabel;
    l->setObjectName(QLatin1String(name));
    return l;
}

QDateEdit* dateEdit(const char* name) {
    auto* d = new QDateEdit;
    d->setObjectName(QLatin1String(name));
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setCalendarPopup(true);
    return d;
}

// The length limit only caps typing; whether the text is an acceptable amount is decided by
// ReadTakings when it is used.
QLineEdit* moneyEdit(const char* name) {
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(10);
    return e;
}

}  // namespace

TF_Jbgl::TF_Jbgl(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Jbgl"));
    setWindowTitle(QStringLiteral("操作员交班管理"));
    pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("pcJbgl"));

    // Page 1: the current shift.
    auto* current = new QWidget;
    auto* curLay = new QVBoxLayout(current);
    auto* head = new QFormLayout;
    head->addRow(QStringLiteral("当前操作员："), valueLabel("lAdmin"));
    auto* period = new QHBoxLayout;
    period->addWidget(valueLabel("lStart"));
    period->addWidget(new QLabel(QStringLiteral("至")));
    period->addWidget(valueLabel("lEnd"));
    period->addStretch();
    head->addRow(QStringLiteral("当班时间："), period);
    curLay->addLayout(head);
    auto* stats = new QGroupBox(QStringLiteral("当班业务统计"));
    auto* statsLay = new QHBoxLayout(stats);
    // The range is half open: panel(title, 4, 8) adds the rows for entries 4, 5, 6 and 7. Each
    // value label gets its object name from the table, which is how figure() finds it later.
    const auto panel = [&](const QString& title, int from, int to) {
        auto* box = new QGroupBox(title);
        auto* form = new QFormLayout(box);
        for (int i = from; i < to; ++i)
            form->addRow(QString::fromUtf8(kFigures[i].label), valueLabel(kFigures[i].name));
        statsLay->addWidget(box);
    };
    panel(QStringLiteral("采购情况："), 0, 4);
    panel(QStringLiteral("销售情况："), 4, 8);
    panel(QStringLiteral("收款付款："), 8, 13);
    curLay->addWidget(stats);
    auto* totals = new QFormLayout;
    for (int i = 13; i < 16; ++i)
        totals->addRow(QString::fromUtf8(kFigures[i].label), valueLabel(kFigures[i].name));
    totals->addRow(QStringLiteral("上交营业款："), tsjje = moneyEdit("tsjje"));
    totals->addRow(QStringLiteral("下放营业款："), txfje = moneyEdit("txfje"));
    curLay->addLayout(totals);
    curLay->addStretch();
    pages->addTab(current, QStringLiteral("当前交班信息"));

    // Page 2: the earlier handovers.
    auto* history = new QWidget;
    auto* hisLay = new QVBoxLayout(history);
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("交班时间：")));
    filter->addWidget(date1 = dateEdit("date1"));
    filter->addWidget(new QLabel(QStringLiteral("至")));
    filter->addWidget(date2 = dateEdit("date2"));
    filter->addWidget(new QLabel(QStringLiteral("操作员：")));
    comAdmin = new QComboBox;
    comAdmin->setObjectName(QStringLiteral("comAdmin"));
    filter->addWidget(comAdmin);
    auto* query = new QPushButton(QStringLiteral("查询"));
    query->setObjectName(QStringLiteral("btnQuery"));
    auto* printList = new QPushButton(QStringLiteral("打印"));
    printList->setObjectName(QStringLiteral("btnPrintList"));
    filter->addWidget(query);
    filter->addWidget(printList);
    filter->addStretch();
    hisLay->addLayout(filter);
    grid = new DataGrid;
    grid->setObjectName(QStringLiteral("cxGrid1"));
    // The model is the data module's named query, not one owned by this window, so the rows stay
    // in it until done clears it.
    grid->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Jbgl")));
    grid->addColumn(QStringLiteral("jb_time"), QStringLiteral("交班时间"), 150);
    grid->addColumn(QStringLiteral("jb_curruser"), QStringLiteral("交班操作员"), 100);
    grid->addColumn(QStringLiteral("jb_nextuser"), QStringLiteral("接班操作员"), 100);
    for (const auto& [field, caption] :
         {std::pair{"jb_jjzje", "交接金额"}, std::pair{"jb_bbskzje", "本班收款总额"},
          std::pair{"jb_sjyyk", "上交营业款"}, std::pair{"jb_xfyyk", "下放营业款"}}) {
        grid->addColumn(QLatin1String(field), QString::fromUtf8(caption), 100, ColumnKind::Money());
        grid->setFooter(QLatin1String(field), FooterItem::Sum());
    }
    grid->setFooter(QStringLiteral("jb_time"), FooterItem::Count(QStringLiteral("记录数：")));
    hisLay->addWidget(grid, 1);
    pages->addTab(history, QStringLiteral("历次交班记录"));

    btnPrint = new QPushButton(QStringLiteral("打印交班记录(F6)"));
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    auto* start = new QPushButton(QStringLiteral("开始交班(F5)"));
    start->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("取消(Esc)"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    setMainButton(start);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnPrint);
    bottom->addStretch();
    bottom->addWidget(start);
    bottom->addWidget(cancel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(pages, 1);
    lay->addLayout(bottom);
    resize(840, 520);

    // The sheet button belongs to the current shift, so it is hidden on the history page. Opening
    // that page runs the query again, which picks up handovers stored since the last run.
    connect(pages, &QTabWidget::currentChanged, this, [this](int page) {
        btnPrint->setVisible(page == 0);
        if (page == 1 && !filling_) runHistory();
    });
    // Refilling the combo box also emits this signal, so filling_ holds the query back until
    // Activate has set everything.
    connect(comAdmin, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) runHistory();
    });
    connect(query, &QPushButton::clicked, this, &TF_Jbgl::runHistory);
    connect(printList, &QPushButton::clicked, this, [this] { listReport().preview(this); });
    connect(btnPrint, &QPushButton::clicked, this, &TF_Jbgl::printSheet);
    connect(start, &QPushButton::clicked, this, &TF_Jbgl::handOver);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Looks the label up by object name, and callers use the result unchecked, so each name passed
// must match one given to valueLabel in the constructor.
QLabel* TF_Jbgl::figure(const char* name) const {
    return findChild<QLabel*>(QLatin1String(name));
}

// Takes a new snapshot and redraws it. Both amount boxes are reset to 0, so a caller that wants to
// keep typed amounts must save them first.
void TF_Jbgl::showShift() {
    shift_ = ComputeShift(curAdminName, clock());
    figure("lAdmin")->setText(shift_.operatorName);
    figure("lStart")->setText(shift_.start);
    figure("lEnd")->setText(shift_.end);
    for (const FigureSlot& f : kFigures) figure(f.name)->setText(money(shift_.*(f.value)));
    tsjje->setText(QStringLiteral("0"));
    txfje->setText(QStringLiteral("0"));
}

void TF_Jbgl::Activate() {
    // Resetting the page and the combo box would each trigger a query with half-set filters. The
    // flag suppresses those, and one runHistory at the end uses the final dates and operator.
    filling_ = true;
    pages->setCurrentIndex(0);
    btnPrint->setVisible(true);
    showShift();
    const QDate today = clock().date();
    date1->setDate(today);
    date2->setDate(today);
    // "所有操作员", then the operators in id order, the list as wide as its items.
    FillCxComboItems(comAdmin, QStringLiteral("jxc_admin"), QStringLiteral("a_name"),
                     QStringLiteral("id"), QStringLiteral("0"), QStringLiteral("所有操作员"));
    comAdmin->setCurrentIndex(0);
    filling_ = false;
    runHistory();
}

void TF_Jbgl::runHistory() {
    const QString from = date1->date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString to = date2->date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString chosen = comAdmin->currentText();
    // Index 0 is the entry for all operators and goes to the query as an empty name, while the
    // heading still shows its caption.
    const QString name = comAdmin->currentIndex() > 0 ? chosen : QString();
    // The heading values and the opening of the query are passed together, so the printed list is
    // headed by the filters of this run.
    historyHeading_.record(ReportHeading::OfPeriod(from, to, {{QStringLiteral("uName"), chosen}}),
                           [&] { OpenHandoverHistory(from, to, name); });
}

// Amounts are checked first, and AppendHandover runs only if they were accepted. Either step
// reports a refusal through r, and any refusal or database error leaves the window open.
void TF_Jbgl::handOver() {
    double paidUp = 0, handedDown = 0;
    QString r = ReadTakings(tsjje->text(), txfje->text(), &paidUp, &handedDown);
    try {
        // The snapshot on screen is passed, not a fresh computation, so what gets stored is what
        // the operator saw. If the shift has moved on, the call answers kShiftChanged.
        if (r.isEmpty()) r = AppendHandover(shift_, paidUp, handedDown);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    if (!r.isEmpty()) {
        Prompt::Info(r, this);
        // Another copy handed over meanwhile: the figures are shown afresh, the typed
        // amounts stay.
        if (r == kShiftChanged) {
            // showShift sets both boxes to 0, so their texts are copied out before it and put back
            // afterwards.
            const QString paidText = tsjje->text(), downText = txfje->text();
            showShift();
            tsjje->setText(paidText);
            txfje->setText(downText);
        }
        return;
    }
    // Closing comes first, so the history query is already cleared when the login step starts.
    accept();
    if (loginDoor) loginDoor();
}

void TF_Jbgl::printSheet() {
    // The sheet prints only amounts the handover would take: a refused one is said here,
    // as the handover says it, and nothing is printed.
    double paidUp = 0, handedDown = 0;
    if (const QString r = ReadTakings(tsjje->text(), txfje->text(), &paidUp, &handedDown);
        !r.isEmpty()) {
        Prompt::Info(r, this);
        return;
    }
    sheetReport().preview(this);
}

// Figures come from shift_ and not from the label texts, so the sheet matches the snapshot a
// handover would store.
Report TF_Jbgl::sheetReport() const {
    Report r(QStringLiteral("jbgl_sheet"));
    r.setVariable(QStringLiteral("date1"), ReportText(shift_.start));
    r.setVariable(QStringLiteral("date2"), ReportText(shift_.end));
    r.setVariable(QStringLiteral("aname"), ReportText(shift_.operatorName));
    for (const FigureSlot& f : kFigures)
        r.setVariable(QLatin1String(f.variable), ReportText(money(shift_.*(f.value))));
    // The typed amounts as the handover would store them, with two decimals; amounts it
    // would refuse print as nothing (printSheet does not print them).
    double paidUp = 0, handedDown = 0;
    const bool taken = ReadTakings(tsjje->text(), txfje->text(), &paidUp, &handedDown).isEmpty();
    r.setVariable(QStringLiteral("sjje"), ReportText(taken ? money(paidUp) : QString()));
    r.setVariable(QStringLiteral("xfje"), ReportText(taken ? money(handedDown) : QString()));
    return r;
}

Report TF_Jbgl::listReport() const {
    Report r(QStringLiteral("jbgl_list"));
    // Headed with the query that listed the rows, whatever the boxes show now.
    historyHeading_.applyTo(&r);
    r.addDataset(QStringLiteral("rows"), grid->printDataset());
    return r;
}

void TF_Jbgl::keyPressEvent(QKeyEvent* event) {
    // F6 prints the handover sheet while the current shift is shown.
    if (event->key() == Qt::Key_F6 && event->modifiers() == Qt::NoModifier) {
        // On the history page F6 prints nothing, but the key is still accepted and goes no
        // further.
        if (pages->currentIndex() == 0) printSheet();
        event->accept();
        return;
    }
    BaseWindow::keyPressEvent(event);
}

// Both accept and reject end here, so the shared query is emptied whichever way the window closes;
// the next Activate fills it again.
void TF_Jbgl::done(int r) {
    F_DataModule->NamedQuery(QStringLiteral("Q_Jbgl"))->clear();
    BaseWindow::done(r);
}

}  // namespace jxc
