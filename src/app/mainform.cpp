/*
 * Runs the main window: it builds the navigation from tables, opens the program's other windows,
 * and handles login, scheduled backups and the exit. Controls carry the names used in the
 * navigation tables; a click passes that name to RunEntry, which checks the rights and shows the
 * registered window. FirstShow handles the login and then calls Activate, which prepares the daily
 * data and makes the window visible. Later Activate calls come from focus returning from a
 * non-modal window. terminating_ marks the way out and switches off further questions and
 * activations.
 */
#include "mainform.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <limits>

#include "backup.h"
#include "datamodule.h"
#include "globals.h"
#include "login.h"
#include "login_logic.h"
#include "longstep.h"
#include "mainform_logic.h"
#include "modal.h"
#include "mryt.h"
#include "mryt_logic.h"
#include "navigation.h"
#include "posting.h"
#include "posxs_logic.h"
#include "prompt.h"
#include "rights.h"
#include "settings.h"
#include "shell_open.h"
#include "skin.h"
#include "skin_logic.h"
#include "windows.h"
#include "xtsd.h"

// The destructor sets this back to null if it still points to the window being destroyed.
TF_MainForm* F_MainForm = nullptr;

using namespace jxc;

namespace {

// Name of the dynamic property that eventFilter writes when a window is shown and
// focusWindowChanged reads when the focus comes back.
const char* const kShownModal = "jxcShownModal";

// Group colours of the icons, one per group; the top bar uses the last.
const QColor kGroupColors[] = {QColor(0x2f, 0x6f, 0xbf), QColor(0xd9, 0x6a, 0x1c),
                               QColor(0x2e, 0x8b, 0x57), QColor(0x8e, 0x44, 0xad),
                               QColor(0xc0, 0x39, 0x2b), QColor(0x34, 0x6f, 0x7a),
                               QColor(0x44, 0x5a, 0x78)};

// A rounded tile with one character: the pictures of the buttons, drawn in code.
QIcon GlyphIcon(const QString& glyph, const QColor& color, int size) {
    // All measures follow size: at 48 the tile is 46 by 46 with a corner radius of 9.6, and the
    // character is 26 pixels high (26.4 cut to a whole number).
    QPixmap pm(size, size);
    // A new pixmap has undefined contents; without this the corners outside the rounded path could
    // show rubbish.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, color.lighter(135));
    g.setColorAt(1, color.darker(115));
    QPainterPath path;
    path.addRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 5.0, size / 5.0);
    p.fillPath(path, g);
    p.setPen(QPen(color.darker(140), 1));
    p.drawPath(path);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(int(size * 0.55));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
    return QIcon(pm);
}

// The background bitmap "bg": a small tile drawn repeatedly over the client area.
QPixmap BackgroundTile() {
    QPixmap pm(48, 48);
    pm.fill(QColor(0xf2, 0xf5, 0xf9));
    QPainter p(&pm);
    p.setPen(QColor(0xe3, 0xe9, 0xf1));
    // Runs from corner to corner, so that the lines of neighbouring tiles join into long
    // diagonals.
    p.drawLine(0, 47, 47, 0);
    p.drawPoint(12, 12);
    p.drawPoint(36, 36);
    return pm;
}

// Makes the tile once and repeats it at each paint from the widget's top left corner.
class TiledBackground : public QWidget {
public:
    explicit TiledBackground(QWidget* parent) : QWidget(parent), tile_(BackgroundTile()) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawTiledPixmap(rect(), tile_);
    }

private:
    QPixmap tile_;
};

