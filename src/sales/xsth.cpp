/*
 * Runs the window in which a customer returns goods and is paid back. Most of the flow lies in
 * ReturnWindow; the code here supplies its configuration, the refusals before saving and the
 * posting of the entry on screen. Other windows are reached through doors filled in by
 * RegisterXsthDialogs(), which must run before the window is first created, or it gets no query
 * tab. Between windows, the customer and the purpose of a call travel in the globals callerTag,
 * openMode and callerParam, which are set just before opening and cleared afterwards.
 */
#include "xsth.h"

#include <QAction>
#include <QKeyEvent>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>

#include "bill_lines_logic.h"
#include "bill_print_support.h"
#include "cgth_ghs.h"
#include "ckgl_logic.h"
#include "datamodule.h"
#include "globals.h"
#include "modal.h"
#include "partner_kind.h"
#include "prompt.h"
#include "query_grids.h"
#include "report.h"
#include "spxs.h"
#include "spxs_modi.h"
#include "spxs_pending.h"
#include "xsdjcx.h"
#include "xsth_add.h"
#include "xsth_query.h"
#include "xsth_query_logic.h"

namespace jxc {

TF_Xsth* F_Xsth = nullptr;

namespace {

const BillKindSpec& Kind() {
    return CustomerReturnKind();
}

BillWindowConfig CustomerReturnWindow() {
    BillWindowConfig c;
    c.objectName = QStringLiteral("F_Xsth");
    c.caption = QStringLiteral("顾客退货");
    c.pageCaption = QStringLiteral("销售退货");
    c.pickerTag = QStringLiteral("xsth");
    c.hosts = XsthDoors::hostSlots();

    // Fills in the shared customer settings. This window's own choices follow the call, so that
    // they stand.
    CustomerBillFields(&c);
    // The customer panel lists the customer's region as well.
    c.chooser.regionColumn = QStringLiteral("z_name");
    c.currencySign = true;
    c.warehouseCaption = QStringLiteral("收货仓库：");
    c.dateCaption = QStringLiteral("收货日期：");
    c.accountCaption = QStringLiteral("同时选择付款账户：");

    c.linesQuery = QStringLiteral("Q_Xsth");
    c.linesSql = &XsthWindowLinesSql;
    ReturnWindowFields(&c, Kind());
    c.lineMenuTexts = BillLineMenuTexts::AddedFromV(QStringLiteral("客户信息(&Z)"));
    c.lineMenuCard = {"popKhCard", QStringLiteral("客户详细信息(&Y)")};
    c.laterLineMenu = {{"popKhWlzw", QStringLiteral("客户往来账务(&Z)")}};
    // Its partner account window closes itself once it prepared a whole-bill return.
    c.partnerAccountMode = QStringLiteral("xsth");
    c.editMode = QStringLiteral("xsth");
    c.addNeedsWarehouse = true;
    c.doors = XsthDoors::doors();

    c.flag = QStringLiteral("xs");
    c.renumber = [](const QString& no, const QString& date) {
        return RenumberBill(Kind(), no, date);
    };
    // V: every stored line, a discount line copied from a sale included.
    c.billAmount = &CustomerReturnValue;
    c.goodsLineCount = [](const QString& no) { return BillLineCount(Kind(), no); };
    // Counts the rows stored in jxc_xsthsp under the bill number; an empty result reads as 0.
    c.heldLineCount = [](const QString& no) {
        return GetFirstValue(QStringLiteral("select count(*) from jxc_xsthsp where gl_djh=?"), {no})
            .toInt();
    };
    c.deleteLines = [](const QString& no) { DeleteBillWorkingLines(Kind(), no); };
    c.deleteLine = [](qint64 id) { DeleteBillWorkingLine(Kind(), id); };
    c.priceMode = &salePriceMode;
    c.closedQueries = {QStringLiteral("Q_Khxx"), QStringLiteral("Q_KhxxLs"),
                       QStringLiteral("Q_Xsth"), QStringLiteral("Q_GoodsPrin")};

    c.report = &CustomerReturnReport;
    c.printLinesSql = &XsthPrintLinesSql;
    return c;
}

}  // namespace

Report CustomerReturnReport(const BillHeader& bill, const QString& linesSql) {
    return BuildBillReport(
        BillPrintLayoutFor(SalesPendingKind(), QStringLiteral("customer_return"),
                           QStringLiteral("顾客退货单"), QStringLiteral("th"), false),
        bill, linesSql);
}

void RegisterXsthDialogs() {
    XsthDoors::picker = [] { ShowModal(EnsureXsthAdd()); };
    XsthDoors::lineEdit = [] { ShowModal(EnsureSpxsModi()); };
    // The card shows the return's customer, handed over by the window.
    XsthDoors::partnerCard = [] { ShowPartnerInfoCard(QStringLiteral("kh")); };

    // The sales bill query and the return query tab, and the query's way back into this
    // window.
    XsthDoors::billQuery = [] { ShowModal(EnsureXsdjcx()); };
    // Looks at the pointer instead of calling EnsureXsdjcx(), so that asking does not create the
    // query window.
    XsthDoors::billQueryShown = [] { return F_Xsdjcx && F_Xsdjcx->isVisible(); };
    // Runs inside the constructor of TF_Xsth, when F_Xsth is not assigned yet. The callbacks
    // therefore look the window up when they are called and give an empty text, or do nothing,
    // while it is null.
    XsthDoors::makeQueryTab = [](QWidget* parent) -> QWidget* {
        CustomerReturnQueryHost host;
        host.previewReturn = [](const QString& no, const QString&, const QString&) {
            PreviewPostedCustomerReturn(no);
        };
        host.customerText = [] {
            return F_Xsth ? F_Xsth->entry().partnerName.trimmed() : QString();
        };
        host.customerSn = [] { return F_Xsth ? F_Xsth->entry().partnerSn : QString(); };
        host.closeWindow = [] {
            if (F_Xsth) F_Xsth->close();
        };
        return new CustomerReturnQueryTab(host, parent);
    };
    XsthDoors::setUpQueryTab = [](QWidget* tab) {
        // The tab is passed around as a plain QWidget; a null pointer or a widget of another type
        // is skipped here.
        if (auto* t = qobject_cast<CustomerReturnQueryTab*>(tab)) t->setUp();
    };
    XsthDoors::queryTabKey = [](QWidget* tab, const QString& code, const QString& key) {
        if (auto* t = qobject_cast<CustomerReturnQueryTab*>(tab)) t->queryKey(code, key);
    };
    // The way back from the sales query has two steps: this one fills the return from the sale,
    // creating the window if needed, and showReturnWindow then shows it.
    SalesQueryDoors::returnSale = [](const QString& saleNo, qint64 lineId) {
        return EnsureXsth()->prepareFromSale(saleNo, lineId);
    };
    SalesQueryDoors::showReturnWindow = [] { ShowModal(EnsureXsth()); };
}

// Loads the header of a posted return and previews its report. A database error is shown to the
// operator; a header with an empty number means there is no such bill, and nothing happens.
void PreviewPostedCustomerReturn(const QString& billNo) {
    BillHeader bill;
    try {
        bill = PostedCustomerReturnHeader(billNo);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), F_Xsth);
        return;
    }
    if (bill.billNo.isEmpty()) return;
    bill_window::PreviewBillReport([&] { return CustomerReturnReport(bill, XsthPrintLinesSql()); },
                                   F_Xsth);
    // Drops the printed rows once the preview is over, so they do not linger in the shared print
    // query.
    QueryModel("Q_GoodsPrin")->clear();
}

