/*
 * Runs a bill line import on two stacked panels, with one result, read_, carried from the first to
 * the second. openWorkbook has ReadLineImport fill the scratch list and keeps the id range and
 * counters; btnNextClick opens the grid's query over that range, and btnImportClick hands the same
 * read to ImportLines with the target's bill number. Next is enabled only after a successful read.
 * The grid's model comes from F_DataModule, not from the dialog, so it is cleared on opening,
 * going back and closing.
 */
#include "line_import_dialog.h"

#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <utility>

#include "datagrid.h"
#include "datamodule.h"
#include "file_dialogs.h"
#include "import_logic.h"
#include "modal.h"
#include "prompt.h"
#include "shell_open.h"

namespace jxc {

namespace {

const QString kGridQuery = QStringLiteral("Q_JhImport");

QPushButton* Button(QBoxLayout* row, const QString& text, const char* name) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    row->addWidget(b);
    return b;
}

QLabel* Title(const QString& text, const char* name) {
    auto* l = new QLabel(text);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    l->setFont(f);
    return l;
}

}  // namespace

// config is held by reference, so it must outlive the dialog, while target is moved in and owned.
LineImportDialog::LineImportDialog(const LineImportConfig& config, const Texts& texts,
                                   Target target, QWidget* parent)
    : BaseWindow(parent), config_(config), target_(std::move(target)) {
    setWindowTitle(texts.caption);
    panels_ = new QStackedWidget(this);
    panels_->setObjectName(QStringLiteral("panels"));
    // The stack numbers its pages in the order they are added, and Panel relies on it: prepare is
    // 0, check is 1.
    buildPreparePanel(texts.instructions);
    buildCheckPanel();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panels_);
    resize(760, 480);
}

void LineImportDialog::buildPreparePanel(const QString& instructions) {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* v = new QVBoxLayout(panel);
    v->addWidget(Title(QStringLiteral("第一步：准备导入数据"), "lblStep1"));
    auto* text = new QLabel(instructions);
    text->setWordWrap(true);
    v->addWidget(text);
    v->addWidget(NewShellLink(
        QStringLiteral("软件提供的Excel模板"), QStringLiteral("linkTemplate"),
        [this] { return LineImportTemplatePath(config_); }, this));
    v->addStretch();
    auto* row = new QHBoxLayout;
    row->addStretch();
    btnOpen_ = Button(row, QStringLiteral("打开文件(F2)"), "btnOpen");
    btnNext_ = Button(row, QStringLiteral("下一步(&N)"), "btnNext");
    QPushButton* cancel = Button(row, QStringLiteral("取消(Esc)"), "btnCancel1");
    connect(btnOpen_, &QPushButton::clicked, this, &LineImportDialog::btnOpenClick);
    connect(btnNext_, &QPushButton::clicked, this, &LineImportDialog::btnNextClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    v->addLayout(row);
    panels_->addWidget(panel);
}

void LineImportDialog::buildCheckPanel() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel2"));
    auto* v = new QVBoxLayout(panel);
    v->addWidget(Title(QStringLiteral("选择要导入的 商品"), "lblStep2"));

    grid_ = new DataGrid;
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    // A model left over from an earlier account set must not be read while binding.
    F_DataModule->NamedQuery(kGridQuery)->clear();
    grid_->setModel(F_DataModule->NamedQuery(kGridQuery));
    grid_->addColumn(QStringLiteral("rowno"), QString(), 40, ColumnKind::Integer());
    grid_->addColumn(QStringLiteral("zt"), QString(), 30);
    grid_->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 100);
    grid_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 150);
    grid_->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    grid_->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 90);
    // The transfer import reads no price.
    if (config_.colPrice >= 0)
        grid_->addColumn(QStringLiteral("ts_dj"), QStringLiteral("单价"), 80, ColumnKind::Money(2));
    // The sales import reads a discount factor and shows it.
    if (config_.colFactor >= 0)
        grid_->addColumn(QStringLiteral("ts_dzl"), QStringLiteral("折扣"), 60,
                         ColumnKind::Money(2));
    grid_->addColumn(QStringLiteral("ts_sl"), QStringLiteral("数量"), 70, ColumnKind::Quantity(2));
    grid_->addColumn(QStringLiteral("ts_note"), QStringLiteral("提示信息"), 160);
    // Rows that cannot be imported stand out.
    const QAbstractItemModel* model = grid_->model();
    // st is no grid column, so it is looked up by field name; a negative result means the model
    // lacks the field, and no row is red then. Status 2 is red under every config, 0 under none,
    // and 1 only when importsNameDiffers is false.
    grid_->setRedPredicate([this, model](const QModelIndex& index) {
        const int status = grid_->gridModel()->sourceColumnOfField(QStringLiteral("st"));
        return status >= 0 && !config_.importable(model->index(index.row(), status).data().toInt());
    });
    v->addWidget(grid_, 1);

    // The legend beside the list: "符号：", each status's symbol with its meaning, and where
    // a row's problem is told.
    auto* legend = new QWidget;
    legend->setObjectName(QStringLiteral("legend"));
    auto* legendRow = new QHBoxLayout(legend);
    legendRow->setContentsMargins(0, 0, 0, 0);
    legendRow->setSpacing(14);  // the items apart, the last one's quotes included
    const auto legendLabel = [legendRow](const QString& text, const QString& name) {
        auto* l = new QLabel(text);
        l->setObjectName(name);
        legendRow->addWidget(l);
    };
    legendLabel(QStringLiteral("符号："), QStringLiteral("lblSymbols"));
    for (int status : {kImportRowCorrect, kImportRowNameDiffers, kImportRowRefused}) {
        // Indexed by the status value, so the texts must stay in the order 0, 1, 2.
        static const char* const kTexts[] = {"表示数据正确", "表示数据存在问题，但可导入",
                                             "表示不可导入"};
        legendLabel(
            LineImportSymbol(status) + QStringLiteral(" ") + QString::fromUtf8(kTexts[status]),
            QStringLiteral("lblLegend") + QString::number(status));
    }
    legendLabel(QStringLiteral("“提示信息”列有详细说明"), QStringLiteral("lblNoteColumn"));
    legendRow->addStretch();
    v->addWidget(legend);

    auto* row = new QHBoxLayout;
    row->addStretch();
    QPushButton* prev = Button(row, QStringLiteral("上一步(&P)"), "btnPrev");
    btnImport_ = Button(row, QStringLiteral("导入(F5)"), "btnImport");
    QPushButton* cancel = Button(row, QStringLiteral("取消(Esc)"), "btnCancel2");
    connect(prev, &QPushButton::clicked, this, &LineImportDialog::btnPrevClick);
    connect(btnImport_, &QPushButton::clicked, this, &LineImportDialog::btnImportClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    v->addLayout(row);
    panels_->addWidget(panel);
}