// The common maker of all navigation buttons. The object name is the control's name from the
// table, which SelectGroup, RefreshEntries and PopupPosition later search for.
QToolButton* MakeButton(QWidget* parent, const NavControl& c, const QColor& color, int iconSize,
                        Qt::ToolButtonStyle style) {
    auto* b = new QToolButton(parent);
    b->setObjectName(c.name);
    b->setText(c.label);
    b->setToolTip(c.label);
    b->setIcon(GlyphIcon(c.glyph, color, iconSize));
    b->setIconSize(QSize(iconSize, iconSize));
    b->setToolButtonStyle(style);
    b->setAutoRaise(true);
    // A click does not take the keyboard focus away from where it was.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

TF_MainForm::TF_MainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("F_MainForm"));
    setWindowTitle(QCoreApplication::applicationName());
    resize(1024, 740);
    setMinimumSize(1000, 700);

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    // Fires once per login; LoginSucceeded starts it again each time.
    Timer1_->setSingleShot(true);
    connect(Timer1_, &QTimer::timeout, this, &TF_MainForm::Timer1Timer);
    TimerBackUp_ = new QTimer(this);
    TimerBackUp_->setObjectName(QStringLiteral("TimerBackUp"));
    connect(TimerBackUp_, &QTimer::timeout, this, &TF_MainForm::TimerBackUpTimer);

    // Must come before the next two calls, which look up the controls by name and would find
    // nothing.
    buildUi();
    SelectGroup(1);
    RefreshEntries();

    // Key preview and the focus coming back from other windows of the program.
    qApp->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &TF_MainForm::focusWindowChanged);
}

TF_MainForm::~TF_MainForm() {
    qApp->removeEventFilter(this);
    if (F_MainForm == this) F_MainForm = nullptr;
}

// ---------------------------------------------------------------- layout

void TF_MainForm::buildUi() {
    // The selectors in brackets match dynamic properties that the build functions set to true on
    // their widgets, so a new control needs the property to get the look.
    setStyleSheet(QStringLiteral(
        "#RzPanel_Top { border-bottom: 1px solid palette(mid); }"
        "#lTitle { font-size: 20px; font-weight: bold; padding-left: 8px; }"
        "#RzPanel_Left { border-right: 1px solid palette(mid); }"
        "QFrame[navPanel=\"true\"] { border: 1px solid palette(mid); border-radius: 8px; }"
        "QLabel[groupTitle=\"true\"] { font-size: 18px; font-weight: bold; }"
        "QLabel[sectionTitle=\"true\"] { font-weight: bold; }"
        "QLabel[selectorDown=\"true\"] { font-weight: bold; border: 1px solid palette(highlight);"
        " border-radius: 4px; padding: 6px; }"
        "QToolButton[navButton=\"true\"] { padding: 6px; }"));

    auto* central = new TiledBackground(this);
    central->setObjectName(QStringLiteral("RzPanel_Client"));
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(buildTopBar());

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 12, 12);
    body->setSpacing(16);
    body->addWidget(buildLeftBar());
    auto* panels = new QVBoxLayout;
    panels->setContentsMargins(0, 16, 0, 0);
    // All group panels share one column; SelectGroup leaves at most one of them visible, and the
    // stretch below keeps it at the top.
    for (int i = 0; i < NavigationGroups().size(); ++i) panels->addWidget(buildGroupPanel(i));
    panels->addStretch(1);
    body->addLayout(panels, 1);
    outer->addLayout(body, 1);
    setCentralWidget(central);

    buildPopups();
    buildStatusBar();
}

QWidget* TF_MainForm::buildTopBar() {
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("RzPanel_Top"));
    bar->setAutoFillBackground(true);
    auto* lay = new QHBoxLayout(bar);
    lay->setContentsMargins(8, 4, 8, 4);
    auto* title = new QLabel(QStringLiteral("Tarvex进销存管理系统"), bar);
    title->setObjectName(QStringLiteral("lTitle"));
    lay->addWidget(title);
    lay->addStretch(1);
    for (const NavControl& c : TopBarControls()) {
        QToolButton* b = MakeButton(bar, c, kGroupColors[6], 28, Qt::ToolButtonTextUnderIcon);
        b->setMinimumWidth(76);
        b->setProperty("navButton", true);
        lay->addWidget(b);
        // The slots keep a copy of the name, because they run long after this loop.
        const QString name = c.name;
        // The kind of click is decided here once: a control with a navigation entry runs it, any
        // other is taken as the opener of a popup menu.
        if (NavEntryForControl(name))
            connect(b, &QToolButton::clicked, this, [this, name] { RunEntry(name); });
        else
            connect(b, &QToolButton::clicked, this, [this, name] { ShowPopup(name); });
    }
    return bar;
}

