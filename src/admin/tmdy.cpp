/*
 * Runs the label queue window: goods are looked up, queued with a count, changed, deleted and sent
 * to the print preview. The two grids show the data module's shared queries Q_Tm and Q_Goods8,
 * which Activate has opened and done empties again. Adding goes from a key in the code box through
 * findGoods to the goods panel, from there through takeGoods to the count, and then through
 * btnAddClick to AddLabelGoods. Changing and deleting start from the queue's current row, which is
 * why openQueue selects one after each reading. Database work started here goes through guarded,
 * which turns a DbError into a message.
 */
#include "tmdy.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "bill_window_support.h"
#include "datagrid.h"
#include "datamodule.h"
#include "dberror.h"
#include "modal.h"
#include "panel_over.h"
#include "prompt.h"
#include "tmdy_logic.h"
#include "tmdy_modi.h"
#include "tmdy_print.h"
#include "tmset.h"
#include "tmset_logic.h"

namespace jxc {

TF_Tmdy* F_Tmdy = nullptr;

namespace {

const QString kMoney = QStringLiteral("￥,0.00");

// The button has no parent yet; it gets one when its row is added to the window's layout.
QPushButton* button(const char* name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Runs a change of the queue; a database error is shown.
template <class F>
bool guarded(QWidget* parent, F&& f) {
    // Only DbError is caught, anything else passes through. The false result tells a caller not to
    // use what f was to fill in; callers that ignore it carry on after the message.
    try {
        f();
        return true;
    } catch (const DbError& e) {
        Prompt::Error(e.message(), parent);
        return false;
    }
}

}  // namespace

TF_Tmdy::TF_Tmdy(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Tmdy"));
    setWindowTitle(QStringLiteral("条码打印"));

    auto* tools = new QHBoxLayout;
    QPushButton* modi = button("btnModi", QStringLiteral("修改"));
    QPushButton* del = button("btnDel", QStringLiteral("删除"));
    QPushButton* quit = button("btnExit", QStringLiteral("退出"));
    QPushButton* print = button("btnPrint", QStringLiteral("打印"));
    QPushButton* set = button("btnSet", QStringLiteral("打印设置"));
    for (QPushButton* b : {modi, del, quit, print, set}) tools->addWidget(b);
    tools->addStretch();

    tcode = new QLineEdit;
    tcode->setObjectName(QStringLiteral("tcode"));
    bill_window::RefuseKeyCharacters(tcode);
    QPushButton* find = button("btnFind", QStringLiteral("…"));
    find->setFixedWidth(28);
    tsl = new QLineEdit;
    tsl->setObjectName(QStringLiteral("tsl"));
    tsl->setMaximumWidth(80);
    MakeLabelCountField(tsl);
    QPushButton* add = button("btnAdd", QStringLiteral("增加(F4)"));
    auto* entry = new QHBoxLayout;
    entry->addWidget(new QLabel(QStringLiteral("输入要添加商品的相关信息进行查找(F2)：")));
    entry->addWidget(tcode, 1);
    entry->addWidget(find);
    entry->addWidget(new QLabel(QStringLiteral("打印数量(F3)：")));
    entry->addWidget(tsl);
    entry->addWidget(add);

    cxGrid1 = new DataGrid;
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    // The model belongs to the data module and not to this window, so its rows outlive a closing
    // unless done clears them.
    cxGrid1->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Tm")));
    cxGrid1->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 100);
    cxGrid1->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 200);
    cxGrid1->addColumn(QStringLiteral("g_sptm"), QStringLiteral("商品条码"), 130);
    cxGrid1->addColumn(QStringLiteral("g_sj"), QStringLiteral("零售价"), 90,
                       ColumnKind::Money(2, kMoney));
    cxGrid1->addColumn(QStringLiteral("tm_sl"), QStringLiteral("数量"), 70, ColumnKind::Integer());
    cxGrid1->setFooter(QStringLiteral("g_sn"), FooterItem::Count(QStringLiteral("商品合计：")));
    cxGrid1->setFooter(QStringLiteral("tm_sl"), FooterItem::Sum(false));

