#pragma once
// The window every stock bill shares (transfers, losses and overflows; split, bundle and
// stocktaking corrections can follow): an entry page where the bill's lines are stored
// under the number shown (drawn again, lines moving with it, when the bill date changes),
// a handler box with its picker, a note, the line grid with add, change, delete and print,
// the save (the kind's checks and questions, then its posting in one transaction, then a
// new bill), and the closing question; and a query page the kind supplies.
//
// A save that fails keeps the bill on screen with its number and lines; "是" to the
// closing question closes the window only when the save completed.

#include "basewindow.h"
#include "stock_bill_logic.h"

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace jxc {

class DataGrid;

struct StockBillWindowConfig {
    QString objectName;
    QString caption;                        // window title
    QString entryCaption;                   // the entry page's tab
    QString queryCaption;                   // the query page's tab
    QString pickerTag;                      // callerTag of the handler picker ("kcdb", "bsby")
    QString modiText, deleText, printText;  // the line commands' captions
    QString dateCaption;
    bool lineNotes = false;      // the line grid shows the line note
    bool amountColumns = false;  // price and amount columns (loss and overflow)
    bool quantityFooter = true;  // the sum of the quantities under the grid
    QString linesQuery;          // the named query of the line grid
};

class StockBillWindow : public BaseWindow {
    Q_OBJECT
public:
    ~StockBillWindow() override;

    // The reset to a new bill (every showing and after each save).
    void FormActivate();

    QString billNo() const;
    QString billDate() const;
    QString handlerKey() const;  // empty when none is chosen
    QString note() const;
    int lineCount() const;
    virtual const StockBillKind& kind() const = 0;
    // The warehouse the picker lists (the source of a transfer).
    virtual QString warehouseKey() const = 0;

    // Commands.
    bool btnSaveClick();  // true when the bill was saved
    void btnAddClick();
    void btnModiClick();
    void btnDeleClick();
    void openHandlerPicker();
    void billDateChanged();
    void linesChanged();
    void print(bool preview);
    bool exportLines(const QString& path);

    QTabWidget* pages() const { return pages_; }
    DataGrid* lineGrid() const { return grid_; }
    QMenu* lineMenu() const { return lineMenu_; }

protected:
    StockBillWindow(StockBillWindowConfig config, QWidget* parent);
    // Builds the pages; called once by the subclass's constructor.
    void build();

    // --- the kind's parts ---
    // Adds its header fields (warehouses, kind box) in the grid's second row and beyond.
    virtual void addHeaderFields(QGridLayout* grid) = 0;
    // The query page.
    virtual QWidget* makeQueryPage() = 0;
    // The query page was entered (its set-up).
    virtual void queryPageEntered() {}
    // Fills its header fields at a reset (before the number is drawn).
    virtual void resetFields() = 0;
    // The number's kind changed (loss / overflow): called by the subclass.
    void restartNumber();
    // The save's checks, then the kind's questions: empty when it may go on; else shown.
    virtual QString saveRefusal() const = 0;
    // The kind's questions before the posting; false: nothing saved.
    virtual bool confirmSave() = 0;
    // The posting (one transaction; DbError with nothing written).
    virtual void post() = 0;
    // After a successful save (notice, log text): nothing by default.
    virtual void saved() {}
    virtual void openPicker() = 0;
    // Changes a line's quantity (and note).
    virtual void editLine(qint64 lineId) = 0;
    // The bill has lines / has none: the kind locks or frees its header fields.
    virtual void lineStateChanged(bool hasLines) { (void)hasLines; }
    // The bill's report, previewed or printed.
    virtual void printBill(bool preview) = 0;
    // Before the add command: the kind's own refusal (e.g. no warehouse); empty to go on.
    virtual QString addRefusal() const { return {}; }

    void Activate() override;
    void done(int r) override;
    void keyPressEvent(QKeyEvent* event) override;
    void setTitleText(const QString& text);
    void setDateCaption(const QString& text);

    QToolButton* printButton() const { return btnPrin_; }
    QComboBox* handlerBox() const { return comUser_; }
    QLineEdit* noteBox() const { return tnote_; }

private:
    qint64 currentLineId() const;
    void updateLineCommands();

    StockBillWindowConfig config_;
    QString numberDate_;  // the date of the number shown
    bool resetting_ = false;

    QTabWidget* pages_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* number_ = nullptr;
    QLabel* dateCaption_ = nullptr;
    QDateEdit* dateCg_ = nullptr;
    QComboBox* comUser_ = nullptr;
    QPushButton* btnUser_ = nullptr;
    QLineEdit* tnote_ = nullptr;
    DataGrid* grid_ = nullptr;
    QPushButton* btnAdd_ = nullptr;
    QPushButton* btnModi_ = nullptr;
    QPushButton* btnDele_ = nullptr;
    QToolButton* btnPrin_ = nullptr;
    QMenu* lineMenu_ = nullptr;
    QAction* popModi_ = nullptr;
    QAction* popDele_ = nullptr;
    QMenu* popPrint_ = nullptr;
};

}  // namespace jxc
