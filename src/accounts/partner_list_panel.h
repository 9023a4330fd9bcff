#pragma once
// The partner list of the account windows: the partners not barred (Q_Ghsxx or Q_Khxx)
// with "编号", the name, "联系人", "联系电话" and "联系地址", the buttons "确定(F5)",
// "退出(Esc)" and "修改(F9)" and, on a first tab's list, the check boxes "查询全部..." and
// "查询当前列表中的...". It lies over the window's tabs hanging from the box it opens from;
// Esc presses its "退出(Esc)", and the focus goes back to the box when it goes.

#include <QObject>
#include <QString>
#include <functional>

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QWidget;

namespace jxc {

class DataGrid;
class PanelOver;
struct PartnerKind;

// The object names of the list's controls; the check boxes are built only where named.
struct PartnerListNames {
    const char* panel;
    const char* grid;
    const char* ok;
    const char* quit;
    const char* modify;
    const char* all = nullptr;
    const char* current = nullptr;
    // The buttons as "修改(F9)", "确定(F5)", "退出(Esc)" rather than with "修改(F9)" last.
    bool modifyFirst = false;
};

class PartnerListPanel : public QObject {
public:
    // Builds the list, hidden, over area (the window's tabs); take runs with the chosen row
    // on "确定(F5)" and on a double click (not while no row is listed).
    PartnerListPanel(const PartnerKind& kind, const PartnerListNames& names, QWidget* area,
                     std::function<void(int row)> take);

    // Shows the list hanging from the box, filtered to the partners whose name or short
    // code contains the text, with both check boxes cleared.
    void showFiltered(QLineEdit* box, const QString& text);
    // The same with the filter it had last.
    void showAsItWas(QLineEdit* box);
    bool isShown() const;
    void hide() const;
    // The row "确定(F5)" and "修改(F9)" act on: the current one while listed, else -1.
    int chosenRow() const;
    QString code(int row) const;
    QString name(int row) const;
    // "修改(F9)": the partner's modify window for the chosen row; the list is opened again
    // afterwards, standing on that partner.
    void modify() const;
    // F5 and F9 while the list is shown press its buttons; true when the key was taken.
    bool handleKey(int key) const;

    QFrame* panel = nullptr;
    DataGrid* grid = nullptr;
    QPushButton *ok = nullptr, *quit = nullptr, *modi = nullptr;
    QCheckBox *all = nullptr, *current = nullptr;

private:
    void show(QLineEdit* box);

    const PartnerKind& kind_;
    PanelOver* over_ = nullptr;
};

}  // namespace jxc
