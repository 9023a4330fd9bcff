#pragma once
// Pieces shared by the bill-entry windows (purchase receipt and sale): the small widget
// builders, the partner chooser overlay, the partner account strip, the
// floating barcode panel and the printing of a bill report through one print dialog.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

#include "posting.h"

class QAbstractButton;
class QAction;
class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QEvent;
class QFrame;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLayout;
class QLineEdit;
class QMenu;
class QObject;
class QPrinter;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace jxc {

class DataGrid;
class Report;

namespace bill_window {

QPushButton* button(QBoxLayout* lay, const char* name, const QString& text);
QToolButton* menuButton(QBoxLayout* lay, const char* name, const QString& text, QMenu* menu);
QAction* action(QMenu* menu, const char* name, const QString& text);
// Adds a row of fields to into: its widgets keep their own widths from the left and the room
// left over stays at its end, unless a widget of the row expands (a key field), so that "至"
// stands between its two dates at any width of the window.
void addFieldRow(QBoxLayout* into, QLayout* row);
// Radio buttons that make one choice: checking one unchecks the others of the set and no
// button outside it. (Qt's automatic exclusivity takes in every radio button below their
// parent widget, those of nested pages too.) The group belongs to owner.
QButtonGroup* choiceGroup(QObject* owner, std::initializer_list<QAbstractButton*> choices);
// The small "..." button beside a field: no focus, narrow.
QPushButton* pickerButton(const char* name);
// An edit and its button side by side, the edit taking the room.
QHBoxLayout* editWithButton(QWidget* edit, QWidget* button);
// The bill date edit (shown as yyyy-MM-dd with a calendar); the number follows the date
// once it is chosen or confirmed, not at every keystroke.
QDateEdit* billDateEdit(const char* name);

// Key fields refuse the characters from "!" to "/", "?" and "@" as they are typed.
void RefuseKeyCharacters(QLineEdit* edit);
// A key field of that length (0: no limit) refusing the key characters.
QLineEdit* keyEdit(const char* name, int maxLength);
QString ComboKey(const QComboBox* box);
void SelectText(QComboBox* box, const QString& text);

// The account of the payment / collection, shown while the amount is edited.
struct PaymentAccountPanel {
    QFrame* panel;
    QComboBox* account;
    QPushButton* close;
};
PaymentAccountPanel BuildPaymentAccountPanel(const QString& caption);

// The chosen partner's account: due, settled and open amounts and the detail menu.
struct AccountStripSetup {
    const char* panelName;
    QString title;
    const char* labelNames[3];
    QString captions[3];
    const char* cardName;
    QString cardText;
    // Entries of the detail menu whose windows come with their own subsystems: off.
    QList<std::pair<const char*, QString>> disabledEntries;
    const char* buttonName;
};
struct AccountStrip {
    QFrame* panel;
    QLabel* amounts[3];
    QAction* card;
    QToolButton* info;
    // Shows the partner's totals.
    void showBalance(const PartnerBalance& balance) const;
};
AccountStrip BuildAccountStrip(QWidget* menuParent, const AccountStripSetup& setup);
// A partner total as the account strip and the partner card show it: "1200.50 元".
QString BalanceText(const QString& amount);
// Copies the partner totals into payableAmount, paidAmount and openAmount, where the
// partner windows read them.
void KeepPartnerTotals(const PartnerBalance& balance);

// The floating barcode panel of the bill page; its handle's events go to handleFilter.
struct BarcodePanel {
    QFrame* panel;
    QLineEdit* code;
    QLabel* handle;
    QAction* hide;
    QAction* openEdit;
};
BarcodePanel BuildBarcodePanel(QWidget* page, QObject* handleFilter, QWidget* menuParent);
// Moves the panel dragged by its handle inside area; true when the event was the drag's.
bool DragBarcodePanel(QEvent* event, QFrame* panel, const QRect& area, QPoint* dragOffset,
                      bool* moved);
// Lays the chooser over the line grid and the barcode panel in its lower right corner
// unless the operator moved it.
void PlaceOverlays(const QRect& gridArea, QWidget* chooser, QFrame* barcodePanel, bool moved);

// The chooser of the bill's partner (supplier or customer): find field, all and recent
// partner lists and its commands. Object names are built from the partner's prefixes.
struct PartnerChooserSetup {
    QString tag;          // "Ghs" / "Kh": object names
    QString field;        // "ghs" / "kh": column prefix
    QString kindColumn;   // "gt_name" / "kt_name"
    QString party;        // the partner's caption
    QString otherParty;   // the party whose data can be copied
    QString placeholder;  // of the find field; may be empty
    // The partner's region ("所属地区") after its kind; empty: no region column.
    QString regionColumn = {};
};
class PartnerChooser {
public:
    void build(QWidget* page, QWidget* menuParent, const PartnerChooserSetup& setup);
    DataGrid* currentGrid() const;
    // Filters the shown list on the partner's name, code, short code, phone and address;
    // the list stands on its first row, as the chooser's confirmation expects.
    void filter(const QString& text) const;
    // The row the confirmation takes: the current one or the first shown; -1 when none.
    int chosenRow() const;
    bool isOpen() const;

    QFrame* panel = nullptr;
    QLineEdit* key = nullptr;
    QTabWidget* tabs = nullptr;
    DataGrid* all = nullptr;
    DataGrid* recent = nullptr;
    QAction* add = nullptr;
    QAction* copy = nullptr;
    QToolButton* addButton = nullptr;
    QPushButton* modify = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* quit = nullptr;

private:
    QString field_;
};

// Window keys with the chooser open on the bill page: F5 chooses, Esc closes it. Enter
// belongs to the field that has it (barcode box, grids), never to a button. True when
// the key was taken.
bool HandleBillKey(QKeyEvent* event, bool chooserActive, const std::function<void()>& choose,
                   const std::function<void()>& close);

// Shows the handler and remark pickers' buttons while their fields have the focus and the
// payment account panel while the amount is edited (with cash and bank on).
struct FocusFollowers {
    QComboBox* handler;
    QWidget* handlerButton;
    QLineEdit* note;
    QWidget* noteButton;
    QWidget* amount;
    QWidget* accountPanel;
};
void FollowFocus(const FocusFollowers& f, QWidget* now);

// Adds the goods of that line to the barcode print list (when it has a barcode and is
// not on the list yet).
void AddGoodsBarcodeToPrintList(DataGrid* grid, QWidget* parent);
// Writes the lines to the file; false with the error shown.
bool ExportGridLines(DataGrid* grid, const QString& path, QWidget* parent);

// Prints the report on the printer in that many copies; a print that put no page on the
// printer (none installed, the printer or its file unusable) says so. Whether it printed.
bool PrintBillReportOn(const Report& report, QPrinter* printer, int copies, QWidget* parent);
// Prints the report made by makeReport in that many copies after one print dialog;
// *inDialog (when given) is true while the dialog is up. Errors are shown.
void PrintBillReport(const std::function<Report()>& makeReport, int copies, QWidget* parent,
                     bool* inDialog = nullptr);
// Prints one copy of the report made by makeReport at once on the default printer, without
// the print dialog. Errors and a print that fails are shown as PrintBillReport shows them.
void PrintBillReportDirect(const std::function<Report()>& makeReport, QWidget* parent);
void PreviewBillReport(const std::function<Report()>& makeReport, QWidget* parent);

}  // namespace bill_window
}  // namespace jxc
