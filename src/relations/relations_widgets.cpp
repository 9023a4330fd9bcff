#include "relations_widgets.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "datagrid.h"
#include "datamodule.h"
#include "datepresets_menu.h"
#include "ghsgl.h"
#include "globals.h"
#include "keyedcombo.h"
#include "khgl.h"
#include "khjhgl_hh_logic.h"
#include "khjhgl_logic.h"
#include "line_picker_support.h"
#include "lookups.h"
#include "modal.h"
#include "panel_over.h"
#include "partner_logic.h"
#include "prompt.h"
#include "relations_clock_logic.h"
#include "report.h"

namespace jxc {

void CustomerPanel::build(QWidget* window, const char* name,
                          std::function<void(const QString&, const QString&)> chosen,
                          const PartnerKind& kind) {
    chosen_ = std::move(chosen);
    kind_ = &kind;
    panel = new QFrame(window);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    grid = new DataGrid(panel);
    grid->setObjectName(QString::fromLatin1(name) + QStringLiteral("Grid"));
    grid->addColumn(kind.codeColumn(), QStringLiteral("编号"), 70);
    grid->addColumn(kind.nameColumn(),
                    kind.supplier ? QStringLiteral("供货商名称") : QStringLiteral("客户名称"), 140);
    grid->addColumn(kind.col("lxr"), QStringLiteral("联系人"), 70);
    grid->addColumn(kind.col("tele"), QStringLiteral("联系电话"), 90);
    grid->addColumn(kind.col("address"), QStringLiteral("联系地址"), 140);
    grid->setModel(F_DataModule->NamedQuery(kind.query));
    grid->setMinimumRows(6);
    ok = new QPushButton(QStringLiteral("确定(F5)"), panel);
    ok->setObjectName(QString::fromLatin1(name) + QStringLiteral("Ok"));
    quit = new QPushButton(QStringLiteral("退出(Esc)"), panel);
    quit->setObjectName(QString::fromLatin1(name) + QStringLiteral("Exit"));
    buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(quit);
    auto* lay = new QVBoxLayout(panel);
    lay->addWidget(grid, 1);
    lay->addLayout(buttons);
    panel->hide();
    over_ = new PanelOver(panel, window, PanelSide::Below);
    over_->setExitButton(quit);
    QObject::connect(ok, &QPushButton::clicked, panel, [this] { choose(); });
    QObject::connect(quit, &QPushButton::clicked, panel, [this] { hide(); });
    QObject::connect(grid, &DataGrid::rowActivated, panel, [this](int) { choose(); });
}

void CustomerPanel::reload() const {
    if (kind_->supplier)
        OpenGhsList();
    else
        OpenKhList();
    grid->setModel(F_DataModule->NamedQuery(kind_->query));
}

void CustomerPanel::showFiltered(const QString& text, QWidget* below) const {
    grid->setFilter(GridFilter::anyContains(
        {kind_->nameColumn(), kind_->col("jm"), kind_->codeColumn()}, text.trimmed()));
    SelectFirstRow(grid);
    over_->setUnder(below);
    panel->show();
}

void CustomerPanel::setEscHides(bool hides) const {
    over_->setExitButton(hides ? quit : nullptr);
}

void CustomerPanel::hide() const {
    panel->hide();
}

bool CustomerPanel::isOpen() const {
    return panel->isVisible();
}

void CustomerPanel::choose() const {
    const int row = CurrentOrFirstRow(grid);
    if (row < 0) return;
    const QString code = ValueText(grid->value(row, kind_->codeColumn()));
    const QString name = ValueText(grid->value(row, kind_->nameColumn()));
    hide();
    if (chosen_) chosen_(code, name);
}

void LendRowView::build(const QString& gridCaption) {
    labels = new QWidget;
    auto* form = new QFormLayout(labels);
    const char* captions[] = {"商品编号：", "商品名称：", "借货日期：", "借货数量：", "借货单据："};
    const char* names[] = {"lgsn", "lgname", "ljhrq", "ljhsl", "ljhdj"};
    for (int i = 0; i < 5; ++i) {
        values_[i] = new QLabel;
        values_[i]->setObjectName(QString::fromLatin1(names[i]));
        form->addRow(QString::fromUtf8(captions[i]), values_[i]);
    }
    openRows = new QWidget;
    auto* lay = new QVBoxLayout(openRows);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(new QLabel(gridCaption));
    grid = new DataGrid(openRows);
    grid->setObjectName(QStringLiteral("gridJhlist"));
    grid->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 90);
    grid->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 150);
    grid->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 50);
    grid->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格型号"), 90);
    grid->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 60);
    grid->addColumn(QStringLiteral("jh_sl"), QStringLiteral("借货数量"), 80,
                    ColumnKind::Quantity(0));
    grid->setFooter(QStringLiteral("jh_sl"), FooterItem::Sum());
    grid->setFooter(0, FooterItem::Count(QStringLiteral("记录数：")));
    grid->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Jhlist")));
    grid->setMinimumRows(5);
    lay->addWidget(grid, 1);
}

