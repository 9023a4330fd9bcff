#pragma once
// The bill-entry window every bill kind shares: a bill is entered line by line under a
// number drawn when the window opens (and drawn again for another bill date), with its
// partner, warehouse, handler and account; saved approved (posted) or pending after the
// save checks and the save dialog, printed, parked where the kind parks, and closed
// with the question whether to save it. The second tab lists the kind's pending bills.
//
// A bill kind is a configuration and two routines: the BillWindowConfig names its
// tables, texts, columns, numbering, statements and dialogs and says which parts it
// has; the kind's subclass posts the approved bill (saveCheckedValue), keeps it pending
// (saveNoCheckedValue) and states its posting's check (postRefusal); the save check on
// the bill as shown (saveRefusal) is the same for every kind unless one overrides it.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "basewindow.h"
#include "bill_host.h"
#include "bill_window_logic.h"
#include "bill_window_support.h"
#include "datagrid.h"
#include "taken_box_choice.h"

class QAction;
class QComboBox;
class QDateEdit;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace jxc {

class BillSaveDialog;
class AmountBox;
class Report;
struct PartnerKind;
struct PendingBillKind;

// A menu entry: object name and text.
struct BillMenuEntry {
    const char* name = nullptr;
    QString text;
};

// The line menu's texts: its line entries, the submenu holding its two print entries and
// the submenu holding its partner entries (an empty submenu text: those entries stand in
// the menu itself).
struct BillLineMenuTexts {
    QString add = QStringLiteral("新增商品(&U)");
    QString modify = QStringLiteral("修改商品(&V)");
    QString remove = QStringLiteral("删除商品(&W)");
    QString print = QStringLiteral("打印单据(&X)");
    QString partner;

    // The line menu of the return and exchange windows: 增加商品(&V) to 删除商品(&X), the print
    // entries in the menu itself and the partner's entries in the named submenu.
    static BillLineMenuTexts AddedFromV(const QString& partnerMenu) {
        BillLineMenuTexts t;
        t.add = QStringLiteral("增加商品(&V)");
        t.modify = QStringLiteral("修改商品(&W)");
        t.remove = QStringLiteral("删除商品(&X)");
        t.print.clear();
        t.partner = partnerMenu;
        return t;
    }
};

// The parking of a kind's lines ("挂单"); a kind without parking leaves it empty.
struct BillParking {
    bool (*anyParked)() = nullptr;  // any parked row at all
    bool (*operatorHasParked)(const QString& operatorName) = nullptr;
    void (*park)(const QString& billNo, const QString& operatorName) = nullptr;
    void (*retrieve)(const QString& billNo) = nullptr;
    void (*clear)() = nullptr;  // closing the window drops the parked lines
};

struct BillWindowConfig {
    // --- the window --------------------------------------------------------------
    QString objectName;      // "F_Cgjh"
    QString caption;         // window and first tab
    QString pageCaption;     // the first tab when it differs from the window
    QString orderCaption;    // ... in the order mode
    QString pendingCaption;  // the pending tab
    QString orderMode;       // the billMode value of the order mode
    // The billMode values the save command works in, each save reading the mode again;
    // empty: every value, in the mode of the set-up.
    QStringList saveModes;
    // Outside the order mode the pending tab shows only with bill approval on and this
    // right of the role.
    QString pendingRightModule;
    int pendingRightPosition = 0;
    // The tag of the handler list and of the handler and remark pickers ("jh", "xs").
    QString pickerTag;
    // The set-up also clears callerParam.
    bool setupClearsCallerParam = false;
    BillHostSlots hosts;

    // --- the partner ---------------------------------------------------------------
    const PartnerKind* partner = nullptr;
    bill_window::PartnerChooserSetup chooser;  // its party caption names the partner
    // Typing into the partner box opens the chooser filtered on the text.
    bool typingOpensChooser = false;
    // callerParam handed to the partner add window; when it comes back with "9"
    // appended, the partner just added is taken at once. Empty: nothing handed.
    QString addPartnerParam;
    // callerParam handed to the partner card; empty: nothing handed.
    QString cardParam;
    // The chooser's second tab, the partners of recent business; without it the chooser
    // shows the one list of all partners.
    bool recentPartnersTab = true;
    // F8 adds a partner only while the chooser is open (otherwise at any time).
    bool addPartnerKeyNeedsChooser = false;

