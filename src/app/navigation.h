#pragma once
// The main window's entries as data: which controls run each entry, the right it
// tests, the refusal text, the window it opens (by class name, see windows.h) and
// what it sets before showing it; and the layout of the six groups, the top bar and
// the popup menus that carry those controls.

#include <QList>
#include <QString>
#include <QStringList>

namespace jxc {

enum class NavKind {
    Window,          // opens the window of windowClass modally
    OperatorSwitch,  // the login window as operator switch
    Exit,            // closes the main window (with the exit question)
};

struct NavEntry {
    QStringList controls;  // buttons, pictures and menu items that run the entry
    QString module;        // rights module; empty when the entry tests no right
    int position = 0;      // position of the right in the module's text
    QString refusal;       // the text after "您没有权限进行"
    QString windowClass;   // class name of the window opened
    QString billMode;      // set before showing; a null text leaves billMode alone
    QString caption;       // caption given to the window; a null text keeps its own
    NavKind kind = NavKind::Window;
};

// Every entry of the main window.
const QList<NavEntry>& NavigationEntries();
// The entry that a control runs, or nullptr.
const NavEntry* NavEntryForControl(const QString& objectName);
// The refusal shown without the right: "您没有权限进行" + refusal.
QString RefusalMessage(const QString& refusal);

// A control of the layout: its object name, its label and the glyph drawn on its icon.
struct NavControl {
    QString name;
    QString label;
    QString glyph;
};

// One group: its panel, its selector in the left bar, its big buttons and the smaller
// picture entries below them.
struct NavGroup {
    QString panel;     // "RzPanel_Menu1"
    QString selector;  // "img_Menu1_Up"
    QString title;
    QString glyph;
    QList<NavControl> buttons;
    QList<NavControl> pictures;
};
const QList<NavGroup>& NavigationGroups();

// The top bar's buttons, left to right.
const QList<NavControl>& TopBarControls();

// A popup menu: the button that opens it, the button it drops from (its left edge,
// dy pixels below its top), and its items (an empty name is a separator).
struct NavPopup {
    QString opener;
    QString menu;
    QString anchor;
    int dy = 0;
    QList<NavControl> items;
};
const QList<NavPopup>& NavigationPopups();

}  // namespace jxc