void LendRowView::show(const LendRow& row) {
    const QString texts[] = {row.goodsSn, row.goodsName, row.lendDate, MoneyText(row.openQty),
                             row.billNo};
    for (int i = 0; i < 5; ++i) values_[i]->setText(texts[i]);
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_Jhlist"), OpenLendRowsSql(), {row.khSn});
}

void LendPeriod::setThisMonth() const {
    const QDate today = RelationsToday();
    from->setDate(QDate(today.year(), today.month(), 1));
    to->setDate(today);
}

QString LendPeriod::fromText() const {
    return from->date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString LendPeriod::toText() const {
    return to->date().toString(QStringLiteral("yyyy-MM-dd"));
}

LendPeriod AddLendPeriod(QHBoxLayout* lay, QWidget* owner, const QString& suffix,
                         std::function<void()> onPreset, const QString& caption) {
    LendPeriod p;
    p.from = bill_window::billDateEdit("tdate1");
    p.from->setObjectName(QStringLiteral("tdate1") + suffix);
    p.to = bill_window::billDateEdit("tdate2");
    p.to->setObjectName(QStringLiteral("tdate2") + suffix);
    lay->addWidget(new QLabel(caption));
    lay->addWidget(p.from);
    lay->addWidget(new QLabel(QStringLiteral("至")));
    lay->addWidget(p.to);
    QMenu* presets = MakeDatePresetMenu(
        owner, true,
        [p, onPreset = std::move(onPreset)](const DateRange& r) {
            p.from->setDate(r.from);
            p.to->setDate(r.to);
            if (onPreset) onPreset();
        },
        [] { return RelationsToday(); });
    auto* b = new QToolButton;
    b->setObjectName(QStringLiteral("btnDates") + suffix);
    b->setText(QStringLiteral("..."));
    b->setMenu(presets);
    b->setPopupMode(QToolButton::InstantPopup);
    lay->addWidget(b);
    return p;
}

void CustomerPanel::addModify(const char* name) {
    modi = new QPushButton(QStringLiteral("修改(F9)"), panel);
    modi->setObjectName(QLatin1String(name));
    buttons->insertWidget(buttons->indexOf(ok), modi);
    QObject::connect(modi, &QPushButton::clicked, panel, [this] { modify(); });
}

void CustomerPanel::modify() const {
    const int row = CurrentOrFirstRow(grid);
    if (row < 0) return;
    const QString code = ValueText(grid->value(row, kind_->codeColumn()));
    try {
        // The modify window changes the partner on the current row of the list.
        if (!PositionPartnerQuery(*kind_, code)) return;
        if (kind_->supplier)
            ShowModal(EnsureGhsglModi());
        else
            ShowModal(EnsureKhglModi());
        reload();
        grid->locate(kind_->codeColumn(), code);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), panel->window());
    }
}