// F_Xsth is set only after the constructor has finished, so code run during construction still
// sees null.
TF_Xsth* EnsureXsth() {
    if (!F_Xsth) F_Xsth = new TF_Xsth();
    return F_Xsth;
}

TF_Xsth::TF_Xsth(QWidget* parent)
    : ReturnWindow(CustomerReturnWindow(), CustomerReturnSource(), parent) {
    QPushButton* whole = addCommand("btnZdth", QStringLiteral("整单退货(F7)"));
    connect(whole, &QPushButton::clicked, this, &TF_Xsth::wholeBillReturn);

    if (XsthDoors::makeQueryTab) setQueryTab(XsthDoors::makeQueryTab(pages()));
    // The customer actions are looked up by object name. If one is renamed, the lookup fails
    // without a message and the action stays unconnected.
    if (auto* returns = findChild<QAction*>(QStringLiteral("actKhThcx"))) {
        returns->setEnabled(true);
        connect(returns, &QAction::triggered, this, &TF_Xsth::queryReturnsOfCustomer);
    }
    if (auto* sales = findChild<QAction*>(QStringLiteral("actKhXscx"))) {
        sales->setEnabled(true);
        connect(sales, &QAction::triggered, this, &TF_Xsth::querySalesOfCustomer);
    }
}

// Tells the operator itself when the sales query cannot be opened, so callers simply return on
// false.
bool TF_Xsth::billQueryAvailable() {
    if (XsthDoors::billQuery) return true;
    Prompt::Info(QStringLiteral("“销售单据查询”还不能使用，请从销售单据中整单退货或逐条退货！"),
                 this);
    return false;
}

void TF_Xsth::queryReturnsOfCustomer() {
    if (!queryPage() || !XsthDoors::queryTabKey) {
        Prompt::Info(QStringLiteral("“退货查询”还不能使用！"), this);
        return;
    }
    pages()->setCurrentWidget(queryPage());
    XsthDoors::queryTabKey(queryPage(), entry().partnerSn, entry().partnerName.trimmed());
}

// Opens the sales query on the customer of this return.
void TF_Xsth::querySalesOfCustomer() {
    if (!billQueryAvailable()) return;
    callerTag = QStringLiteral("spxs");
    openMode = QStringLiteral("xsth");
    callerParam = entry().partnerName.trimmed();
    openWindow(XsthDoors::billQuery);
    // Must be cleared: Activate() of this very window takes a callerTag of "spxs" as a request to
    // open its own query tab.
    callerTag.clear();
    openMode.clear();
    callerParam.clear();
}