QWidget* TF_MainForm::buildLeftBar() {
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("RzPanel_Left"));
    bar->setAutoFillBackground(true);
    bar->setFixedWidth(168);
    auto* lay = new QVBoxLayout(bar);
    lay->setContentsMargins(10, 16, 10, 10);
    lay->setSpacing(6);
    const QList<NavGroup>& groups = NavigationGroups();
    // Each group gets two widgets in the same place, a button and a label; SelectGroup shows the
    // label for the current group and the button for the others. kGroupColors is indexed by the
    // group, so a new group needs a colour of its own.
    for (int i = 0; i < groups.size(); ++i) {
        const NavGroup& g = groups[i];
        auto* up = MakeButton(bar, {g.selector, g.title, g.glyph}, kGroupColors[i], 28,
                              Qt::ToolButtonTextBesideIcon);
        up->setMinimumHeight(44);
        up->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Groups count from 1 for SelectGroup and in the label names, from 0 in the lists.
        const int group = i + 1;
        connect(up, &QToolButton::clicked, this, [this, group] { SelectGroup(group); });
        lay->addWidget(up);
        // In place of the hidden selector: the name of the group on show.
        auto* down = new QLabel(QStringLiteral("▶ ") + g.title, bar);
        down->setObjectName(QStringLiteral("img_Menu%1_Down").arg(group));
        down->setProperty("selectorDown", true);
        down->setMinimumHeight(44);
        lay->addWidget(down);
    }
    lay->addStretch(1);
    return bar;
}

// index counts from 0 and must be valid for both NavigationGroups and kGroupColors. The panel
// takes its object name from the table, and SelectGroup finds it by that.
QWidget* TF_MainForm::buildGroupPanel(int index) {
    const NavGroup& g = NavigationGroups()[index];
    const QColor color = kGroupColors[index];
    auto* panel = new QFrame(this);
    panel->setObjectName(g.panel);
    panel->setProperty("navPanel", true);
    panel->setAutoFillBackground(true);
    auto* lay = new QVBoxLayout(panel);
    lay->setContentsMargins(20, 14, 20, 16);
    lay->setSpacing(10);
    auto* title = new QLabel(g.title, panel);
    title->setProperty("groupTitle", true);
    lay->addWidget(title);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(10);
    const int columns = 5;
    int n = 0;
    for (const NavControl& c : g.buttons) {
        QToolButton* b = MakeButton(panel, c, color, 48, Qt::ToolButtonTextUnderIcon);
        b->setProperty("navButton", true);
        b->setMinimumSize(124, 92);
        const QString name = c.name;
        connect(b, &QToolButton::clicked, this, [this, name] { RunEntry(name); });
        // The grid gets the button itself unless a popup belongs to it; then a small container
        // with button and arrow takes its place.
        QWidget* cell = b;
        // A button with a popup carries a small arrow that opens it.
        for (const NavPopup& p : NavigationPopups()) {
            // Skips popups of other buttons, and those that the button opens by itself, which need
            // no separate arrow.
            if (p.anchor != c.name || p.opener == c.name) continue;
            cell = new QWidget(panel);
            auto* h = new QHBoxLayout(cell);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(0);
            h->addWidget(b);
            auto* arrow = new QToolButton(cell);
            arrow->setObjectName(p.opener);
            arrow->setText(QStringLiteral("▾"));  // an arrow glyph survives every skin
            // The tip is the first menu item's label without its shortcut mark; value(0) gives an
            // empty item for an empty list instead of failing.
            arrow->setToolTip(QString(p.items.value(0).label).remove(QLatin1Char('&')).trimmed());
            arrow->setAutoRaise(true);
            arrow->setFixedWidth(20);
            arrow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
            arrow->setFocusPolicy(Qt::NoFocus);
            const QString opener = p.opener;
            connect(arrow, &QToolButton::clicked, this, [this, opener] { ShowPopup(opener); });
            h->addWidget(arrow);
        }
        // Fills rows of five: the seventh button has n = 6 and goes to row 1, column 1, counted
        // from 0.
        grid->addWidget(cell, n / columns, n % columns, Qt::AlignLeft | Qt::AlignTop);
        ++n;
    }
    lay->addLayout(grid);

    // Groups without pictures get neither the dividing line nor the section title.
    if (!g.pictures.isEmpty()) {
        auto* line = new QFrame(panel);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        lay->addSpacing(6);
        lay->addWidget(line);
        auto* section = new QLabel(QStringLiteral("常用功能"), panel);
        section->setProperty("sectionTitle", true);
        lay->addWidget(section);
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        for (const NavControl& c : g.pictures) {
            QToolButton* b =
                MakeButton(panel, c, color.lighter(110), 28, Qt::ToolButtonTextBesideIcon);
            b->setProperty("navButton", true);
            const QString name = c.name;
            connect(b, &QToolButton::clicked, this, [this, name] { RunEntry(name); });
            row->addWidget(b);
        }
        row->addStretch(1);
        lay->addLayout(row);
    }
    return panel;
}