    // --- the bill fields: object names and captions ----------------------------------
    const char* numberLabel = nullptr;  // "jsn"
    const char* partnerEdit = nullptr;  // "tghs"
    // At most so many characters are typed into the partner box (0: no limit); a longer
    // name the window puts there itself shows whole.
    int partnerMaxLength = 0;
    const char* partnerButton = nullptr;  // "btnGhsSele"
    const char* amountLabel = nullptr;    // "yfje"
    const char* settledEdit = nullptr;    // "tsfje"
    // "￥" (lFlag) before the amount, shown once lines changed; without it the amount is
    // blank while the bill has no goods line.
    bool currencySign = false;
    // Without the sign the amount shows 0.00 (rather than blank) while the bill has no
    // goods line.
    bool zeroAmountShown = false;
    QString partnerCaption;    // "供货商："
    QString warehouseCaption;  // "收货仓库："
    QString dateCaption;       // "收货日期："
    QString amountCaption;     // "应付金额："
    QString settledCaption;    // "实付金额："
    QString accountCaption;    // "同时选择付款账户："
    bill_window::AccountStripSetup account{};

    // --- lines and their commands -----------------------------------------------------
    QString linesQuery;               // named query of the line grid
    QString (*linesSql)() = nullptr;  // one parameter: the bill number
    QList<GridColumn> columns;
    QStringList sumFields;  // summed in the footer
    QString importText;     // "从Excel导入采购进货单(&E)"
    QString exportText;
    QList<BillMenuEntry> laterImports;   // import menu entries of windows still to come: off
    QList<BillMenuEntry> laterPrints;    // print menu entries without action: off
    bool lineMenuAdd = false;            // the line menu offers its add entry
    BillMenuEntry lineMenuCard;          // the line menu's partner card entry; none without name
    QList<BillMenuEntry> laterLineMenu;  // line menu entries on once their door is set
    BillLineMenuTexts lineMenuTexts;     // the line menu's texts
    QString pickMode;                    // lineEditMode for the goods picker
    QString quickMode;                   // openMode for the new goods dialog
    QString editMode;                    // lineEditMode for the line edit; empty: left alone
    bool addNeedsWarehouse = false;      // both add commands refuse without a warehouse
    // Without lines every line menu entry but the add entry is off, the partner's
    // submenu included (otherwise the partner's entries need no line).
    bool lineMenuNeedsLines = false;
    // "添加商品" refuses without a partner name and takes a typed name only when it names
    // exactly one partner.
    bool addNeedsPartner = false;
    BillDoors doors;
    // The openMode handed to the partner's account window (PartnerAccountDoors).
    QString partnerAccountMode;

    // --- parts a kind may leave out or change ------------------------------------------
    QString addText = QStringLiteral("老商品添加(F2)");
    QString newText = QStringLiteral("新商品添加(F9)");  // the command of the quickGoods door
    bool quickGoodsCommand = true;                       // "新商品添加(F9)"
    bool importCommand = true;                           // "导入、导出"
    bool barcodeEntry = true;  // the barcode panel and its line menu entry
    bool paperNumber = true;   // "原始单号：" while the setting is on
    // While the bill has lines its partner is fixed: the partner box is read-only and
    // its button off.
    bool locksPartnerWithLines = false;
    // The amount settled may be negative (money paid back to the partner).
    bool settledMayBeNegative = false;

    // --- numbering and the kind's statements -------------------------------------------
    QString numberTable, numberColumn, numberPrefix;  // GetNextBillNo
    // The kind's flag in movement rows (gl_flag: its recent partners): "cj", "xs".
    QString flag;
    // Lines held under a newly drawn number come back with it; otherwise they are removed.
    bool keepsLinesUnderNumber = false;
    QString dateChangeFailed;  // the message start when the date change fails
    QString (*renumber)(const QString& billNo, const QString& date) = nullptr;
    double (*billAmount)(const QString& billNo) = nullptr;
    int (*goodsLineCount)(const QString& billNo) = nullptr;
    int (*heldLineCount)(const QString& billNo) = nullptr;  // the closing question asks with lines
    void (*deleteLines)(const QString& billNo) = nullptr;
    void (*deleteLine)(qint64 lineId) = nullptr;
    // Barcode entry: the new line's id, 0 when no goods item has the barcode.
    qint64 (*addBarcodeLine)(const QString& billNo, const QString& barcode,
                             const QString& priceMode) = nullptr;
    const QString* priceMode = nullptr;
    BillParking parking;
    QStringList closedQueries;  // named queries closed with the window