    pnlGoods = new QFrame;
    pnlGoods->setObjectName(QStringLiteral("pnlGoods"));
    pnlGoods->setFrameShape(QFrame::StyledPanel);
    cxGrid2 = new DataGrid;
    cxGrid2->setObjectName(QStringLiteral("cxGrid2"));
    cxGrid2->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_Goods8")));
    cxGrid2->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 100);
    cxGrid2->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 200);
    cxGrid2->addColumn(QStringLiteral("g_sptm"), QStringLiteral("商品条码"), 130);
    cxGrid2->addColumn(QStringLiteral("g_sj"), QStringLiteral("零售价"), 90,
                       ColumnKind::Money(2, kMoney));
    cxGrid2->setFooter(QStringLiteral("g_sn"), FooterItem::Count(QStringLiteral("商品合计:")));
    auto* panelLay = new QVBoxLayout(pnlGoods);
    panelLay->setContentsMargins(2, 2, 2, 2);
    panelLay->addWidget(cxGrid2);
    pnlGoods->setMinimumHeight(200);
    // The panel is in no layout of the window, so showing it does not push the queue down. It
    // stays hidden until findGoods.
    pnlGoods->hide();

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(tools);
    lay->addLayout(entry);
    lay->addWidget(cxGrid1, 1);
    resize(720, 480);
    // The goods list hangs over the queue from the code box.
    new PanelOver(pnlGoods, this, PanelSide::Below, tcode);

    connect(add, &QPushButton::clicked, this, &TF_Tmdy::btnAddClick);
    connect(modi, &QPushButton::clicked, this, &TF_Tmdy::btnModiClick);
    connect(del, &QPushButton::clicked, this, &TF_Tmdy::btnDelClick);
    // QDialog::reject ends in done, so leaving by this button also empties the queries.
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    connect(print, &QPushButton::clicked, this, &TF_Tmdy::btnPrintClick);
    connect(set, &QPushButton::clicked, this, [this] {
        // Created at the first click and kept in the global pointer for the later ones.
        if (!F_Tmset) F_Tmset = new TF_Tmset;
        ShowModal(F_Tmset);
    });
    connect(find, &QPushButton::clicked, this, [this] {
        // The button acts only on an empty box; once there is text, the key releases run the
        // lookup.
        if (tcode->text().isEmpty()) findGoods();
    });
    connect(cxGrid2, &DataGrid::rowActivated, this, &TF_Tmdy::takeGoods);
    // The filters come after all widgets are built, because eventFilter compares with tsl and
    // cxGrid1, which hold no valid pointer before that.
    tcode->installEventFilter(this);
    tsl->installEventFilter(this);
    // The focus goes to the table view inside the grid, so the filter sits there and not on the
    // DataGrid.
    cxGrid1->view()->installEventFilter(this);
}

bool TF_Tmdy::eventFilter(QObject* watched, QEvent* event) {
    // Every key released in the code field looks the goods up; entering the count or the
    // queue puts the panel away.
    if (watched == tcode && event->type() == QEvent::KeyRelease) {
        // Function keys are left out because F2 hides the panel and moves the focus here while it
        // is pressed; its release then arrives in this field and would open the panel again.
        // Listening to keys and not to text changes also means that clear and setText in the code
        // start no lookup.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Escape && (key < Qt::Key_F1 || key > Qt::Key_F35)) findGoods();
    } else if ((watched == tsl || watched == cxGrid1->view()) && event->type() == QEvent::FocusIn) {
        pnlGoods->hide();
    }
    // The event is passed on in every case, so the field still handles the key or the focus
    // itself.
    return BaseWindow::eventFilter(watched, event);
}

void TF_Tmdy::keyPressEvent(QKeyEvent* event) {
    // F2 the code, F3 the count (back to 1), F4 adds; the fields pass these keys on.
    if (event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
            case Qt::Key_F2:
                // Focus entering the code box does not hide the panel by itself, unlike the count
                // and the queue.
                pnlGoods->hide();
                focusCode();
                return;
            case Qt::Key_F3:
                // If the count already has the focus, setFocus sends no FocusIn, so the panel is
                // hidden here directly.
                pnlGoods->hide();
                tsl->setText(QStringLiteral("1"));
                tsl->setFocus();
                // With the 1 selected, the next digits replace it: typing 25 gives 25 and not 125.
                tsl->selectAll();
                return;
            case Qt::Key_F4:
                btnAddClick();
                return;
            default:
                break;
        }
    }
    BaseWindow::keyPressEvent(event);
}

void TF_Tmdy::Activate() {
    tcode->clear();
    tsl->setText(QStringLiteral("1"));
    pnlGoods->hide();
    // Goods and queue are opened under separate guards, so when one fails its error is shown and
    // the other is still tried.
    guarded(this, [] { OpenLabelGoods(); });
    openQueue();
    tcode->setFocus();
}

// Accepting and rejecting both pass through here. The shared queries are emptied before the base
// class closes the window, and the next Activate fills them again.
void TF_Tmdy::done(int r) {
    F_DataModule->NamedQuery(QStringLiteral("Q_Tm"))->clear();
    F_DataModule->NamedQuery(QStringLiteral("Q_Goods8"))->clear();
    BaseWindow::done(r);
}

