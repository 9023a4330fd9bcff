#pragma once
// Pieces the lending windows share: the customer panel over a window (the non-barred
// customers of Q_Khxx with "确定(F5)" and "退出(Esc)"), the handler box and the lending
// bill's report.

#include <QString>
#include <functional>

#include "partner_kind.h"

class QBoxLayout;
class QComboBox;
class QLineEdit;
class QDateEdit;
class QHBoxLayout;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace jxc {

class DataGrid;
class PanelOver;

class CustomerPanel {
public:
    // Builds the panel (hidden) on the window; chosen runs with the partner's code and
    // name on "确定(F5)" or a double click when the list has rows. The customers by
    // default; the partner overview builds it for suppliers too.
    void build(QWidget* window, const char* name,
               std::function<void(const QString& code, const QString& name)> chosen,
               const PartnerKind& kind = PartnerKind::Customer());
    // Reopens the list: the partners not barred, in id order.
    void reload() const;
    // Shows the panel with the customers whose name, short code or code contains text,
    // hanging from the box it drops from (below) as wide as its columns, so that the box and
    // its caption stay in sight; the focus goes back to that box when the panel is put away
    // after a click into it. Without a box it hangs at the window's top left.
    void showFiltered(const QString& text, QWidget* below = nullptr) const;
    // Whether Esc hides the shown panel through its "退出(Esc)" (the default) or is left to
    // the window.
    void setEscHides(bool hides) const;
    void hide() const;
    bool isOpen() const;
    void choose() const;
    // Adds "修改(F9)" before "确定(F5)": the partner modify window on the focused row,
    // the list reopened after on that row.
    void addModify(const char* name);
    void modify() const;
    // While the panel is shown F5 chooses and F9 runs "修改(F9)" where the panel has it;
    // true when the key was taken. (Esc is taken by the panel's "退出(Esc)", see
    // setEscHides.)
    bool handleKey(int key) const;

    QFrame* panel = nullptr;
    DataGrid* grid = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* quit = nullptr;
    QPushButton* modi = nullptr;     // "修改(F9)", made by addModify
    QHBoxLayout* buttons = nullptr;  // room for further commands before "确定(F5)"

private:
    std::function<void(const QString&, const QString&)> chosen_;
    PanelOver* over_ = nullptr;
    const PartnerKind* kind_ = &PartnerKind::Customer();
};

struct LendRow;

// What the give-back and sale windows show of their lend row: "商品编号：",
// "商品名称：", "借货日期：", "借货数量：", "借货单据：", and below the customer's
// open lend rows (Q_Jhlist) under the grid's caption.
class LendRowView {
public:
    void build(const QString& gridCaption);
    // Fills the labels from the row and reopens the customer's open rows.
    void show(const LendRow& row);

    QWidget* labels = nullptr;    // the five labels in a form
    QWidget* openRows = nullptr;  // caption and grid
    DataGrid* grid = nullptr;

private:
    QLabel* values_[5] = {};
};

// A period: caption, from-date, "至", to-date and the date-preset button; a preset sets
// both dates (today by the relations clock) and runs onPreset.
struct LendPeriod {
    QDateEdit* from = nullptr;
    QDateEdit* to = nullptr;
    void setThisMonth() const;  // the first day of the current month to today
    QString fromText() const;
    QString toText() const;
};
LendPeriod AddLendPeriod(QHBoxLayout* lay, QWidget* owner, const QString& suffix,
                         std::function<void()> onPreset,
                         const QString& caption = QStringLiteral("查询时间："));

// The heading of a bill window with "单号" and the number label "gldjh" at the right.
QHBoxLayout* HeadingRow(const QString& heading, QLabel** number);

// The top of the give-back and sale windows: the lend row's customer and warehouse, the
// date box, the handler box and the note.
struct LendRowHeader {
    QLabel* customer = nullptr;   // "lkh"
    QLabel* warehouse = nullptr;  // "lck"
    QDateEdit* date = nullptr;
    QComboBox* handler = nullptr;  // "comUser"
    QLineEdit* note = nullptr;     // "tnote"
};
// Lays the header out as a form in lay; dateName: the date box's object name.
LendRowHeader AddLendRowHeader(QBoxLayout* lay, const char* dateName);

// The handler box: employees selected by the where clause ("where u_kc<>0 and ..."),
// in id order, the first selected.
void FillHandlerBox(QComboBox* box, const QString& where);
// A combo's key, empty without a selection.
QString SelectedKey(const QComboBox* box);

// Previews ("客户借货单") or prints the lending bill's lines with these variables
// (ckName, jhDate, Note, uName, khName, khLxr, khTele, khAddress); the company's come
// from the settings. Errors are shown.
void ShowLendBillReport(const QString& billNo, const QList<std::pair<QString, QString>>& variables,
                        bool preview, QWidget* parent);

}  // namespace jxc