bool CustomerPanel::handleKey(int key) const {
    if (!isOpen()) return false;
    // The keys press the buttons their captions name, as a click would.
    if (key == Qt::Key_F5) {
        ok->click();
        return true;
    }
    if (key == Qt::Key_F9 && modi) {
        modi->click();
        return true;
    }
    return false;
}

QHBoxLayout* HeadingRow(const QString& heading, QLabel** number) {
    auto* title = new QLabel(heading);
    title->setStyleSheet(QStringLiteral("font-size:16pt;font-weight:bold"));
    *number = new QLabel;
    (*number)->setObjectName(QStringLiteral("gldjh"));
    auto* top = new QHBoxLayout;
    top->addWidget(title);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("单号")));
    top->addWidget(*number);
    return top;
}

LendRowHeader AddLendRowHeader(QBoxLayout* lay, const char* dateName) {
    LendRowHeader h;
    auto* form = new QFormLayout;
    h.customer = new QLabel;
    h.customer->setObjectName(QStringLiteral("lkh"));
    h.warehouse = new QLabel;
    h.warehouse->setObjectName(QStringLiteral("lck"));
    h.date = bill_window::billDateEdit(dateName);
    h.handler = new QComboBox;
    h.handler->setObjectName(QStringLiteral("comUser"));
    h.note = new QLineEdit;
    h.note->setObjectName(QStringLiteral("tnote"));
    h.note->setMaxLength(32);
    form->addRow(QStringLiteral("客户名称："), h.customer);
    form->addRow(QStringLiteral("收货仓库："), h.warehouse);
    form->addRow(QStringLiteral("还货日期："), h.date);
    form->addRow(QStringLiteral("经  办  人："), h.handler);
    form->addRow(QStringLiteral("备        注："), h.note);
    lay->addLayout(form);
    return h;
}

void FillHandlerBox(QComboBox* box, const QString& where) {
    FillKeyedComboWhere(box, QStringLiteral("jxc_user"), QStringLiteral("u_name"),
                        QStringLiteral("u_sn"), QStringLiteral("id"), where, QString());
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

QString SelectedKey(const QComboBox* box) {
    if (box->currentIndex() < 0) return {};
    const QString key = GetCxComboKey(box, box->currentIndex());
    return key == kExtraItemKey ? QString() : key;
}

void ShowLendBillReport(const QString& billNo, const QList<std::pair<QString, QString>>& variables,
                        bool preview, QWidget* parent) {
    const auto make = [&] {
        Report r(QStringLiteral("lend_bill"));
        r.setVariable(QStringLiteral("comName"), ReportText(companyName));
        r.setVariable(QStringLiteral("comTele"), ReportText(companyTele));
        r.setVariable(QStringLiteral("comAddress"), ReportText(companyAddress));
        r.setVariable(QStringLiteral("billNo"), ReportText(billNo));
        for (const auto& [name, value] : variables) r.setVariable(name, ReportText(value));
        ReportDataset lines;
        lines.columns = QStringList{"g_name", "g_sn", "dw_name", "gg_name", "color_name", "jh_sl"};
        lines.captions = QStringList{"商品名称", "商品编号", "单位", "规格型号", "颜色", "数量"};
        lines.sumColumns << QStringLiteral("jh_sl");
        lines.quantityColumns << QStringLiteral("jh_sl");
        QStringList operators;
        QSqlQuery& q = OpenSelect(LendBillPrintSql(), {billNo});
        while (q.next()) {
            QStringList row;
            for (const QString& c : lines.columns) row << ValueText(q.value(c));
            lines.rows << row;
            const QString op = ValueText(q.value(QStringLiteral("a_name")));
            if (!op.isEmpty() && !operators.contains(op)) operators << op;
        }
        q.finish();
        r.setVariable(QStringLiteral("aName"), ReportText(operators.join(QLatin1Char(','))));
        r.addDataset(QStringLiteral("lines"), lines);
        return r;
    };
    if (preview)
        bill_window::PreviewBillReport(make, parent);
    else
        bill_window::PrintBillReport(make, 1, parent);
}

}  // namespace jxc