    // --- saving and printing -----------------------------------------------------------
    QString orderQuestion;  // the order mode's save confirmation
    // Asked instead of the save dialog by a kind that posts every saved bill; "是" posts.
    QString saveQuestion;
    BillSaveDialog* (*saveDialog)() = nullptr;
    Report (*report)(const BillHeader& bill, const QString& linesSql) = nullptr;
    QString (*printLinesSql)() = nullptr;         // the bill's lines, one parameter
    QString (*pendingPrintLinesSql)() = nullptr;  // a pending bill's lines, one parameter
    // The kind's pending bills: a bill saved pending is printed from its pending header.
    const PendingBillKind* pendingKind = nullptr;
};

// The line grid's columns: goods name, unit, model and colour, then the kind's columns.
QList<GridColumn> BillLineColumns(const QList<GridColumn>& kindColumns);
// The line grid's formats of prices and amounts (two decimals, as every amount shows) and
// of quantities ("0.####").
ColumnKind BillMoneyColumn();
ColumnKind BillQuantityColumn();

class BillWindow : public BaseWindow, public BillHost {
    Q_OBJECT
public:
    ~BillWindow() override;

    // BillHost
    QString billNo() const override;
    QString warehouseKey() const override;
    void linesChanged() override;
    void focusHandler() override;

    // The set-up of a new bill (runs on every showing and after each save).
    void FormActivate();

    // "保存(F5)": the save checks, the save dialog (or the order question), then the
    // posting or the pending save, the print when printing after save is on (after the
    // commit) and the set-up of the next bill. True when the bill was saved; a refused or
    // unconfirmed save keeps the bill on screen.
    bool btnSaveClick();
    // The kind's posting of the approved bill on screen, with the settlement choice in
    // dialogResult; one transaction, DbError with nothing written.
    virtual void saveCheckedValue() = 0;
    // The kind's pending save of the bill on screen; one transaction, DbError with
    // nothing written.
    virtual void saveNoCheckedValue() = 0;

    // What the window shows of the bill.
    BillEntry entry() const;

    // Line commands.
    void btnAddClick();                     // "老商品添加(F2)"
    void btnNewClick();                     // "新商品添加(F9)"
    void btnModiClick();                    // "修改"
    void btnDeleClick();                    // "删除"
    void importLines();                     // "从Excel导入...(&E)"
    bool exportLines(const QString& path);  // "导出...到Excel(&X)" to that file
    void barcodeEntered();                  // Enter in the barcode box
    void addBarcodeToPrintList();           // "添加商品条码到打印清单中(&Z)"

    // Parking: "本单据数据暂存(挂单)(&Y)" and "取出暂存单据(解挂)(&Z)".
    void parkLines();
    void retrieveLines();

    // Printing of the bill on screen: copies printed after one print dialog, preview. The
    // partner box is resolved first (resolvePartner, an empty box printing no partner): a
    // typed name prints the one partner of that name with his particulars, or is refused.
    void printDj(int copies);
    void previewDj();
    // The report of the bill on screen: its variables and the lines of linesSql.
    Report setPrinPara(const QString& linesSql) const;

    // "客户往来帐务(&W)" / "供货商往来帐务(&W)" (payments false) or "客户回款明细(&Z)" /
    // "我方付款明细(&Z)" (payments true): the partner's account window on the bill's partner
    // (a typed name resolved first, see resolvePartner) through its kind's door; the partner
    // lists are read again afterwards.
    void openPartnerAccount(bool payments = false);
    // A window opened on the bill's partner from its detail menu (a typed name resolved
    // first): callerTag is tag and callerParam the partner's name trimmed while it is shown,
    // both cleared afterwards;
    // the partner's code is handed over as openWindow does; the partner lists are read
    // again, as the window may have closed them.
    void openOnPartner(QDialog* window, const QString& tag);
    // The same for a window opened through a door.
    void openOnPartner(const std::function<void()>& open, const QString& tag);

    // The partner chooser.
    void openPartnerChooser();
    void closePartnerChooser();
    bool partnerChooserOpen() const;
    void choosePartner();  // "确定(F5)" or double click
    void filterPartners(const QString& text);
    void addPartner();     // "新增加...(&Y)" (F8)
    void copyPartner();    // "从...资料中复制(&Z)"
    void modifyPartner();  // "修改(F9)"

