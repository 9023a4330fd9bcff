#include "xshh.h"

#include <QAction>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "bill_print_support.h"
#include "cgth_ghs.h"
#include "globals.h"
#include "modal.h"
#include "partner_kind.h"
#include "prompt.h"
#include "report.h"
#include "spxs.h"
#include "spxs_lines_logic.h"
#include "spxs_modi.h"
#include "spxs_print.h"
#include "spxs_window_logic.h"

namespace jxc {

TF_Xshh* F_Xshh = nullptr;

namespace {

BillWindowConfig ExchangeWindow() {
    BillWindowConfig c;
    c.objectName = QStringLiteral("F_Xshh");
    c.caption = QStringLiteral("换货销售");
    c.pageCaption = QStringLiteral("商品换货销售");
    c.pickerTag = QStringLiteral("xshh");
    c.setupClearsCallerParam = true;
    c.hosts = ExchangeDoors::hostSlots();

    CustomerBillFields(&c);
    c.partnerMaxLength = 32;
    c.addPartnerParam = QStringLiteral("xs");
    // The customer chooser shows one list, all customers; F8 adds a customer only while
    // it is open.
    c.recentPartnersTab = false;
    c.addPartnerKeyNeedsChooser = true;
    c.currencySign = true;
    c.warehouseCaption = QStringLiteral("出货仓库：");
    c.dateCaption = QStringLiteral("出货日期：");
    // The detail menu in the exchange window's order; the account entries are on while
    // the account window is built, the two queries are wired by the window.
    c.account.disabledEntries = {{"actKhWlzw", QStringLiteral("客户往来帐务(&W)")},
                                 {"actKhXscx", QStringLiteral("销售信息查询(&X)")},
                                 {"actKhThcx", QStringLiteral("退货信息查询(&Y)")},
                                 {"actKhHkmx", QStringLiteral("客户回款明细(&Z)")}};

    c.linesQuery = QStringLiteral("Q_Lsxssp");
    c.linesSql = &SalesWindowLinesSql;
    c.columns = SalesBillLineColumns();
    c.sumFields = {QStringLiteral("ls_sl"), QStringLiteral("ls_zje")};
    // The line menu: "增加商品(&V)" opens the taken-back picker as "退回商品(F2)" does; the
    // print entries stand in the menu, the customer's under "客户信息(&Z)".
    c.lineMenuAdd = true;
    c.lineMenuTexts = BillLineMenuTexts::AddedFromV(QStringLiteral("客户信息(&Z)"));
    c.lineMenuCard = {"popKhCard", QStringLiteral("客户详细信息(&Y)")};
    c.laterLineMenu = {{"popKhWlzw", QStringLiteral("客户往来账务(&Z)")}};
    c.editMode = QStringLiteral("xshh");
    c.addNeedsWarehouse = true;
    c.doors = ExchangeDoors::doors();

    // "退回商品(F2)" opens the picker door, "换出商品(F9)" the quick-goods door; neither
    // sets a mode.
    c.addText = QStringLiteral("退回商品(F2)");
    c.newText = QStringLiteral("换出商品(F9)");
    c.importCommand = false;
    c.barcodeEntry = false;
    c.settledMayBeNegative = true;

    SalesBillNumbering(&c);
    c.dateChangeFailed = QStringLiteral("出货日期更改失败，单据日期和单号保持不变：\n");
    c.closedQueries = {QStringLiteral("Q_Khxx"), QStringLiteral("Q_KhxxLs"),
                       QStringLiteral("Q_Lsxssp"), QStringLiteral("Q_GoodsPrin")};

    c.saveQuestion = PostedSaleQuestion();
    c.report = &ExchangeBillReport;
    c.printLinesSql = &ExchangePrintLinesSql;
    return c;
}

}  // namespace

Report ExchangeBillReport(const BillHeader& bill, const QString& linesSql) {
    BillPrintLayout layout = SalesBillPrintLayout();
    layout.reportName = QStringLiteral("exchange_bill");
    layout.title = QStringLiteral("销售换货单");
    layout.fields.prepend(QStringLiteral("lstype"));
    layout.captions.prepend(QStringLiteral("类别"));
    // The print shows the receivable in figures and in capitals.
    BillHeader h = bill;
    h.paid = h.due;
    return BuildBillReport(layout, h, linesSql);
}

void RegisterXshhDialogs() {
    ExchangeDoors::picker = [] { ShowModal(EnsureXshhAdd()); };
    ExchangeDoors::quickGoods = [] { ShowModal(EnsureXshhAdd2()); };
    // A line taken back (negative quantity) in the return-side edit, a line given out in
    // the sales line edit.
    ExchangeDoors::lineEdit = [] {
        BillHost* host = ExchangeDoors::host();
        if (!host) return;
        SalesLine line;
        try {
            line = ReadSalesWorkingLine(host->billNo(), currentBillNo.toLongLong());
        } catch (const DbError& e) {
            Prompt::Error(e.message());
            return;
        }
        if (!line.found) return;
        if (line.qty < 0)
            ShowModal(EnsureXshhModi());
        else
            ShowModal(EnsureSpxsModi());
    };
    // The customer card of the partner card window, on the customer the window hands over.
    ExchangeDoors::partnerCard = [] { ShowPartnerInfoCard(QStringLiteral("kh")); };
}

TF_Xshh* EnsureXshh() {
    if (!F_Xshh) F_Xshh = new TF_Xshh();
    return F_Xshh;
}

TF_Xshh::TF_Xshh(QWidget* parent)
    : SettlingSaleWindow(ExchangeWindow(), QStringLiteral("对客户"), parent) {
    SetExchangeHost(this);
    WireCustomerQueries(this);

    QPushButton* help = addCommand("btnHelp", QStringLiteral("?"));
    notePanel_ = new QFrame(this);
    notePanel_->setObjectName(QStringLiteral("pnlNote"));
    notePanel_->setFrameShape(QFrame::StyledPanel);
    notePanel_->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(notePanel_);
    v->addWidget(
        new QLabel(QStringLiteral("您可在一个界面下完成同种或异种商品的换货功能，先后添加\n"
                                  "退回商品和换出商品，系统将自动计算最终结算金额，这个功\n"
                                  "能只用在同时有退回有换出销售操作的情况。"),
                   notePanel_));
    auto* closeNote = new QPushButton(QStringLiteral("关闭"), notePanel_);
    closeNote->setObjectName(QStringLiteral("btnNoteClose"));
    v->addWidget(closeNote, 0, Qt::AlignRight);
    notePanel_->hide();
    connect(help, &QPushButton::clicked, this, &TF_Xshh::showNote);
    connect(closeNote, &QPushButton::clicked, notePanel_, &QWidget::hide);
}

TF_Xshh::~TF_Xshh() {
    if (ExchangeHost() == this) SetExchangeHost(nullptr);
}

QString TF_Xshh::warehouseName() const {
    return entry().ckName;
}

void TF_Xshh::showNote() {
    notePanel_->adjustSize();
    notePanel_->move((width() - notePanel_->width()) / 2, (height() - notePanel_->height()) / 2);
    notePanel_->show();
    notePanel_->raise();
}

void TF_Xshh::saveCheckedValue() {
    PostExchange(settledSale());
}

void TF_Xshh::saveNoCheckedValue() {
    throw DbError(QStringLiteral("换货单不能保存为未审核单据！"));
}

QString TF_Xshh::postRefusal() const {
    return ExchangePostRefusal(sale());
}

void TF_Xshh::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        notePanel_->isVisible()) {
        notePanel_->hide();
        event->accept();
        return;
    }
    SettlingSaleWindow::keyPressEvent(event);
}

void TF_Xshh::billStarted() {
    notePanel_->hide();
}

}  // namespace jxc
