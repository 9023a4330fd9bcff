/*
 * Lets the operator pick goods on the left, price them one at a time in a second dialog, and save
 * the resulting lines on the right as quotes. The lines live in the database, not in the widgets:
 * adding, changing or deleting one ends in reloadLines(), which fills the grid again from there.
 * One base class serves both kinds of partner, with side_ choosing the labels, the partner list
 * and the rows worked on. Activate() refreshes the lists at opening; save() and done() together
 * decide whether unsaved lines are stored, cleared or kept with the dialog open.
 */
#include "bjgl_add.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "bjgl_sele.h"
#include "datagrid.h"
#include "dberror.h"
#include "globals.h"
#include "goodsclass.h"
#include "line_picker_support.h"
#include "modal.h"
#include "partner_kind.h"
#include "prompt.h"
#include "relations_clock_logic.h"
#include "taken_box_choice.h"

namespace jxc {

using namespace bill_window;

TF_Bjgl_Add* F_Bjgl_Add = nullptr;
TF_Bjgl_Add2* F_Bjgl_Add2 = nullptr;

namespace {

// The grid is bound to this name in the constructor, reloadLines() reopens it and done() releases
// it, so the three places must agree on it.
const QString kLinesQuery = QStringLiteral("Q_Spxf3");

// Builds the same columns for the whole list and the class list, so addSelected() can read g_sn
// from either grid. The grid is bound to its query by name here; its rows come later, when
// reloadGoods() or reloadClassGoods() opens the query of that name.
DataGrid* quoteGoodsGrid(QWidget* parent, const char* name, const char* query) {
    auto* g = new DataGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    const ColumnKind money = ColumnKind::Money(2);
    g->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80);
    g->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 130);
    g->addColumn(QStringLiteral("g_jj"), QStringLiteral("预设进价"), 70, money);
    g->addColumn(QStringLiteral("g_sj"), QStringLiteral("预设售价"), 70, money);
    g->addColumn(QStringLiteral("dw_name"), QStringLiteral("单位"), 45);
    g->addColumn(QStringLiteral("gg_name"), QStringLiteral("规格"), 60);
    g->addColumn(QStringLiteral("color_name"), QStringLiteral("颜色"), 45);
    g->setFooter(0, FooterItem::Count(QStringLiteral("品种合计：")));
    g->setModel(F_DataModule->NamedQuery(QString::fromLatin1(query)));
    return g;
}

}  // namespace