    // Handler and remark pickers.
    void openHandlerPicker();
    void openRemarkPicker();

    // Bill date changed: the lines move to a number of the new date in one transaction;
    // on failure date and number stay and the operator is told.
    void billDateChanged();

    bool barcodePanelVisible() const;
    void setBarcodePanelVisible(bool visible);
    bool openEditAfterBarcode() const;

    QTabWidget* pages() const { return pages_; }
    DataGrid* lineGrid() const { return grid_; }
    DataGrid* partnerGrid() const { return chooser_.all; }
    DataGrid* recentPartnerGrid() const { return chooser_.recent; }
    QWidget* pendingTab() const { return pendingTab_; }
    bool pendingTabVisible() const;
    QMenu* lineMenu() const { return lineMenu_; }
    // Updates the line menu's entries as its showing does.
    void prepareLineMenu();

    const BillWindowConfig& config() const { return config_; }

protected:
    BillWindow(BillWindowConfig config, QWidget* parent);

    // Every window this one opens is opened through here: the partner taken in the box is
    // handed over in the shared code of its kind (currentSupplierCode, currentCustomerCode)
    // just before open runs; a box the clerk typed into hands over no partner (a command
    // that needs one resolves the typed name first). The window keeps its partner itself; whatever
    // the opened window, or one it opens in turn, leaves in the shared code does not change it.
    // When the window returns, the partner's account strip is read again.
    void openWindow(const std::function<void()>& open);

    // The kind's save checks on the bill as shown, before a typed partner name is
    // resolved: the empty text when it may go on, otherwise the message the save is
    // refused with. By default BillEntryRefusal over the kind's goods lines and party.
    virtual QString saveRefusal(const BillEntry& entry) const;
    // The posting's own check of the bill as it would be saved, once the partner is
    // resolved (handler, warehouse, account, ...): one check for the button and the
    // posting.
    virtual QString postRefusal() const = 0;
    // A kind that posts every saved bill after its save question asks here, before that
    // question, how a difference between the amount and the amount settled is settled
    // (into dialogResult); by default nothing is asked.
    virtual void askSettlement(double /*amount*/, double /*settled*/) {}

    // A bill another window prepared (lines stored under its number): the window shows it
    // as it is, and its next showing keeps it instead of starting a new bill.
    struct PreparedBill {
        QString billNo;
        QString partnerSn, partnerName;
        QString ckSn;
        QString userSn, userName;
        QString note;
        double settled = 0;
        // A number drawn for the preparation (today's): the date shows today and the
        // handler list is filled anew, with the employees handlerWhere names (a where
        // clause on jxc_user; empty: every named employee).
        bool freshNumber = false;
        QString handlerWhere;
    };
    void showPreparedBill(const PreparedBill& bill);
    // Whether the warehouse can be chosen (a prepared bill fixes it).
    void setWarehouseLocked(bool locked);
    // Hides the partner button of a kind that fixes its partner with lines (a prepared
    // return) until the bill has no line left.
    void setPartnerButtonHidden(bool hidden);
    // The bill's amount read again from its stored lines (lines another window wrote);
    // the amount settled follows it where it showed the old amount.
    void refreshAmount();
    // Shows that partner and warehouse again, as a set-up that found the bill's lines
    // still held leaves them.
    void keepPartner(const QString& partnerSn, const QString& partnerName, const QString& ckSn);
    // After the set-up started a new bill.
    virtual void billStarted() {}
    // Whether the set-up (or the showing of a prepared bill) is filling the fields.
    bool settingUp() const { return setupRunning_; }
    // After the lines were read again (added, changed, deleted).
    virtual void linesUpdated() {}
    // A command of the kind, placed before "保存(F5)"; it takes no focus.
    QPushButton* addCommand(const char* name, const QString& text);
    int lineCount() const;
    // The partner a command acts on, by the box rule (ResolveTakenBox): the partner taken
    // while the box shows it, else the one partner of exactly the typed name, which the box
    // then shows taken with its account; false, with the message shown, when the typed name
    // names none or several, or when the box is empty and empty is Refused. Every command
    // that needs the partner runs it before it hands anything over.
    bool resolvePartner(EmptyBox empty = EmptyBox::Refused);