void TF_Tmdy::focusCode() {
    tcode->clear();
    tcode->setFocus();
}

// The wanted row is limited to the rows there are: with 3 rows left, row 4 becomes 2. The test for
// an empty grid must stay in front, as std::clamp is undefined when its upper limit, here -1, is
// below the lower one.
void TF_Tmdy::openQueue(int row) {
    guarded(this, [] { OpenLabelQueue(); });
    // The list stands on a row, as "修改" and "删除" act on the current one.
    if (cxGrid1->rowCount() > 0)
        cxGrid1->setCurrentRow(std::clamp(row, 0, cxGrid1->rowCount() - 1));
}

// Used after adding and deleting: the list goes back to its first row and the code box is emptied
// for the next goods. The count keeps its value.
void TF_Tmdy::reopenQueue() {
    openQueue();
    focusCode();
}

void TF_Tmdy::findGoods() {
    pnlGoods->show();
    guarded(this, [this] { OpenLabelGoods(tcode->text()); });
}

void TF_Tmdy::takeGoods(int sourceRow) {
    // A negative row stands for no row and leaves the fields and the panel alone.
    if (sourceRow < 0) return;
    // The goods number goes into the box whatever text was searched for, and btnAddClick later
    // hands it on from there.
    tcode->setText(cxGrid2->value(sourceRow, QStringLiteral("g_sn")).toString());
    pnlGoods->hide();
    tsl->setFocus();
    tsl->selectAll();
}

void TF_Tmdy::btnAddClick() {
    pnlGoods->hide();
    LabelQueueAdd r;
    const bool ran = guarded(this, [&] {
        // A count that is not a number, or is too large for an int, arrives as 0. The question is
        // passed as a callback, so it can appear in the middle of this call.
        r = AddLabelGoods(tcode->text(), tsl->text().toInt(), [this] {
            return Prompt::Ask(QStringLiteral("商品编号已经存在，是否累加条码数量？"), this);
        });
    });
    // After an error r still holds its initial value and says nothing about the queue.
    if (!ran) return;
    switch (r.outcome) {
        case LabelQueueAdd::Refused:
            Prompt::Info(r.message, this);
            return;
        case LabelQueueAdd::Kept:
            return;  // the typed code stays
        case LabelQueueAdd::Inserted:
        case LabelQueueAdd::Added:
            reopenQueue();
            return;
    }
}

void TF_Tmdy::btnModiClick() {
    const int row = cxGrid1->currentRow();
    if (cxGrid1->rowCount() == 0 || row < 0) return;
    if (!F_Tmdy_Modi) F_Tmdy_Modi = new TF_Tmdy_Modi;
    F_Tmdy_Modi->setRow(cxGrid1->value(row, QStringLiteral("id")).toInt(),
                        cxGrid1->value(row, QStringLiteral("g_sn")).toString(),
                        cxGrid1->value(row, QStringLiteral("tm_sl")).toInt());
    // Only an accepted change reads the queue again. It returns to the same row and leaves the
    // code box alone, which reopenQueue would not do.
    if (ShowModal(F_Tmdy_Modi) == QDialog::Accepted) openQueue(row);
}

void TF_Tmdy::btnDelClick() {
    const int row = cxGrid1->currentRow();
    if (cxGrid1->rowCount() == 0 || row < 0) return;
    if (!Prompt::AskDestructive(QStringLiteral("您确定要删除选中的商品条码吗？"), this)) return;
    const QString sn = cxGrid1->value(row, QStringLiteral("g_sn")).toString();
    QString refusal;
    // The goods are named by their number, not by the row's id. A database error ends here, with
    // the list left as it was.
    if (!guarded(this, [&] { refusal = DeleteLabelGoods(sn); })) return;
    if (!refusal.isEmpty()) Prompt::Info(refusal, this);
    // Also reached after a refusal, so the list then shows the queue as it is stored.
    reopenQueue();
}

void TF_Tmdy::btnPrintClick() {
    QList<LabelItem> labels;
    LabelLayout layout;
    // Labels and layout are read under one guard, so the preview does not open with only one of
    // them. Both are read afresh at each click and do not come from the grid.
    if (!guarded(this, [&] {
            labels = QueuedLabels();
            layout = LoadLabelLayout();
        }))
        return;
    if (labels.isEmpty()) {
        Prompt::Info(QStringLiteral("打印清单中没有要打印的条码！"), this);
        return;
    }
    PreviewLabels(layout, labels, this);
}

}  // namespace jxc