// Builds the widgets once and wires them. On the supplier side no employee box is created and
// quoter_ stays null, which is why Activate() and save() test it before use.
QuoteAddDialog::QuoteAddDialog(QuoteSide side, const char* objectName, QWidget* parent)
    : BaseWindow(parent), side_(side) {
    const bool customer = side == QuoteSide::Customer;
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(QStringLiteral("添加报价商品"));
    resize(980, 600);

    // Left: the goods.
    auto* left = new QGroupBox(QStringLiteral("查询商品列表"));
    auto* leftLay = new QVBoxLayout(left);
    leftLay->addWidget(
        new QLabel(QStringLiteral("请输入商品编号或名称查询商品,查询到商品后添加到右边所选商品")));
    auto* searchRow = new QHBoxLayout;
    search_ = keyEdit("tsearch", 0);
    searchRow->addWidget(new QLabel(QStringLiteral("请输入商品编号或名称查询商品：")));
    searchRow->addWidget(search_, 1);
    QPushButton* add = button(searchRow, "btnAdd", QStringLiteral("加入所选商品"));
    leftLay->addLayout(searchRow);
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("pcGoods"));
    goods_ = quoteGoodsGrid(tabs_, "GridGoods", "Q_GListA");
    PickerClassPage classes = MakePickerClassPage(tabs_, QStringLiteral("Q_GClass9"));
    tree_ = classes.tree;
    classGoods_ = quoteGoodsGrid(classes.page, "GridGoodsB", "Q_GListB");
    AddClassGoods(classes, classGoods_);
    // The order of the tabs is relied on: visibleGoods() and the signal handlers below take index
    // 1 for the class page, and Activate() returns to index 0.
    tabs_->addTab(goods_, QStringLiteral("商品清单"));
    tabs_->addTab(classes.page, QStringLiteral("商品列表"));
    leftLay->addWidget(tabs_, 1);

    // Right: the partner, the quoting employee, the note and the lines.
    auto* right = new QGroupBox(QStringLiteral("所选商品"));
    auto* rightLay = new QVBoxLayout(right);
    auto* partnerRow = new QHBoxLayout;
    partner_ = keyEdit(customer ? "tkh" : "tghs", 0);
    picked_.attach(partner_);
    QPushButton* partnerButton = pickerButton(customer ? "btnKh" : "btnGhs");
    partnerRow->addWidget(
        new QLabel(customer ? QStringLiteral("客户名称：") : QStringLiteral("供货商名称：")));
    partnerRow->addLayout(editWithButton(partner_, partnerButton), 1);
    rightLay->addLayout(partnerRow);
    if (customer) {
        auto* row = new QHBoxLayout;
        quoter_ = new QComboBox;
        quoter_->setObjectName(QStringLiteral("comUser"));
        row->addWidget(new QLabel(QStringLiteral("报  价  人：")));
        row->addWidget(quoter_, 1);
        rightLay->addLayout(row);
    }
    auto* noteRow = new QHBoxLayout;
    note_ = keyEdit("tnote", 64);
    noteRow->addWidget(new QLabel(QStringLiteral("备        注：")));
    noteRow->addWidget(note_, 1);
    rightLay->addLayout(noteRow);
    lines_ = new DataGrid(right);
    lines_->setObjectName(QStringLiteral("GridSelected"));
    lines_->addColumn(QStringLiteral("g_sn"), QStringLiteral("商品编号"), 80);
    lines_->addColumn(QStringLiteral("g_name"), QStringLiteral("商品名称"), 140);
    lines_->addColumn(QStringLiteral("ts_dj"), QStringLiteral("报价"), 80, ColumnKind::Money(2));
    lines_->setFooter(0, FooterItem::Count(QStringLiteral("记录数：")));
    lines_->setModel(F_DataModule->NamedQuery(kLinesQuery));
    rightLay->addWidget(lines_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* cancel = button(buttons, "BtnCancel", QStringLiteral("取消(Esc)"));
    QPushButton* ok = button(buttons, "BtnOk", QStringLiteral("确定(F5)"));
    QPushButton* del = button(buttons, "BtnDel", QStringLiteral("删除(Del)"));
    QPushButton* modi = button(buttons, "BtnModi", QStringLiteral("修改(F9)"));
    rightLay->addLayout(buttons);
    setMainButton(ok);

    auto* split = new QSplitter;
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(split, 1);

    // A choice from the list goes through picked_, which receives the code together with the name.
    // save() later resolves the partner from picked_, not from the bare text of the box.
    partners_.build(
        this, customer ? "pnlKh" : "pnlGhs",
        [this](const QString& code, const QString& name) { picked_.take(code, name); },
        customer ? PartnerKind::Customer() : PartnerKind::Supplier());

    connect(search_, &QLineEdit::textChanged, this,
            [this](const QString& text) { ApplyGoodsSearch(visibleGoods(), text); });
    connect(add, &QPushButton::clicked, this, &QuoteAddDialog::addSelected);
    connect(goods_, &DataGrid::rowActivated, this, [this] { addSelected(); });
    connect(classGoods_, &DataGrid::rowActivated, this, [this] { addSelected(); });
    connect(lines_, &DataGrid::rowActivated, this, [this] { modifyLine(); });
    connect(ok, &QPushButton::clicked, this, &QuoteAddDialog::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(del, &QPushButton::clicked, this, &QuoteAddDialog::deleteLine);
    connect(modi, &QPushButton::clicked, this, &QuoteAddDialog::modifyLine);
    // Class goods are queried when their tab is opened, not at start. Both tabs share one search
    // box, so its text is applied again to the grid that has just become visible.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 1) reloadClassGoods();
        ApplyGoodsSearch(visibleGoods(), search_->text());
    });
    // The class list depends on the tree's selection, so a click there queries again while that
    // tab is shown.
    connect(tree_, &QTreeWidget::itemClicked, this, [this] {
        if (tabs_->currentIndex() == 1) reloadClassGoods();
    });
    // textEdited reports typing but not text set by code, so taking a partner or clearing the box
    // does not open the list again. The typed text is remembered so that the button can reopen the
    // list with the same filter.
    connect(partner_, &QLineEdit::textEdited, this, [this](const QString& text) {
        lastFilter_ = text;
        partners_.showFiltered(text, partner_);
    });
    connect(partnerButton, &QPushButton::clicked, this,
            [this] { partners_.showFiltered(lastFilter_, partner_); });
}