    void Activate() override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A door that is set; a door whose part is not built leaves its command off.
    static bool Open(const std::function<void()>* door);
    // The chosen partner's code: the window's own, whatever the shared code holds; empty
    // once the clerk edited the box.
    QString partnerCode() const { return partner_.key(); }
    // Writes the partner's code into the shared code of its kind, for the window about
    // to be opened.
    void handOverPartner() const;
    void setDefaultPartner();
    // The account window's entries of the strip and the line menu: on while the door of
    // the partner's kind is set.
    void wirePartnerAccount();
    void updatePartnerAccountEntries();
    // Takes the partner: its name shown from its beginning, with its code.
    void showPartner(const QString& code, const QString& name);
    // The window's caption and its first tab's, by the mode of the set-up.
    void showCaptions();

    // bill_window_page.cpp: the bill page built from the configuration.
    void buildBillPage(QWidget* page);
    void buildLineMenu();
    void buildPartnerChooser(QWidget* page);
    void buildBarcodePanel(QWidget* page);
    void connectCommands(QPushButton* exit, QAction* printBill, QAction* preview);
    // Tab runs through the header fields, the lines and the amounts; the commands are
    // reached by their keys and the mouse.
    void orderTabs();
    // F2, F8 and F9 of the bill page; false for another key.
    bool runPageKey(int key);
    // The focus on the entry of the next line: the barcode box, else the line grid.
    void focusEntry();

    void openLineList();
    void reopenPartnerLists();
    void updateLineCommands();
    void updateDoors();
    void showAmount(double amount, int goodsLines);
    void showPartnerAccount();
    void openPartnerCard();
    void focusChanged(QWidget* now);
    void placeOverlays();
    void showLineMenu(const QPoint& pos);
    bool requireWarehouse();
    qint64 currentLineId() const;
    void printBill(const BillHeader& bill, const QString& linesSql, int copies);
    void printAfterSave(const BillEntry& saved, bool approved);

    const BillWindowConfig config_;
    bool setupRunning_ = false;
    bool orderMode_ = false;
    bool skipSetup_ = false;  // the print dialog's activation starts no new bill
    bool keepShown_ = false;  // the next showing keeps the prepared bill
    bool partnerButtonHidden_ = false;
    TakenBox partner_;  // the partner box and the code of the partner taken in it
    double amount_ = 0;
    QString billDate_;  // the date of the number shown

    QTabWidget* pages_;
    QWidget* billPage_;
    QWidget* pendingTab_ = nullptr;

    QLabel* number_;
    QLineEdit* partnerEdit_;
    QPushButton* partnerButton_;
    QComboBox* comCk_;
    QDateEdit* dateCg_;
    QComboBox* comUser_;
    QPushButton* btnUser_;
    QLabel* amountLabel_;
    QLabel* currencySign_ = nullptr;
    AmountBox* settledEdit_;
    QLabel* sn2Label_;
    QLineEdit* tsn2_;
    QLineEdit* tnote_;
    QPushButton* btnNote_;

    QFrame* yhzhPanel_;
    QComboBox* comYhzh_;

    bill_window::AccountStrip account_{};

    QPushButton* btnAdd_;
    QPushButton* btnNew_;
    QPushButton* btnModi_;
    QPushButton* btnDele_;
    QPushButton* btnSave_;
    QHBoxLayout* commandBar_;
    QToolButton* btnImport_;
    QToolButton* btnPrin_;
    QAction* actImport_;
    QAction* actExport_;
    QAction* actPrint_;
    QAction* actPreview_;
    QAction* actBarcodeList_;

    DataGrid* grid_;
    QMenu* lineMenu_;
    QAction* popAdd_ = nullptr;
    QAction* popModi_;
    QAction* popDele_;
    QMenu* popPrint_ = nullptr;
    QAction* popPrintBill_;
    QAction* popPreview_;
    QAction* popPark_ = nullptr;
    QAction* popRetrieve_ = nullptr;
    QAction* popCard_ = nullptr;
    QMenu* popPartner_ = nullptr;  // the partner's submenu, when it has one
    QAction* popBarcodePanel_;

    QFrame* barcodePanel_;
    QLineEdit* tSptm_;
    QLabel* barcodeHandle_;
    QAction* actOpenEdit_;
    QPoint dragOffset_;
    QMetaObject::Connection focusConnection_;
    bool barcodeMoved_ = false;

    bill_window::PartnerChooser chooser_;
};

}  // namespace jxc