int LineImportDialog::currentPanel() const {
    return panels_->currentIndex();
}

void LineImportDialog::resetCounters() {
    // A fresh read has total 0 and the ids 0 to -1, a range that matches no scratch row.
    read_ = LineImportRead();
    btnNext_->setEnabled(false);
}

void LineImportDialog::Activate() {
    // done() leaves read_ and the current panel as they were, so a dialog shown again is put back
    // to its start here.
    resetCounters();
    F_DataModule->NamedQuery(kGridQuery)->clear();
    panels_->setCurrentIndex(PanelPrepare);
}

void LineImportDialog::done(int result) {
    // accept() and reject() both end here, so a cancelled import gets the same cleanup as a
    // finished one.
    F_DataModule->NamedQuery(kGridQuery)->clear();
    CloseExcelConnection();
    BaseWindow::done(result);
}

void LineImportDialog::keyPressEvent(QKeyEvent* event) {
    // F2 opens a file while the first panel is shown. F5 imports from the check panel, once
    // the rows read have been shown; on the first panel with no file read it says that there
    // is nothing to import.
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        // The stack hides the page that is not current, so visibility tells which panel is shown;
        // on the check panel F2 is swallowed without effect.
        if (btnOpen_->isVisible()) btnOpen_->click();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        // With 12 rows read and the first panel still shown, neither test holds and F5 does
        // nothing: the check panel has to be opened first.
        if (btnImport_->isVisible() || read_.counters.total == 0) btnImportClick();
        event->accept();
        return;
    }
    BaseWindow::keyPressEvent(event);
}

void LineImportDialog::btnOpenClick() {
    const QString path = ChooseOpenFile(this, FileKind::Workbook);
    if (!path.isEmpty()) openWorkbook(path);
}

void LineImportDialog::openWorkbook(const QString& path) {
    // The earlier ids lose their meaning once ReadLineImport empties the scratch list, so they are
    // dropped before it runs.
    resetCounters();
    try {
        read_ = ReadLineImport(config_, path);
    } catch (const DbError& e) {
        // Nothing was written: the check rows are written in one transaction.
        resetCounters();
        Prompt::Error(e.message(), this);
        return;
    }
    if (!read_.ok) {
        resetCounters();
        Prompt::InfoDetail(kImportNotExcelText, ImportSheetProblem(path), this);
        return;
    }
    // A sheet without rows is ok too: Next then shows an empty grid, and importing reports that
    // there is no data.
    btnNext_->setEnabled(true);
}

void LineImportDialog::btnNextClick() {
    panels_->setCurrentIndex(PanelCheck);
    // rowno counts the check rows in this range, so ids 41 to 52 show as 1 to 12; skipped sheet
    // rows have no check row and leave no gap.
    F_DataModule->OpenNamedQuery(kGridQuery, LineImportGridSql(config_),
                                 {read_.firstId, read_.lastId});
}

void LineImportDialog::btnPrevClick() {
    // Back to the first panel: the rows read are forgotten, a file must be opened again.
    panels_->setCurrentIndex(PanelPrepare);
    resetCounters();
    F_DataModule->NamedQuery(kGridQuery)->clear();
}

void LineImportDialog::btnImportClick() {
    // total counts the sheet rows read, not the importable ones. Five refused rows pass this test,
    // ImportLines writes 0 lines, which equals 5 - 5 - 0, and the summary reports 0 imported and 5
    // failed.
    if (read_.counters.total == 0) {
        Prompt::Info(kImportNoDataText, this);
        return;
    }
    try {
        // The bill number is asked for at the click, so the lines go to the bill open now; an
        // empty one makes ImportLines throw noBillText.
        ImportLines(config_, target_.billNo(), read_);
    } catch (const DbError& e) {
        // Nothing was written: the lines go in in one transaction.
        Prompt::Error(e.message(), this);
        // The read and the panel are kept, so the import can be tried again, for instance once a
        // bill is open.
        return;
    }
    Prompt::Info(LineImportSummaryText(read_.counters), this);
    target_.linesChanged();
    accept();
    // Comes after the summary, which needs the counters; with total back at 0 the same read cannot
    // be imported twice.
    resetCounters();
}

}  // namespace jxc