// Makes one menu per popup entry in advance, as a child of this window, so that ShowPopup can find
// it by name.
void TF_MainForm::buildPopups() {
    for (const NavPopup& p : NavigationPopups()) {
        auto* menu = new QMenu(this);
        menu->setObjectName(p.menu);
        for (const NavControl& item : p.items) {
            // An item without a name stands for a separator line.
            if (item.name.isEmpty()) {
                menu->addSeparator();
                continue;
            }
            QAction* a = menu->addAction(item.label);
            a->setObjectName(item.name);
            const QString name = item.name;
            connect(a, &QAction::triggered, this, [this, name] { RunEntry(name); });
        }
    }
}

void TF_MainForm::buildStatusBar() {
    QStatusBar* bar = statusBar();
    // Makes one status pane and returns it, so that its text can be changed later.
    auto pane = [bar](const char* name, const QString& text, int minWidth) {
        auto* l = new QLabel(text, bar);
        l->setObjectName(QString::fromLatin1(name));
        l->setMinimumWidth(minWidth);
        l->setContentsMargins(6, 0, 6, 0);
        // Permanent widgets stay visible while a temporary message shows, such as the one for a
        // failed scheduled backup.
        bar->addPermanentWidget(l);
        return l;
    };
    RzStatusPane_Rj = pane("RzStatusPane_Rj", QStringLiteral("Tarvex软件"), 160);
    RzStatusPane_Admin = pane("RzStatusPane_Admin", QStringLiteral("操作员："), 150);
    RzClockStatus1 = pane("RzClockStatus1", QString(), 170);
    RzStatusPane_Btns = pane("RzStatusPane_Btns", QStringLiteral("按F2键锁定屏幕"), 120);
    RzStatusPane_Help = pane("RzStatusPane_Help", QString(), 150);
    // The target "help" is never opened as such; the label only reports the click, and the slot
    // below decides what to open.
    RzStatusPane_Help->setText(QStringLiteral("<a href=\"help\">按F1键查看帮助</a>"));
    RzStatusPane_Help->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // A click opens the help page of the program folder in the web browser.
    connect(RzStatusPane_Help, &QLabel::linkActivated, this, [this] {
        OpenWithShell(QDir(ProgramDir()).filePath(QStringLiteral("readme.htm")), this);
    });
    clockTimer_ = new QTimer(this);
    connect(clockTimer_, &QTimer::timeout, this, &TF_MainForm::updateClock);
    clockTimer_->start(1000);
    // Fills the pane at once instead of leaving it empty until the first tick.
    updateClock();
}

