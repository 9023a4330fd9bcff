/*
 * Runs the stock transfer window: goods leave one warehouse and enter another on a bill whose
 * lines are picked, edited or imported before the bill is posted. The picker and the import dialog
 * reach the current bill through the global F_Kcdb and report back with linesChanged. The source
 * warehouse is fixed while the bill has lines, because stock is looked up there. The query page
 * gets its statements from hooks that share filters_, which holds the period and the choices of
 * the filter dialog. Vouchers from the entry page and from the query page are built by the same
 * report function.
 */
#include "kcdb.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "bill_window_support.h"
#include "capitals.h"
#include "datagrid.h"
#include "file_dialogs.h"
#include "globals.h"
#include "kcdb_import_logic.h"
#include "keyedcombo.h"
#include "lookups.h"
#include "modal.h"
#include "prompt.h"
#include "query_grids.h"
#include "stock_print.h"
#include "stock_window_support.h"
#include "user2_logic.h"

namespace jxc {

using namespace bill_window;

// Each pointer stays null until its window is first needed; after that the same object is reused.
// Code that may run earlier has to test for null, as the hooks of the picker and the import do.
TF_Kcdb* F_Kcdb = nullptr;
TF_Kcdb_Add* F_Kcdb_Add = nullptr;
TF_Kcdb_Sele* F_Kcdb_Sele = nullptr;
TF_Kcdb_Modi* F_Kcdb_Modi = nullptr;
TF_Kcdb_Import* F_Kcdb_Import = nullptr;
TF_Kcdb_Cx* F_Kcdb_Cx = nullptr;

namespace {

StockBillWindowConfig KcdbConfig() {
    StockBillWindowConfig c;
    c.objectName = QStringLiteral("F_Kcdb");
    c.caption = QStringLiteral("库存调拨");
    c.entryCaption = QStringLiteral("库存调拨单");
    c.queryCaption = QStringLiteral("库存调拨查询");
    c.pickerTag = QStringLiteral("kcdb");
    c.modiText = QStringLiteral("修改");
    c.deleText = QStringLiteral("删除");
    c.printText = QStringLiteral("打印");
    c.dateCaption = QStringLiteral("调拨日期：");
    c.linesQuery = QStringLiteral("Q_Dbsp");
    return c;
}

TF_Kcdb_Sele* Sele() {
    if (!F_Kcdb_Sele) F_Kcdb_Sele = new TF_Kcdb_Sele;
    return F_Kcdb_Sele;
}

// The picker and TF_Kcdb::editLine share this one dialog, so its contents must be set anew before
// each showing.
TF_Kcdb_Modi* Modi() {
    if (!F_Kcdb_Modi) F_Kcdb_Modi = new TF_Kcdb_Modi;
    return F_Kcdb_Modi;
}

// An empty allItem is for the bill's own boxes, where a real warehouse is needed; the filter
// dialog passes a caption for its entry covering all warehouses.
void FillWarehouses(QComboBox* box, const QString& allItem) {
    FillKeyedCombo(box, QStringLiteral("jxc_ckxx"), QStringLiteral("ck_name"),
                   QStringLiteral("ck_sn"), QStringLiteral("id"), allItem);
}

}  // namespace

TF_Kcdb_Sele::TF_Kcdb_Sele(QWidget* parent)
    : StockQtyDialog(QStringLiteral("F_Kcdb_Sele"), false, kTransferQtyRefusal, parent) {
    setWindowTitle(QStringLiteral("商品信息(库存调拨)"));
}

TF_Kcdb_Modi::TF_Kcdb_Modi(QWidget* parent)
    : StockQtyDialog(QStringLiteral("F_Kcdb_Modi"), false, kTransferQtyRefusal, parent) {
    setWindowTitle(QStringLiteral("商品信息"));
}

// The hooks look up F_Kcdb when they are called, not when the picker is built. The picker outlives
// single bills and so works with the bill number and source warehouse of the moment. Building it
// also creates both quantity dialogs.
TF_Kcdb_Add::TF_Kcdb_Add(QWidget* parent)
    : StockPickerDialog(QStringLiteral("F_Kcdb_Add"),
                        {[] { return F_Kcdb ? F_Kcdb->billNo() : QString(); },
                         [] { return F_Kcdb ? F_Kcdb->warehouseKey() : QString(); },
                         [] {
                             if (F_Kcdb) F_Kcdb->linesChanged();
                         },
                         {}},
                        TransferBillKind(), Sele(), Modi(), false, parent) {
    setWindowTitle(QStringLiteral("增加商品(库存调拨)"));
}

// As in the picker, the bill number is fetched through a hook at the time of use, so one import
// dialog serves one bill after another.
TF_Kcdb_Import::TF_Kcdb_Import(QWidget* parent)
    : LineImportDialog(
          TransferLineImport(),
          {QStringLiteral("库存调拨单导入"),
           QStringLiteral("操作说明：\n"
                          "1、编辑处理您要导入的Excel文件。格式必须和软件提供的Excel模板中的数据"
                          "格式一致。否则，会导致导入操作失败。\n"
                          "2、点击“打开文件”按钮，浏览打开整理好的Excel数据文件，点击“下一步”"
                          "按钮，进入下个操作步骤的面板。\n"
                          "3、在该面板上，每行数据第一列的符号，将标示出哪些数据记录可以导入，"
                          "哪些是有问题的。此时，用户可以点击“上一步”按钮，返回本面板重新编辑"
                          "数据文件，或者点击“导入”按钮导入正确的数据记录。\n"
                          "4、导入操作完成。点击“完成”按钮，结束当前导入操作。")},
          {[] { return F_Kcdb ? F_Kcdb->billNo() : QString(); },
           [] {
               // Lets the transfer window take notice of the imported lines, which were written
               // without its help.
               if (F_Kcdb) F_Kcdb->linesChanged();
           }},
          parent) {
    setObjectName(QStringLiteral("F_Kcdb_Import"));
}

// The boxes are only created here; Activate fills them, since the dialog is kept and the
// warehouses or users may change between uses.
TF_Kcdb_Cx::TF_Kcdb_Cx(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Kcdb_Cx"));
    setWindowTitle(QStringLiteral("库存调拨高级查询"));
    comCk_ = new QComboBox(this);
    comCk_->setObjectName(QStringLiteral("comCk"));
    comCk2_ = new QComboBox(this);
    comCk2_->setObjectName(QStringLiteral("comCk2"));
    comUser_ = new QComboBox(this);
    comUser_->setObjectName(QStringLiteral("comUser"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("调出仓库："), comCk_);
    form->addRow(QStringLiteral("调入仓库："), comCk2_);
    form->addRow(QStringLiteral("经 办 人："), comUser_);
    auto* row = new QHBoxLayout;
    row->addStretch();
    QPushButton* ok = button(row, "btnOk", QStringLiteral("确定(F5)"));
    QPushButton* cancel = button(row, "btnCancel", QStringLiteral("退出(Esc)"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(row);
    setMainButton(ok);
}

// The three fills share one try block: if one fails, the later ones are skipped, the message is
// shown and the dialog remains usable with whatever was loaded.
void TF_Kcdb_Cx::Activate() {
    try {
        FillWarehouses(comCk_, QStringLiteral("所有仓库"));
        FillWarehouses(comCk2_, QStringLiteral("所有仓库"));
        FillKeyedComboWhere(comUser_, QStringLiteral("jxc_user"), QStringLiteral("u_name"),
                            QStringLiteral("u_sn"), QStringLiteral("id"),
                            HandlerWhereFor(QStringLiteral("kcdb")), QStringLiteral("所有经办人"));
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // Resets each box to its first entry, so choices from an earlier use are not kept. A box left
    // empty by a failed fill gets -1, which means no selection.
    for (QComboBox* b : {comCk_, comCk2_, comUser_}) b->setCurrentIndex(b->count() > 0 ? 0 : -1);
}

// This and the next two getters are read by the page's advanced hook after the dialog was
// accepted, and copied into filters_.
QString TF_Kcdb_Cx::ckOut() const {
    return FilterKey(comCk_);
}
QString TF_Kcdb_Cx::ckIn() const {
    return FilterKey(comCk2_);
}
QString TF_Kcdb_Cx::userSn() const {
    return FilterKey(comUser_);
}

// --- the transfer window ---------------------------------------------------------------------

TF_Kcdb::TF_Kcdb(QWidget* parent) : StockBillWindow(KcdbConfig(), parent) {
    // Called here and not in the base constructor because virtual calls made during the
    // construction of StockBillWindow would not reach overrides such as addHeaderFields and
    // makeQueryPage.
    build();
}

// Creates the two warehouse boxes that resetFields, entry and printBill use without a null test,
// so it must have run before any of them. The boxes get their parent through the grid.
void TF_Kcdb::addHeaderFields(QGridLayout* grid) {
    comCk_ = new QComboBox;
    comCk_->setObjectName(QStringLiteral("comCk"));
    comCk2_ = new QComboBox;
    comCk2_->setObjectName(QStringLiteral("comCk2"));
    grid->addWidget(new QLabel(QStringLiteral("调出仓库：")), 1, 0);
    grid->addWidget(comCk_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("调入仓库：")), 1, 2);
    grid->addWidget(comCk2_, 1, 3);
    auto* menu = new QMenu(this);
    QAction* import = action(menu, "mnuImport", QStringLiteral("从Excel导入库存调拨单(&E)"));
    QAction* exportAct = action(menu, "mnuExport", QStringLiteral("导出库存调拨单到Excel(&X)"));
    auto* box = new QHBoxLayout;
    menuButton(box, "btnImport", QStringLiteral("导入、导出"), menu);
    // Row 1, column 4, one row high and two columns wide, beside the two warehouse boxes.
    grid->addLayout(box, 1, 4, 1, 2);
    connect(import, &QAction::triggered, this, &TF_Kcdb::importLines);
    // An empty path means that no file was chosen, and nothing is exported.
    connect(exportAct, &QAction::triggered, this, [this] {
        const QString path = ChooseSaveFile(this, FileKind::Workbook);
        if (!path.isEmpty()) exportLines(path);
    });
}

// The hooks capture this and read filters_ when they are called, so changed filters take effect
// with the next query without rebuilding the page.
QWidget* TF_Kcdb::makeQueryPage() {
    StockQueryPage::Hooks h;
    // Bills and Summary have an upper and a lower grid; Details shows single lines already and
    // gets no lower query name.
    h.upperQueries[StockQueryPage::Bills] = QStringLiteral("Q_Dbdjb");
    h.upperQueries[StockQueryPage::Summary] = QStringLiteral("Q_Dbhzb");
    h.upperQueries[StockQueryPage::Details] = QStringLiteral("Q_Dbmxb");
    h.lowerQueries[StockQueryPage::Bills] = QStringLiteral("Q_Dbdjb1");
    h.lowerQueries[StockQueryPage::Summary] = QStringLiteral("Q_Dbhzb1");
    // The period is stored in filters_ before the statement is built, because the lower grid of
    // the summary later uses it again without receiving the dates itself.
    h.upperSql = [this](StockQueryPage::Form f, const QString& d1, const QString& d2, Params* p) {
        filters_.date1 = d1;
        filters_.date2 = d2;
        switch (f) {
            case StockQueryPage::Bills:
                return TransferBillsSql(filters_, p);
            case StockQueryPage::Summary:
                return TransferSummarySql(filters_, p);
            case StockQueryPage::Details:
                // Details leaves the switch and is answered by the return below it, which also
                // gives the lambda a result on every path.
                break;
        }
        return TransferDetailsSql(filters_, p);
    };
    // The key is what the chosen upper row stands for: a bill number for Bills, a goods code
    // otherwise. A bill shows its lines whatever the filters are, while a goods item is passed on
    // with filters_, so that its lines can match the summary above.
    h.lowerSql = [this](StockQueryPage::Form f, const QString& key, Params* p) {
        if (f == StockQueryPage::Bills) {
            *p << key;
            return TransferBillLinesSql();
        }
        return TransferGoodsLinesSql(filters_, key, p);
    };
    // The dates are left alone, since upperSql overwrites them with every query.
    h.clearFilters = [this] {
        filters_.ckOut.clear();
        filters_.ckIn.clear();
        filters_.userSn.clear();
    };
    // Returns true only when the dialog was accepted. Cancelling leaves filters_ as it was, so the
    // earlier filter remains in force.
    h.advanced = [this] {
        if (!F_Kcdb_Cx) F_Kcdb_Cx = new TF_Kcdb_Cx;
        dialogResult.clear();
        if (ShowModal(F_Kcdb_Cx) != QDialog::Accepted) return false;
        filters_.ckOut = F_Kcdb_Cx->ckOut();
        filters_.ckIn = F_Kcdb_Cx->ckIn();
        filters_.userSn = F_Kcdb_Cx->userSn();
        return true;
    };
    // Shows a stored transfer, so the header is read from the database and not from the entry
    // fields. If the bill is not found, nothing opens. The voucher goes to the preview, not
    // straight to the printer.
    h.view = [this](const QString& no) {
        try {
            const TransferVoucherHeader header = ReadTransferVoucherHeader(no);
            if (header.found) previewVoucher(header, true);
        } catch (const DbError& e) {
            Prompt::Error(e.message(), this);
        }
    };
    // The enum value is the index into titles, so the texts must stay in the order Bills, Summary,
    // Details.
    h.listTitle = [](StockQueryPage::Form f) {
        static const char* const titles[] = {"库存调拨货品单据表", "库存调拨货品汇总表",
                                             "库存调拨货品明细表"};
        return QString::fromUtf8(titles[f]);
    };
    query_ = new StockQueryPage(h);
    using Q = QueryColumn;
    // The first text of every column is a field name and must match a column of the statement that
    // the hooks return for this grid; the same holds for the grids below.
    AddQueryColumns(query_->upper(StockQueryPage::Bills), {{"gl_djh", "单据号", 120, Q::Text},
                                                           {"dcck", "调出仓库", 90, Q::Text},
                                                           {"drck", "调入仓库", 90, Q::Text},
                                                           {"db_dbrq", "调拨日期", 85, Q::Text},
                                                           {"u_name", "经办人", 70, Q::Text},
                                                           {"a_name", "操作员", 70, Q::Text},
                                                           {"db_note", "备注", 140, Q::Text}});
    query_->upper(StockQueryPage::Bills)
        ->setFooter(0, FooterItem::Count(QStringLiteral("单据合计：")));
    AddQueryColumns(query_->lower(StockQueryPage::Bills), {{"g_sn", "商品编号", 90, Q::Text},
                                                           {"g_name", "商品名称", 140, Q::Text},
                                                           {"db_sl", "数量", 70, Q::Quantity},
                                                           {"dw_name", "单位", 50, Q::Text},
                                                           {"gg_name", "规格型号", 80, Q::Text},
                                                           {"color_name", "颜色", 50, Q::Text}});
    query_->lower(StockQueryPage::Bills)
        ->setFooter(0, FooterItem::Count(QStringLiteral("商品合计：")));
    AddQueryColumns(query_->upper(StockQueryPage::Summary), {{"g_sn", "商品编号", 90, Q::Text},
                                                             {"g_name", "商品名称", 140, Q::Text},
                                                             {"sl", "调拨数量", 70, Q::Quantity},
                                                             {"dw_name", "单位", 50, Q::Text},
                                                             {"gg_name", "规格型号", 80, Q::Text},
                                                             {"color_name", "颜色", 50, Q::Text},
                                                             {"g_sccs", "生产厂商", 100, Q::Text},
                                                             {"g_bz", "备注", 120, Q::Text}});
    query_->upper(StockQueryPage::Summary)
        ->setFooter(0, FooterItem::Count(QStringLiteral("合计：")));
    // The sum is attached by field name, so it stays with the quantity even if columns are moved;
    // the row count goes to whatever column comes first.
    query_->upper(StockQueryPage::Summary)->setFooter(QStringLiteral("sl"), FooterItem::Sum());
    AddQueryColumns(query_->lower(StockQueryPage::Summary), {{"gl_djh", "调拨单号", 120, Q::Text},
                                                             {"g_sn", "商品编号", 90, Q::Text},
                                                             {"db_sl", "调拨数量", 70, Q::Quantity},
                                                             {"dcck", "调出仓库", 90, Q::Text},
                                                             {"drck", "调入仓库", 90, Q::Text},
                                                             {"db_dbrq", "调拨日期", 85, Q::Text},
                                                             {"u_name", "经办人", 70, Q::Text},
                                                             {"a_name", "操作员", 70, Q::Text},
                                                             {"db_note", "备注", 120, Q::Text}});
    query_->lower(StockQueryPage::Summary)
        ->setFooter(0, FooterItem::Count(QStringLiteral("单据合计：")));
    AddQueryColumns(query_->upper(StockQueryPage::Details), {{"db_dbrq", "调拨日期", 85, Q::Text},
                                                             {"gl_djh", "调拨单号", 120, Q::Text},
                                                             {"g_sn", "商品编号", 90, Q::Text},
                                                             {"g_name", "商品名称", 140, Q::Text},
                                                             {"dcck", "调出仓库", 90, Q::Text},
                                                             {"drck", "调入仓库", 90, Q::Text},
                                                             {"db_sl", "调拨数量", 70, Q::Quantity},
                                                             {"u_name", "经办人", 70, Q::Text},
                                                             {"a_name", "操作员", 70, Q::Text},
                                                             {"db_note", "备注", 120, Q::Text}});
    query_->upper(StockQueryPage::Details)
        ->setFooter(0, FooterItem::Count(QStringLiteral("合计：")));
    // Here the quantity field is db_sl, the value of a single line, and not the total sl of the
    // summary.
    query_->upper(StockQueryPage::Details)->setFooter(QStringLiteral("db_sl"), FooterItem::Sum());
    return query_;
}

void TF_Kcdb::queryPageEntered() {
    query_->enter();
}

// Prepares the fields for a new bill. Refilling the boxes picks up warehouses added since the last
// one, and it has to come before the selections, which need the entries.
void TF_Kcdb::resetFields() {
    FillWarehouses(comCk_, QString());
    FillWarehouses(comCk2_, QString());
    SelectComboKeyOrFirst(comCk_, GetDefaultCkSn());
    // Suggests the second warehouse as target; with fewer than two there is no selection. If the
    // default source is itself the second entry, both boxes start out equal and printBill refuses
    // until one is changed.
    comCk2_->setCurrentIndex(comCk2_->count() > 1 ? 1 : -1);
    // Undoes the lock that lineStateChanged put on the box for the lines of the previous bill.
    comCk_->setEnabled(true);
}

// The source, not the target: the picker and editLine look up stock under this key.
QString TF_Kcdb::warehouseKey() const {
    return ComboKey(comCk_);
}

// Takes a fresh copy of the fields with each call. saveRefusal and post both use it, so the values
// checked are the values posted as long as the fields do not change in between.
TransferEntry TF_Kcdb::entry() const {
    TransferEntry e;
    e.billNo = billNo();
    e.date = billDate();
    e.ckOut = ComboKey(comCk_);
    e.ckIn = ComboKey(comCk2_);
    e.userSn = handlerKey();
    e.note = noteBox()->text();
    return e;
}

QString TF_Kcdb::saveRefusal() const {
    return TransferRefusal(entry());
}

bool TF_Kcdb::confirmSave() {
    return Prompt::Ask(QStringLiteral("单据保存后不能再修改，是否确认保存！"), this);
}

// There is no try block here: a DbError thrown while posting passes on to the caller, which must
// not treat the bill as saved.
void TF_Kcdb::post() {
    PostTransfer(entry());
}

// An empty text means there is no objection. Without any warehouse there is no source to pick
// goods from, so the user is told to add one first.
QString TF_Kcdb::addRefusal() const {
    return comCk_->count() == 0 ? QStringLiteral("请添加仓库信息！") : QString();
}

void TF_Kcdb::openPicker() {
    if (!F_Kcdb_Add) F_Kcdb_Add = new TF_Kcdb_Add;
    ShowModal(F_Kcdb_Add);
}

// The line is read again by its id, so the dialog shows the stored quantity and not what the grid
// displays. A line deleted meanwhile ends the edit silently, and cancelling writes nothing.
void TF_Kcdb::editLine(qint64 lineId) {
    try {
        const StockBillLine line = ReadStockBillLine(kind(), lineId);
        if (!line.found) return;
        TF_Kcdb_Modi* d = Modi();
        // The stock is read at this moment from the source warehouse, so movements made since the
        // line was added are taken into account.
        d->present(line.goodsSn, GetStockQty(warehouseKey(), line.goodsSn), line.qty, QString());
        if (ShowModal(d) != QDialog::Accepted) return;
        UpdateStockBillLine(kind(), lineId, d->quantity());
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
}

void TF_Kcdb::lineStateChanged(bool hasLines) {
    // The source warehouse stays as the lines were picked from.
    comCk_->setEnabled(!hasLines);
}

void TF_Kcdb::importLines() {
    if (!F_Kcdb_Import) F_Kcdb_Import = new TF_Kcdb_Import;
    ShowModal(F_Kcdb_Import);
}

// Prints the bill on the entry page, with the header taken from the fields, so it does not depend
// on a posted header.
void TF_Kcdb::printBill(bool preview) {
    // Name and key must both agree before printing is refused: two warehouses that share a name
    // but have different keys pass.
    if (comCk_->currentText() == comCk2_->currentText() && ComboKey(comCk_) == ComboKey(comCk2_)) {
        Prompt::Info(QStringLiteral("调出仓库与调入仓库不能相同！"), this);
        return;
    }
    TransferVoucherHeader h;
    h.billNo = billNo();
    h.date = billDate();
    h.ckOut = comCk_->currentText();
    h.ckIn = comCk2_->currentText();
    // Without a chosen handler the name stays blank, so whatever text the box shows does not get
    // onto the voucher.
    h.userName = handlerKey().isEmpty() ? QString() : handlerBox()->currentText();
    previewVoucher(h, preview);
}

void TF_Kcdb::previewVoucher(const TransferVoucherHeader& h, bool preview) {
    // The lambda holds h by reference, so the report has to be built before this method returns;
    // keeping it for later would need a copy.
    const auto make = [&] { return TransferVoucherReport(h); };
    if (preview)
        PreviewBillReport(make, this);
    else
        PrintBillReport(make, 1, this);
}

Report TransferVoucherReport(const TransferVoucherHeader& h) {
    // The amount is computed from the stored lines and then written out in capitals.
    const QString yf = AmountToCapitals(TransferVoucherAmount(h.billNo));
    return StockBillReport({{QStringLiteral("title"), QStringLiteral("库存调拨单")},
                            {QStringLiteral("ckOut"), h.ckOut},
                            {QStringLiteral("ckIn"), h.ckIn},
                            {QStringLiteral("uName"), h.userName},
                            {QStringLiteral("jhDate"), h.date},
                            {QStringLiteral("aName"), curAdminName},
                            {QStringLiteral("yf"), yf}},
                           {{QStringLiteral("g_sn"), QStringLiteral("商品编号")},
                            {QStringLiteral("g_name"), QStringLiteral("商品名称")},
                            {QStringLiteral("dw_name"), QStringLiteral("单位")},
                            {QStringLiteral("gg_name"), QStringLiteral("规格型号")},
                            {QStringLiteral("color_name"), QStringLiteral("颜色")},
                            {QStringLiteral("g_sj"), QStringLiteral("销售单价"), false, true},
                            {QStringLiteral("db_sl"), QStringLiteral("数量"), true, false},
                            {QStringLiteral("zje"), QStringLiteral("合计金额"), true, true}},
                           TransferVoucherLinesSql(), h.billNo);
}

// The one place here that creates the transfer window; everything else only reads F_Kcdb. Calling
// it again returns the same window with its bill and filters untouched.
TF_Kcdb* EnsureKcdb() {
    if (!F_Kcdb) F_Kcdb = new TF_Kcdb;
    return F_Kcdb;
}

}  // namespace jxc