QString QuoteAddDialog::priceCaption() const {
    return side_ == QuoteSide::Customer ? QStringLiteral("我方报价：")
                                        : QStringLiteral("供货商报价：");
}

// The grid that searching and adding work on: the class list on tab 1, otherwise the whole list.
DataGrid* QuoteAddDialog::visibleGoods() const {
    return tabs_->currentIndex() == 1 ? classGoods_ : goods_;
}

// Brings the reused dialog back to a fresh start: first tab, empty search, no partner, empty note.
// The lines are reloaded rather than cleared, so rows still stored for this side show up again.
void QuoteAddDialog::Activate() {
    try {
        // Signals are blocked so that going back to the first tab does not run the currentChanged
        // handler, which would search with the old text before the lists are reloaded.
        tabs_->blockSignals(true);
        tabs_->setCurrentIndex(0);
        tabs_->blockSignals(false);
        search_->clear();
        reloadGoods();
        reloadLines();
        ReloadPickerClasses(tree_, QStringLiteral("Q_GClass9"), true);
        picked_.clear();
        lastFilter_.clear();
        note_->clear();
        partners_.hide();
        partners_.reload();
        if (quoter_) {
            quoter_->clear();
            for (const auto& [sn, name] : QuotingEmployees()) quoter_->addItem(name, sn);
            // With no employees the index is -1, currentData() is then invalid, and save() passes
            // an empty quoterSn.
            quoter_->setCurrentIndex(quoter_->count() > 0 ? 0 : -1);
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

// An empty class asks for the goods without a class filter. A DbError is left to the caller;
// Activate() catches it.
void QuoteAddDialog::reloadGoods() {
    Params p;
    const QString sql = QuoteGoodsSql(QString(), &p);
    F_DataModule->OpenNamedQuery(QStringLiteral("Q_GListA"), sql, p);
    SelectFirstRow(goods_);
}

// Runs from signal handlers, so it reports a DbError itself instead of letting it escape into Qt's
// event loop.
void QuoteAddDialog::reloadClassGoods() {
    const QString cls = TreeClassSn(tree_);
    try {
        if (cls.isEmpty()) {
            // No class chosen: an empty list rather than every goods item.
            F_DataModule->OpenNamedQuery(QStringLiteral("Q_GListB"),
                                         QStringLiteral("select * from jxc_goods where 1>2"));
        } else {
            Params p;
            const QString sql = QuoteGoodsSql(cls, &p);
            F_DataModule->OpenNamedQuery(QStringLiteral("Q_GListB"), sql, p);
        }
        // The query has just been reopened, so the text still standing in the search box has to be
        // applied to the new rows.
        ApplyGoodsSearch(classGoods_, search_->text());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

// Lets a DbError through, so callers wrap it in a try block. It moves the selection to the first
// row; a caller that wants to stay on a line must locate it afterwards, as modifyLine() does.
void QuoteAddDialog::reloadLines() {
    F_DataModule->OpenNamedQuery(kLinesQuery, QuoteLinesSql(), QuoteLinesParams(side_));
    SelectFirstRow(lines_);
}

// Passes the goods item to the price dialog through the global currentGoodsCode, which must be set
// before the dialog opens. With no row to take, nothing happens. The lines are reloaded however
// the dialog was closed.
void QuoteAddDialog::addSelected() {
    DataGrid* g = visibleGoods();
    const int row = CurrentOrFirstRow(g);
    if (row < 0) return;
    currentGoodsCode = ValueText(g->value(row, QStringLiteral("g_sn")));
    if (!F_Bjgl_Sele) F_Bjgl_Sele = new TF_Bjgl_Sele;
    // One price dialog object is shared by both sides, so its side and caption are set again
    // before each opening.
    F_Bjgl_Sele->side = side_;
    F_Bjgl_Sele->setPriceCaption(priceCaption());
    ShowModal(F_Bjgl_Sele);
    try {
        reloadLines();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

// Opens the change dialog for one line, identified by its id. The id is read before the dialog
// runs because the reload afterwards replaces the rows and selects the first one; locate() then
// returns to the line just edited.
void QuoteAddDialog::modifyLine() {
    const int row = CurrentOrFirstRow(lines_);
    if (row < 0) return;
    const qint64 id = lines_->value(row, QStringLiteral("id")).toLongLong();
    openMode = QStringLiteral("bjgl_add");
    currentGoodsCode = ValueText(lines_->value(row, QStringLiteral("g_sn")));
    if (!F_Bjgl_Modi) F_Bjgl_Modi = new TF_Bjgl_Modi;
    F_Bjgl_Modi->rowId = id;
    F_Bjgl_Modi->setPriceCaption(priceCaption());
    ShowModal(F_Bjgl_Modi);
    try {
        reloadLines();
        lines_->locate(QStringLiteral("id"), id);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void QuoteAddDialog::deleteLine() {
    const int row = CurrentOrFirstRow(lines_);
    if (row < 0) return;
    if (!Prompt::Ask(QStringLiteral("您确定要删除当前选中的商品吗！"), this)) return;
    try {
        DeleteQuoteLine(lines_->value(row, QStringLiteral("id")).toLongLong());
        reloadLines();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

// Resolves the partner, stores the quotes, then closes. A refusal or an error in the first two
// steps returns false with the dialog still open and the focus, for a refusal, in the partner box.
// Once SaveQuotes() has succeeded, a failing reload is reported but no longer stops the closing.
bool QuoteAddDialog::save() {
    // The partner by the box rule, refused in the dialog's own words; a typed exact name
    // then stands taken.
    QString partner;
    try {
        const PartnerKind& kind =
            side_ == QuoteSide::Customer ? PartnerKind::Customer() : PartnerKind::Supplier();
        if (!ResolveTakenBox(picked_, kind.lookup(), EmptyBox::Refused, this, &partner,
                             QuotePartnerRefusals(side_))) {
            partner_->setFocus();
            return false;
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return false;
    }
    QuoteSave s;
    s.partnerText = partner_->text();
    s.pickedCode = partner;
    s.quoterSn = quoter_ ? quoter_->currentData().toString() : QString();
    s.note = note_->text();
    try {
        SaveQuotes(side_, s, RelationsToday());
    } catch (const DbError& e) {
        Prompt::Info(e.message(), this);
        partner_->setFocus();
        return false;
    }
    picked_.drop();
    try {
        reloadLines();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // accept() calls done() before it returns, so the flag needs to hold just for this call. It
    // tells done() to skip the question about unsaved lines.
    saving_ = true;
    accept();
    saving_ = false;
    return true;
}

// Both accept() and reject() end here, so Esc and the cancel button also meet the question about
// unsaved lines. For example, with two lines left, Esc asks first: No clears them and closes,
// Cancel returns with the dialog still open. If the count or the clearing fails, the error is
// shown and the dialog closes.
void QuoteAddDialog::done(int result) {
    if (!saving_) {
        try {
            if (QuoteLineCount(side_) > 0) {
                switch (
                    Prompt::AskYesNoCancel(QStringLiteral("所选商品还未保存，是否保存？"), this)) {
                    case PromptAnswer::Yes:
                        // save() closes the dialog itself; a refused save keeps it open
                        // with its lines.
                        save();
                        // A successful save() has already run done() a second time with saving_
                        // set, so going on from here would close the dialog twice.
                        return;
                    case PromptAnswer::No:
                        ClearQuoteLines(side_);
                        break;
                    default:
                        return;
                }
            }
        } catch (const DbError& e) {
            Prompt::Error(e.message(), this);
        }
    }
    partners_.hide();
    // Reached when the dialog really closes; the early returns above keep the queries open because
    // their grids are still in use. Activate() opens the goods, line and class queries again next
    // time, and the class goods follow when their tab is shown.
    ReleaseNamedQueries({QStringLiteral("Q_GListA"), QStringLiteral("Q_GListB"), kLinesQuery,
                         QStringLiteral("Q_GClass9")},
                        this);
    BaseWindow::done(result);
}

// F3 is handled here when pressed without modifiers. Other keys are offered to HandlePickerKey()
// with the change and delete actions, and what it does not take goes to the base window.
void QuoteAddDialog::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F3) {
        modifyLine();
        return;
    }
    if (HandlePickerKey(
            event, {}, [this] { modifyLine(); }, [this] { deleteLine(); }))
        return;
    BaseWindow::keyPressEvent(event);
}

TF_Bjgl_Add::TF_Bjgl_Add(QWidget* parent)
    : QuoteAddDialog(QuoteSide::Customer, "F_Bjgl_Add", parent) {}

TF_Bjgl_Add2::TF_Bjgl_Add2(QWidget* parent)
    : QuoteAddDialog(QuoteSide::Supplier, "F_Bjgl_Add2", parent) {}

}  // namespace jxc