void TF_MainForm::updateClock() {
    // Read once, so that date, weekday and time agree even when midnight passes in between.
    const QDateTime now = QDateTime::currentDateTime();
    RzClockStatus1->setText(now.toString(QStringLiteral("yyyy-MM-dd ")) +
                            GetWeekdayName(now.date()) + now.toString(QStringLiteral("hh:mm:ss")));
}

// ---------------------------------------------------------------- start and activation

bool TF_MainForm::FirstShow() {
    // The saved skin before the login window appears.
    const QString skin = ReadSavedSkinName();
    // Created on demand and before the login, so that the login window already has the saved skin.
    // An empty name leaves the skin as it is.
    if (!F_Skin) F_Skin = new TF_Skin;
    if (!skin.isEmpty()) F_Skin->ChangeSkin(skin);
    openMode.clear();

    if (!F_Login) F_Login = new TF_Login;
    // The login window is reused and connected again at each login; the unique connection keeps
    // LoginSucceeded from running twice for one login.
    connect(F_Login, &TF_Login::loggedIn, this, &TF_MainForm::LoginSucceeded, Qt::UniqueConnection);
    ShowModal(F_Login);
    // Without an accepted login Activate is not called, so the main window stays hidden and the
    // caller gets false.
    if (!F_Login->loginAccepted()) return false;
    Activate();
    return true;
}

// Brings the window and the day's data up to date: after the login, and again whenever
// focusWindowChanged sees the return from a non-modal window. The steps must therefore bear
// repeating.
void TF_MainForm::Activate() {
    if (activating_) return;  // a statement's error box must not start it again
    activating_ = true;
    // From now on focusWindowChanged may call this method; before the first run it does nothing.
    activatedOnce_ = true;
    try {
        // Dates are always written and read as "yyyy-MM-dd" with explicit formats, so
        // the system's regional settings never change them.

        // The newest handover still waiting for a successor gets the operator now working
        // (every login claims it too).
        ClaimWaitingHandover(curAdminName);

        // Runs before the timer block below, which reads backAuto and backHours.
        LoadSystemSettings();
        // Drops the mode and bill number left by the window used before.
        billMode.clear();
        currentBillNo.clear();

        const QDate today = QDate::currentDate();
        EnsureDailyTurnoverRow(today.toString(QStringLiteral("yyyy-MM-dd")));
        EnsureStockSnapshotRows(today.toString(QStringLiteral("yyyy-MM")));

        const QString shortName = ReadCompanyShortName();
        setWindowTitle(QCoreApplication::applicationName() + QStringLiteral("[") + shortName +
                       QStringLiteral("] 2012V1"));

        // Once on, the timer stays on until the program ends. Setting the same interval
        // again would restart its count, so only a changed interval is set.
        if (backAuto == QLatin1String("1") && backHours > 0) {
            // Reckoned in 64 bits, since 597 hours are 2,149,200,000 ms and exceed a 32-bit int.
            // Longer times are cut to the largest int, about 596.5 hours.
            const qint64 ms = qint64(backHours) * 3600000;
            const int interval = int(qMin<qint64>(ms, std::numeric_limits<int>::max()));
            if (!TimerBackUp_->isActive())
                TimerBackUp_->start(interval);
            else if (TimerBackUp_->interval() != interval)
                TimerBackUp_->setInterval(interval);
        }
    } catch (const DbError& e) {
        // The remaining steps are skipped; the window still appears so that the
        // program never runs on without a visible window.
        activating_ = false;
        Prompt::Error(e.message(), this);
    }
    activating_ = false;
    // Stands outside the try block, so the entries are refreshed after a database error too.
    RefreshEntries();
    // Applies when the window is not on screen, as at the first start; later activations leave its
    // size and state alone.
    if (!isVisible()) {
        // Without a window manager maximising does nothing: fill the screen ourselves.
        if (QScreen* s = screen()) setGeometry(s->availableGeometry());
        showMaximized();
    }
}