CustomerReturn TF_Xsth::customerReturn() const {
    const BillEntry e = entry();
    CustomerReturn r;
    // Assigns only the base part of r, the header fields common to bills; the customer, the refund
    // and the source sale are filled in separately below.
    static_cast<BillHeaderBase&>(r) = PostingHeader(e);
    r.khSn = e.partnerSn;
    r.khName = e.partnerName;
    r.refund = e.settled;
    r.sourceBillNo = sourceBillNo();
    return r;
}

bool TF_Xsth::prepareFromSale(const QString& saleNo, qint64 lineId) {
    return prepareFrom(saleNo, lineId);
}

// Builds the return afresh from the screen, in the same way as postRefusal(), so the check and the
// posting work on the same fields.
void TF_Xsth::saveCheckedValue() {
    PostCustomerReturn(customerReturn());
}

void TF_Xsth::saveNoCheckedValue() {
    // Throws instead of returning, so that the caller cannot take the return as saved.
    throw DbError(QStringLiteral("退货单不能保存为未审核单据！"));
}

// Gives the first thing missing, or an empty text when the entry may be saved. With neither
// customer nor lines entered, the message is about the customer.
QString TF_Xsth::saveRefusal(const BillEntry& e) const {
    if (e.partnerName.isEmpty()) return QStringLiteral("请选择客户！");
    if (e.userName.isEmpty()) return QStringLiteral("请选择经办人！");
    if (e.ckName.isEmpty()) return QStringLiteral("请选择仓库！");
    if (lineCount() == 0) return QStringLiteral("单据中没有发生业务，不能保存！");
    return {};
}

QString TF_Xsth::postRefusal() const {
    return CustomerReturnRefusal(customerReturn());
}

// Asks first whether there is a warehouse at all, then the base class's reasons, and last whether
// a customer is chosen. A failed database read is returned as the refusal, so it stops the action
// too instead of escaping as an exception.
QString TF_Xsth::wholeBillRefusal() const {
    bool warehouses = false;
    try {
        warehouses = AnyWarehouse();
    } catch (const DbError& e) {
        return e.message();
    }
    if (!warehouses) return QStringLiteral("请添加仓库信息！");
    if (const QString why = ReturnWindow::wholeBillRefusal(); !why.isEmpty()) return why;
    if (entry().partnerName.isEmpty()) return QStringLiteral("请选择客户！");
    return {};
}

bool TF_Xsth::billQueryShown() const {
    return XsthDoors::billQueryShown && XsthDoors::billQueryShown();
}

// Unlike querySalesOfCustomer(), this passes no customer, only the mode that marks the call as
// coming from a return.
void TF_Xsth::openBillQuery() {
    if (!billQueryAvailable()) return;
    openMode = QStringLiteral("xsth");
    openWindow(XsthDoors::billQuery);
    openMode.clear();
}

void TF_Xsth::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F7 && event->modifiers() == Qt::NoModifier) {
        wholeBillReturn();
        return;
    }
    // F2 adds goods on either tab: the query tab's 查询(F2) has no key of its own.
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier && queryPage() &&
        pages()->currentWidget() == queryPage()) {
        // F2 is used up here even when the button is missing or disabled, so it does not go on to
        // the base class.
        if (auto* add = findChild<QPushButton*>(QStringLiteral("btnAdd")); add && add->isEnabled())
            add->click();
        event->accept();
        return;
    }
    ReturnWindow::keyPressEvent(event);
}

void TF_Xsth::Activate() {
    // Noted before the base class runs, because billStarted() is called from within its activation
    // and reads the flag there.
    showingHandOver_ = callerTag == QLatin1String("spxs");
    ReturnWindow::Activate();
    // A showing that starts no new bill (after the print dialog) leaves it unused.
    showingHandOver_ = false;
}

void TF_Xsth::billStarted() {
    ReturnWindow::billStarted();
    // The tab is set up before the hand-over below queries it, so the set-up cannot undo that
    // query.
    if (queryPage() && XsthDoors::setUpQueryTab) XsthDoors::setUpQueryTab(queryPage());
    // Opened by the sales window's "退货信息查询": the query tab on its key, once as the
    // window opens. The set-up after a save starts the next return where the clerk is.
    const bool handOver = showingHandOver_;
    // Cleared before acting on it, so a second bill started in the same showing does not switch
    // tabs again.
    showingHandOver_ = false;
    if (handOver && queryPage() && XsthDoors::queryTabKey) {
        pages()->setCurrentWidget(queryPage());
        // The key comes from the caller's globals and not from entry(), which belongs to the
        // return that has just been started.
        XsthDoors::queryTabKey(queryPage(), currentCustomerCode, callerParam);
    }
}

}  // namespace jxc