// Runs for every accepted login, whichever of the three login paths opened the window.
void TF_MainForm::LoginSucceeded() {
    RzStatusPane_Admin->setText(LoginAdminPaneText());
    RzStatusPane_Rj->setText(LoginSetPaneText());
    try {
        // The newest handover still waiting for a successor goes to the operator who has
        // just logged in: at start-up, after a handover and at an operator switch alike.
        ClaimWaitingHandover(curAdminName);
        // Lines a counter left unpaid when the program ended are parked for "解挂".
        ParkStrayCounterLines();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // Started after a database error too. The delay lets the sender of the signal carry on before
    // Timer1Timer opens modal windows.
    Timer1_->start(200);
}

// Shows the tip window first and the reminders after it, each only if its setting is on. The
// reminders also need their window to be registered.
void TF_MainForm::Timer1Timer() {
    Timer1_->stop();
    if (TipAtStartupOn()) {
        if (!F_Mryt) F_Mryt = new TF_Mryt;
        ShowModal(F_Mryt);
    }
    if (RemindersAtStartupOn()) {
        if (QDialog* reminders = RegisteredWindow(QStringLiteral("TF_Sjtx"))) ShowModal(reminders);
    }
}

// ---------------------------------------------------------------- backup

TF_MainForm::BackupResult TF_MainForm::backupDatabase() {
    // Three outcomes: no folder set leaves attempted false and logs nothing; success fills path; a
    // database error fills error. Callers tell them apart by these fields, as no DbError leaves
    // this method.
    BackupResult r;
    try {
        const QString folder = BackupFolder();
        if (folder.isEmpty()) return r;
        r.attempted = true;
        r.path = BackupDatabaseTo(folder, curZtName, QDateTime::currentDateTime());
    } catch (const DbError& e) {
        // Set here as well, because BackupFolder may throw before the line above is reached.
        r.attempted = true;
        r.error = e.message();
    }
    // simplified() turns line breaks in the error into single spaces, so that the log entry stays
    // on one line.
    const QString note = r.error.isEmpty()
                             ? QStringLiteral("备份数据库：") + QFileInfo(r.path).fileName()
                             : QStringLiteral("备份数据库失败：") + r.error.simplified();
    try {
        WriteLog(note.left(200));
    } catch (const DbError&) {
        // The log lives in the same database; a failure here must not hide the outcome.
    }
    return r;
}

void TF_MainForm::TimerBackUpTimer() {
    // Another long step (a backup, a restore, a clearing) is running: back up once it ends.
    if (LongStepRunning()) {
        // Looks again after one second, and repeats this until the other step has ended; the
        // regular timer runs on meanwhile.
        QTimer::singleShot(1000, this, &TF_MainForm::TimerBackUpTimer);
        return;
    }
    const BackupResult r = backupDatabase();
    // The message has no time limit, so a failure stays in the status bar until an attempted
    // backup succeeds. With no folder set, nothing changes.
    if (!r.error.isEmpty())
        statusBar()->showMessage(QStringLiteral("定时备份失败：") + r.error.simplified());
    else if (r.attempted)
        statusBar()->clearMessage();
}

// ---------------------------------------------------------------- navigation

void TF_MainForm::dispMsg(const QString& text) {
    Prompt::Info(RefusalMessage(text), this);
}

// group counts from 1. For group 2 the second selector button is hidden while its label and panel
// are shown; all other groups get the reverse. A number outside the list hides every panel.
void TF_MainForm::SelectGroup(int group) {
    const QList<NavGroup>& groups = NavigationGroups();
    for (int i = 0; i < groups.size(); ++i) {
        const bool on = (i + 1 == group);
        if (auto* w = findChild<QWidget*>(groups[i].selector)) w->setVisible(!on);
        if (auto* w = findChild<QWidget*>(QStringLiteral("img_Menu%1_Down").arg(i + 1)))
            w->setVisible(on);
        if (auto* w = findChild<QWidget*>(groups[i].panel)) w->setVisible(on);
    }
}

// Asks isHidden, not isVisible, because isVisible is false for every panel as long as the main
// window itself is not shown. Gives 0 when no panel is on show.
int TF_MainForm::visibleGroup() const {
    const QList<NavGroup>& groups = NavigationGroups();
    for (int i = 0; i < groups.size(); ++i)
        if (auto* w = findChild<QWidget*>(groups[i].panel); w && !w->isHidden()) return i + 1;
    return 0;
}

// A name without a navigation entry is ignored.
void TF_MainForm::RunEntry(const QString& controlName) {
    if (const NavEntry* e = NavEntryForControl(controlName)) RunEntry(*e);
}

// Exit and operator switch need no right and are dealt with first. For a window the order is
// right, registration, bill mode, caption, showing; a refusal changes nothing but the message.
void TF_MainForm::RunEntry(const NavEntry& e) {
    switch (e.kind) {
        case NavKind::Exit:
            close();
            return;
        case NavKind::OperatorSwitch:
            SwitchOperator();
            return;
        case NavKind::Window:
            break;
    }
    // An empty module means that the entry is open to every operator.
    if (!e.module.isEmpty() && !HasRight(e.module, e.position)) {
        dispMsg(e.refusal);
        return;
    }
    // Checked before billMode is touched, so an entry without a window leaves the mode unchanged.
    if (!IsWindowRegistered(e.windowClass)) return;
    // Null and empty differ here: a null mode leaves billMode alone, an empty one clears it.
    if (!e.billMode.isNull()) billMode = e.billMode;
    QDialog* window = RegisteredWindow(e.windowClass);
    if (!window) return;
    if (!e.caption.isNull()) window->setWindowTitle(e.caption);
    ShowModal(window);
}

// Only window entries depend on registration; exit and operator switch are always enabled. Called
// again by Activate, which picks up windows registered since.
void TF_MainForm::RefreshEntries() {
    for (const NavEntry& e : NavigationEntries()) {
        const bool on = e.kind != NavKind::Window || IsWindowRegistered(e.windowClass);
        for (const QString& name : e.controls) {
            // A control name may belong to a button or to a menu action, and QAction is no widget,
            // so both are searched.
            if (auto* w = findChild<QWidget*>(name)) w->setEnabled(on);
            if (auto* a = findChild<QAction*>(name)) a->setEnabled(on);
        }
    }
}

// Measures dy down from the anchor's top edge and converts to screen coordinates. An unknown
// opener or an anchor not found gives the point (0, 0).
QPoint TF_MainForm::PopupPosition(const QString& opener) const {
    for (const NavPopup& p : NavigationPopups()) {
        if (p.opener != opener) continue;
        if (auto* anchor = findChild<QWidget*>(p.anchor))
            return anchor->mapToGlobal(QPoint(0, p.dy));
    }
    return QPoint();
}

void TF_MainForm::ShowPopup(const QString& opener) {
    for (const NavPopup& p : NavigationPopups()) {
        if (p.opener != opener) continue;
        // popup() returns at once; the chosen item later arrives through its triggered signal.
        if (auto* menu = findChild<QMenu*>(p.menu)) menu->popup(PopupPosition(opener));
    }
}

void TF_MainForm::SwitchOperator() {
    if (!F_Login) F_Login = new TF_Login;
    connect(F_Login, &TF_Login::loggedIn, this, &TF_MainForm::LoginSucceeded, Qt::UniqueConnection);
    // Holds only while the login window is open and is cleared right after it, so that later
    // logins do not see it.
    openMode = QStringLiteral("hb");
    ShowModal(F_Login);
    openMode.clear();
    // Cancel keeps the previous operator; closing the window ends the program.
    if (!F_Login->loginAccepted()) requestTermination();
}

// Differs from SwitchOperator in leaving openMode empty, as at the first start. An unaccepted
// login ends the program.
void TF_MainForm::LoginAfterHandover() {
    if (!F_Login) F_Login = new TF_Login;
    connect(F_Login, &TF_Login::loggedIn, this, &TF_MainForm::LoginSucceeded, Qt::UniqueConnection);
    openMode.clear();
    ShowModal(F_Login);
    if (!F_Login->loginAccepted()) requestTermination();
}

// ---------------------------------------------------------------- keys and closing

void TF_MainForm::ShowHelp() {
    // Does nothing while no help window is registered.
    if (QDialog* help = RegisteredWindow(QStringLiteral("TF_Rjbz"))) ShowModal(help);
}

void TF_MainForm::LockScreen() {
    // Created at the first lock and reused afterwards.
    if (!F_Xtsd) F_Xtsd = new TF_Xtsd;
    ShowModal(F_Xtsd);
}

// Returns true when the key was used, which tells both callers to stop passing it on.
bool TF_MainForm::handleKey(int key) {
    switch (key) {
        case Qt::Key_F1:
            ShowHelp();
            return true;
        case Qt::Key_F2:
            LockScreen();
            return true;
        case Qt::Key_Escape:
            // Goes through closeEvent, so Esc asks before the program ends.
            close();
            return true;
        default:
            return false;
    }
}

// Gets only keys that eventFilter has let through; the same test here covers events that reach the
// window directly.
void TF_MainForm::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::NoModifier && handleKey(event->key())) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TF_MainForm::closeEvent(QCloseEvent* event) {
    // Set by requestTermination: a further close event passes without a second question, log entry
    // or backup.
    if (terminating_) {
        event->accept();
        return;
    }
    if (!Prompt::Ask(QStringLiteral("是否要退出系统？"), this)) {
        event->ignore();
        return;
    }
    // A failed log entry is reported but does not hold up the exit.
    try {
        WriteLog(QStringLiteral("退出系统"));
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    if (backExit == QLatin1String("1")) {
        // Made only after the user has confirmed. A failure is shown, and the program still ends.
        const BackupResult r = backupDatabase();
        if (!r.error.isEmpty())
            Prompt::Error(QStringLiteral("退出时备份数据库失败：\n") + r.error, this);
    }
    event->accept();
    requestTermination();
}

void TF_MainForm::requestTermination() {
    // Set before quit(), so that close events and focus changes that follow already see it.
    terminating_ = true;
    QCoreApplication::quit();
}

bool TF_MainForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            // The window sees its keys before its controls.
            auto* w = qobject_cast<QWidget*>(watched);
            auto* key = static_cast<QKeyEvent*>(event);
            // Only keys for widgets inside this window count, so dialogs keep their own Esc and
            // F1. Combinations such as Shift+F2 pass through as well.
            if (w && w->window() == this && key->modifiers() == Qt::NoModifier &&
                handleKey(key->key()))
                return true;
            break;
        }
        case QEvent::Show: {
            // Remember how each other window was shown: coming back from a modal one does
            // not activate the main window, coming back from a non-modal one does.
            auto* w = qobject_cast<QWidget*>(watched);
            // Child widgets and the main window itself are left out; only other top-level windows
            // get the mark.
            if (w && w->isWindow() && w != this)
                w->setProperty(kShownModal, w->isModal() || w->testAttribute(Qt::WA_ShowModal));
            break;
        }
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TF_MainForm::focusWindowChanged(QWindow* window) {
    // The former focus window is saved before it is overwritten. QPointer turns null if that
    // window has been destroyed meanwhile.
    QPointer<QWindow> previous = lastFocusWindow_;
    lastFocusWindow_ = window;
    // Goes on only when the focus moves from another window of the program to this one. When the
    // whole program loses the focus, window is null and is stored as such, so coming back from
    // another program does not activate.
    if (!window || window != windowHandle() || !previous || previous == window) return;
    if (!activatedOnce_ || terminating_) return;
    QWidget* from = nullptr;
    // Finds the widget behind the native window, since the type and the modal mark are kept on the
    // widget.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == previous) from = w;
    if (!from) return;
    const Qt::WindowType type = from->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip) return;  // menus and tips
    // A window without the mark reads as false and so counts as non-modal.
    if (from->property(kShownModal).toBool()) return;
    Activate();
}
