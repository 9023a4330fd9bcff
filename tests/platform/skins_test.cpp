#include "skins.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyleOptionButton>
#include <QStyleOptionSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

#include "datagrid.h"
#include "looks.h"
#include "pixels.h"
#include "qt_print.h"
#include "source_dir.h"

using namespace jxc;

namespace {

QString ShippedSkins() {
    return test::Looks::shippedDir();
}

int parseWarnings = 0;
void CountParseWarnings(QtMsgType, const QMessageLogContext&, const QString& msg) {
    if (msg.contains("parse", Qt::CaseInsensitive)) ++parseWarnings;
}

void Write(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Skins told apart by the colour of their buttons' text.
class SkinsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Write(dir.filePath("Blue.skinres"), test::SkinText({{"text", "#0000ff"}}));
        Write(dir.filePath("Silver.skinres"), test::SkinText({{"text", "#303030"}}));
        Write(dir.filePath("dark.skinres"), test::SkinText({{"text", "#111111"}}));
        Write(dir.filePath("readme.txt"), "not a skin");
        saved = qApp->styleSheet();
        savedPalette = QApplication::palette();
    }
    void TearDown() override {
        qApp->setStyleSheet(saved);
        QApplication::setPalette(savedPalette);
    }
    // The colour of a button's text under the application's sheet now.
    static QColor ButtonText() {
        QPushButton button("确定");
        button.ensurePolished();
        return button.palette().color(QPalette::ButtonText);
    }
    QTemporaryDir dir;
    QString saved;
    QPalette savedPalette;
};

}  // namespace

TEST_F(SkinsTest, ListsTheSkinFilesByName) {
    EXPECT_EQ(Skins::available(dir.path()), (QStringList{"Blue", "dark", "Silver"}));
    EXPECT_TRUE(Skins::available(dir.filePath("missing")).isEmpty());
}

TEST_F(SkinsTest, ApplyingRestylesTheRunningProgram) {
    EXPECT_EQ(Skins::apply("Silver", dir.path()), "Silver");
    EXPECT_EQ(qApp->styleSheet(), Skins::styleSheet("Silver", dir.path()));
    EXPECT_EQ(Skins::current(), "Silver");
    EXPECT_EQ(ButtonText(), QColor("#303030"));
    // The saved name may differ in case from the file.
    EXPECT_EQ(Skins::apply("DARK", dir.path()), "dark");
    EXPECT_EQ(ButtonText(), QColor("#111111"));
}

TEST_F(SkinsTest, UnknownNameFallsBackToBlue) {
    Skins::apply("Silver", dir.path());
    for (const QString& name : {QString("Summer2008"), QString(), QString("../Silver")}) {
        EXPECT_EQ(Skins::apply(name, dir.path()), "Blue") << name.toStdString();
        EXPECT_EQ(ButtonText(), QColor("#0000ff"));
    }
}

TEST_F(SkinsTest, WithoutBlueTheLookStays) {
    QFile::remove(dir.filePath("Blue.skinres"));
    Skins::apply("Silver", dir.path());
    EXPECT_EQ(Skins::apply("Summer2008", dir.path()), "");
    EXPECT_EQ(ButtonText(), QColor("#303030"));
}

// The shared rules take the skin's values: a colour where the rules name it, two colours as
// a gradient from top to bottom, the radius on controls and one more on groups (none with
// square corners), the shade of the arrows, the marked-out texts' colours; nothing is left
// unfilled.
TEST_F(SkinsTest, TheSharedRulesTakeTheSkinsValues) {
    const std::optional<SkinLook> look =
        Skins::read(QString::fromUtf8(test::SkinText({{"window", "#102030"},
                                                      {"button", "#aabbcc #ddeeff"},
                                                      {"checked", "#123123"},
                                                      {"radius", "0"},
                                                      {"arrows", "light"},
                                                      {"alert", "#ff0000"}})));
    ASSERT_TRUE(look);
    EXPECT_TRUE(look->note.startsWith("Blue:"));
    const QString sheet = Skins::styleSheet(*look);
    EXPECT_TRUE(sheet.contains("QMainWindow, QDialog {\n    background-color: #102030;"));
    EXPECT_TRUE(
        sheet.contains("background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #aabbcc, "
                       "stop:1 #ddeeff)"));
    EXPECT_TRUE(sheet.contains("QPushButton:checked {\n    background-color: #123123;"));
    EXPECT_FALSE(sheet.contains("border-radius: 3px"));
    EXPECT_TRUE(
        sheet.contains("QGroupBox {\n    border: 1px solid #9bb7de;\n    border-radius: 0px;"));
    EXPECT_TRUE(sheet.contains("url(:/skins/up-light.xpm)"));
    EXPECT_TRUE(sheet.contains("*[tone=\"alert\"] { color: #ff0000; }"));
    EXPECT_FALSE(sheet.contains('@'));
    const std::optional<SkinLook> round =
        Skins::read(QString::fromUtf8(test::SkinText({{"radius", "5"}})));
    ASSERT_TRUE(round);
    EXPECT_TRUE(Skins::styleSheet(*round).contains(
        "QGroupBox {\n    border: 1px solid #9bb7de;\n    border-radius: 6px;"));
}

// A skin file at fault is refused with what is wrong and where: the look in use stays.
TEST_F(SkinsTest, AFileAtFaultIsRefusedAndTheLookStays) {
    struct Case {
        const char* what;
        QByteArray text;
        QString says;
    };
    const QList<Case> cases = {
        {"a key missing", test::SkinText({{"focus", ""}}), "缺少“focus”一项"},
        {"a bad colour", test::SkinText({{"text", "#12345g"}}), "“text”不能是“#12345g”"},
        {"a colour by name", test::SkinText({{"panel", "blue"}}), "“panel”不能是“blue”"},
        {"three stops", test::SkinText({{"button", "#ffffff #eeeeee #dddddd"}}),
         "“button”不能是“#ffffff #eeeeee #dddddd”"},
        {"a radius too large", test::SkinText({{"radius", "40"}}), "“radius”不能是“40”"},
        {"arrows of no shade", test::SkinText({{"arrows", "grey"}}), "“arrows”不能是“grey”"},
        {"an unknown key", test::SkinText() + "shadow: #000000\n", "“shadow”不是皮肤的一项"},
        {"a key twice", test::SkinText() + "text: #000000\n", "“text”重复"},
        {"a line without a colon", "# broken\nwindow #ffffff\n", "第 2 行不是"},
        {"a style sheet", "QWidget { color: #123456; }", "第 1 行"},
        {"an empty file", "", "缺少“window”一项"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Skins::apply("Silver", dir.path()), "Silver");
        const QString sheet = qApp->styleSheet();
        Write(dir.filePath("Broken.skinres"), c.text);
        QString error;
        EXPECT_FALSE(Skins::read(QString::fromUtf8(c.text)));
        EXPECT_EQ(Skins::apply("Broken", dir.path(), &error), "");
        EXPECT_TRUE(error.contains("Broken.skinres")) << error.toStdString();
        EXPECT_TRUE(error.contains(c.says)) << error.toStdString();
        EXPECT_EQ(qApp->styleSheet(), sheet);
        EXPECT_EQ(Skins::current(), "Silver");
        EXPECT_EQ(Skins::styleSheet("Broken", dir.path()), "");
    }
}

// The skins shipped are the chooser's 29, in its order, each a file the shared rules turn
// into a sheet Qt parses without a warning.
TEST(ShippedSkins, TheTwentyNineInTheChoosersOrderEachAValidStyleSheet) {
    const QStringList names = Skins::available(ShippedSkins());
    EXPECT_EQ(names, test::Looks::choosersOrder());
    ASSERT_TRUE(names.contains(Skins::kDefaultSkin));
    const QString saved = qApp->styleSheet();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString sheet = Skins::styleSheet(name, ShippedSkins());
        EXPECT_FALSE(sheet.isEmpty());
        EXPECT_FALSE(sheet.contains('@'));
        EXPECT_EQ(sheet.count('{'), sheet.count('}'));
        // Qt reports a sheet it cannot parse only through a warning.
        parseWarnings = 0;
        QtMessageHandler previous = qInstallMessageHandler(CountParseWarnings);
        EXPECT_EQ(Skins::apply(name, ShippedSkins()), name);
        QPushButton button("确定");
        button.ensurePolished();
        qInstallMessageHandler(previous);
        EXPECT_EQ(parseWarnings, 0);
    }
    qApp->setStyleSheet(saved);
}

namespace {

using test::Background;
using test::StrongestContrast;

void Grab(QWidget* w) {
    w->show();
    QApplication::processEvents();
}

class ShippedSkinTest : public ::testing::TestWithParam<QString> {
protected:
    void SetUp() override {
        saved = qApp->styleSheet();
        savedPalette = QApplication::palette();
        ASSERT_EQ(Skins::apply(GetParam(), ShippedSkins()), GetParam());
        const std::optional<SkinLook> read = Skins::read(Text(GetParam()));
        ASSERT_TRUE(read);
        look = *read;
    }
    static QString Text(const QString& name) {
        QFile f(ShippedSkins() + "/" + name + Skins::kExtension);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void TearDown() override {
        qApp->setStyleSheet(saved);
        QApplication::setPalette(savedPalette);
    }
    QString saved;
    QPalette savedPalette;
    SkinLook look;
};

}  // namespace

// The colours a skin gives read on the grounds they lie on, as well as in the six first
// skins: the text on windows, boxes, every other row, headers and bars, and on both ends of
// the buttons' gradients, held-down ones too; the selected row's, tab's and menu item's text
// on their fills; group titles; the marked-out texts on every ground and apart from the
// text; dimmed captions; the frames of boxes and of the box with the focus.
TEST_P(ShippedSkinTest, ItsOwnColoursRead) {
    const auto stops = [this](const QString& key) {
        QList<QColor> out;
        for (const QString& c : look.values.value(key).split(' ')) out << QColor::fromString(c);
        return out;
    };
    const QColor text = look.colour("text");
    struct Pair {
        QString ink, ground;
        double least;
    };
    QList<Pair> pairs;
    for (const char* ground : {"window", "base", "alternate", "panel"})
        pairs << Pair{"text", ground, 7.0};
    // The current cell of a focused grid takes a light wash over the selection.
    pairs << Pair{"selection-text", "selection", 5.5};
    for (const char* fill : {"selected-tab", "selected-menu"})
        pairs << Pair{"selection-text", fill, 4.8};
    pairs << Pair{"group-title", "window", 4.5};
    for (const char* tone : {"alert", "accent"}) {
        for (const char* ground : {"window", "base", "panel"}) pairs << Pair{tone, ground, 4.5};
        pairs << Pair{tone, "text", 1.5};
    }
    for (const char* ground : {"window", "base"}) pairs << Pair{"disabled", ground, 3.0};
    pairs << Pair{"border", "base", 1.5} << Pair{"focus", "base", 3.0};
    for (const Pair& p : pairs)
        EXPECT_GE(Skins::ContrastRatio(look.colour(p.ink), look.colour(p.ground)), p.least)
            << p.ink.toStdString() << " on " << p.ground.toStdString();
    for (const char* button : {"button", "checked"})
        for (const QColor& stop : stops(button))
            EXPECT_GE(Skins::ContrastRatio(text, stop), 7.0)
                << "text on " << button << " " << stop.name().toStdString();
    for (const QColor& stop : stops("button"))
        EXPECT_GE(Skins::ContrastRatio(look.colour("disabled"), stop), 3.0)
            << "disabled on button " << stop.name().toStdString();
    // The arrows of the spin box buttons (resources/skinarrows) stand out from the buttons.
    const QColor arrow(look.values.value("arrows") == "light" ? "#e6e6e6" : "#30363f");
    for (const QColor& stop : stops("button"))
        EXPECT_GE(Skins::ContrastRatio(arrow, stop), 3.0)
            << "arrows on " << stop.name().toStdString();
}

// Both states of check boxes and radio buttons show: the unticked box stands out from
// the background, and ticking it changes it.
TEST_P(ShippedSkinTest, CheckBoxesAndRadioButtonsShowBothStates) {
    QWidget page;
    auto* check = new QCheckBox(QStringLiteral("显示禁用商品"), &page);
    auto* radio = new QRadioButton(QStringLiteral("我要使用软件自带的数据"), &page);
    radio->move(0, 40);
    page.resize(320, 80);
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(check), static_cast<QAbstractButton*>(radio)}) {
        SCOPED_TRACE(b->text().toStdString());
        Grab(&page);
        QStyleOptionButton opt;
        opt.initFrom(b);
        const QRect indicator = b->style()->subElementRect(
            b == check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &opt, b);
        ASSERT_FALSE(indicator.isEmpty());
        // Grabbed from the page: the button has no background of its own.
        const QImage off = page.grab(b->geometry()).toImage();
        const QColor background = Background(off);
        EXPECT_GE(StrongestContrast(off, indicator, background), 3.0);
        b->setChecked(true);
        const QImage on = page.grab(b->geometry()).toImage();
        EXPECT_NE(off.copy(indicator), on.copy(indicator));
    }
}

// Text, links, marked-out texts and disabled captions read against their backgrounds (a
// disabled caption is dimmed on purpose; its antialiased strokes still stand out), and the
// marked-out texts stand out from the plain text in their own colours.
TEST_P(ShippedSkinTest, TextAndLinksAreReadable) {
    QWidget page;
    auto* v = new QVBoxLayout(&page);
    auto* label = new QLabel(QStringLiteral("商品名称：尿素"));
    auto* link = new QLabel(QStringLiteral("<a href=\"t\">软件提供的Excel模板</a>"));
    auto* help = new QLabel(QStringLiteral("<a href=\"help\">按F1键查看帮助</a>"));
    auto* button = new QPushButton(QStringLiteral("保存(F5)"));
    auto* disabled = new QPushButton(QStringLiteral("删除"));
    disabled->setEnabled(false);
    auto* edit = new QLineEdit(QStringLiteral("丰收农资"));
    auto* owed = new QLabel(QStringLiteral("￥100.00"));
    Skins::setTone(owed, TextTone::Alert);
    auto* mode = new QLabel(QStringLiteral("联合结账"));
    mode->setStyleSheet(QStringLiteral("font-weight:bold;font-size:18px"));
    Skins::setTone(mode, TextTone::Accent);
    auto* linkButton = new QPushButton(QStringLiteral("查看明细"));
    linkButton->setFlat(true);
    linkButton->setStyleSheet(QStringLiteral("text-decoration: underline"));
    Skins::setTone(linkButton, TextTone::Accent);
    for (QWidget* w : std::initializer_list<QWidget*>{label, link, help, button, disabled, edit,
                                                      owed, mode, linkButton})
        v->addWidget(w);
    Grab(&page);
    EXPECT_EQ(test::FaintTexts(&page), QStringList{});
    // Grabbed from the page: the caption inside the button's frame.
    const QImage dimmed = page.grab(disabled->geometry().adjusted(3, 3, -3, -3)).toImage();
    EXPECT_GE(StrongestContrast(dimmed, dimmed.rect(), Background(dimmed)), 2.0);
    EXPECT_GE(Skins::ContrastRatio(link->palette().color(QPalette::Link),
                                   page.palette().color(QPalette::Window)),
              4.5);
    const QColor plain = label->palette().color(QPalette::WindowText);
    EXPECT_EQ(owed->palette().color(QPalette::WindowText), Skins::toneColour(TextTone::Alert));
    EXPECT_EQ(mode->palette().color(QPalette::WindowText), Skins::toneColour(TextTone::Accent));
    EXPECT_EQ(linkButton->palette().color(QPalette::ButtonText),
              Skins::toneColour(TextTone::Accent));
    for (TextTone tone : {TextTone::Alert, TextTone::Accent})
        EXPECT_GE(Skins::ContrastRatio(Skins::toneColour(tone), plain), 1.5);
}

// A link set before the skin was applied (the status bar's help, made with the main window)
// takes the skin's link colour.
TEST_P(ShippedSkinTest, LinksSetBeforeTheSkinTakeItsColour) {
    qApp->setStyleSheet(QString());
    QApplication::setPalette(savedPalette);
    QWidget page;
    auto* v = new QVBoxLayout(&page);
    auto* help = new QLabel(QStringLiteral("<a href=\"help\">按F1键查看帮助</a>"));
    v->addWidget(help);
    Grab(&page);
    ASSERT_EQ(Skins::apply(GetParam(), ShippedSkins()), GetParam());
    EXPECT_EQ(test::FaintTexts(&page), QStringList{});
}

// Without a skin the marked-out texts keep their tones, in colours that read on the plain look.
TEST_F(SkinsTest, MarkedOutTextsReadWithoutASkin) {
    qApp->setStyleSheet(QString());
    QWidget page;
    auto* v = new QVBoxLayout(&page);
    auto* plain = new QLabel(QStringLiteral("应付金额："));
    auto* owed = new QLabel(QStringLiteral("￥87.50"));
    Skins::setTone(owed, TextTone::Alert);
    auto* mode = new QLabel(QStringLiteral("现金"));
    Skins::setTone(mode, TextTone::Accent);
    for (QWidget* w : std::initializer_list<QWidget*>{plain, owed, mode}) v->addWidget(w);
    Grab(&page);
    EXPECT_EQ(test::FaintTexts(&page), QStringList{});
    EXPECT_EQ(owed->palette().color(QPalette::WindowText), Skins::toneColour(TextTone::Alert));
    EXPECT_EQ(mode->palette().color(QPalette::WindowText), Skins::toneColour(TextTone::Accent));
    for (QLabel* l : {owed, mode})
        EXPECT_GE(Skins::ContrastRatio(l->palette().color(QPalette::WindowText),
                                       plain->palette().color(QPalette::WindowText)),
                  1.5);
}

// Spin boxes (the year and month boxes, amounts, dates typed without a calendar) show an
// up and a down arrow in their buttons.
TEST_P(ShippedSkinTest, SpinBoxButtonsShowTheirArrows) {
    QWidget page;
    auto* v = new QVBoxLayout(&page);
    auto* year = new QSpinBox;
    year->setRange(2000, 2100);
    year->setValue(2026);
    auto* amount = new QDoubleSpinBox;
    amount->setValue(12.5);
    auto* date = new QDateEdit(QDate(2026, 10, 14));
    for (QAbstractSpinBox* box : std::initializer_list<QAbstractSpinBox*>{year, amount, date})
        v->addWidget(box);
    Grab(&page);
    for (QAbstractSpinBox* box : std::initializer_list<QAbstractSpinBox*>{year, amount, date}) {
        SCOPED_TRACE(box->metaObject()->className());
        QStyleOptionSpinBox option;
        option.initFrom(box);
        option.frame = box->hasFrame();
        option.buttonSymbols = box->buttonSymbols();
        option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField |
                             QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        const QImage image = box->grab().toImage();
        for (const auto& [button, up] :
             {std::pair{QStyle::SC_SpinBoxUp, true}, std::pair{QStyle::SC_SpinBoxDown, false}}) {
            const QRect rect =
                box->style()->subControlRect(QStyle::CC_SpinBox, &option, button, box);
            ASSERT_FALSE(rect.isEmpty());
            EXPECT_TRUE(test::HasArrow(image, rect, up)) << (up ? "up" : "down");
        }
    }
}

// The file dialogs' tool buttons (back, up, new folder, list and detail view) keep room
// for their icons.
TEST_P(ShippedSkinTest, FileDialogToolButtonsShowTheirIcons) {
    QFileDialog dialog(nullptr, QStringLiteral("保存"), QDir::tempPath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.resize(700, 450);
    Grab(&dialog);
    int buttons = 0;
    for (QToolButton* b : dialog.findChildren<QToolButton*>()) {
        if (b->icon().isNull() || !b->isVisible()) continue;
        ++buttons;
        const QImage with = b->grab().toImage();
        const QIcon icon = b->icon();
        b->setIcon(QIcon());
        const QImage without = b->grab().toImage();
        b->setIcon(icon);
        EXPECT_NE(with, without) << b->objectName().toStdString();
    }
    EXPECT_GE(buttons, 4);
}

// The text of a selected row (red-marked or not) and of the selected tab reads at 4.5:1 or
// more on its ground, as grabbed: with the focus elsewhere, and with the focus on the grid or
// the tab bar, reached by the keyboard (the style then marks the current cell or tab with a
// light wash over its text). Grid lines and the focus frame lie on the cells' edges and are
// left out.
TEST_P(ShippedSkinTest, SelectedRowsAndTabsRead) {
    QWidget page;
    auto* v = new QVBoxLayout(&page);
    auto* tabs = new QTabWidget;
    auto* grid = new DataGrid;
    QStandardItemModel model(3, 2);
    const char* rows[][2] = {
        {"复合肥 50kg", "￥1,234.50"}, {"杂交玉米种", "￥86.00"}, {"吡虫啉", "￥-12.30"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            model.setItem(r, c, new QStandardItem(QString::fromUtf8(rows[r][c])));
    grid->setModel(&model);
    grid->setRedPredicate([](const QModelIndex& i) { return i.row() == 2; });
    tabs->addTab(grid, QStringLiteral("盘点商品"));
    tabs->addTab(new QWidget, QStringLiteral("历史盘点查询"));
    auto* other = new QLineEdit(QStringLiteral("丰收农资"));
    v->addWidget(tabs);
    v->addWidget(other);
    page.resize(420, 260);
    Grab(&page);
    page.activateWindow();
    QApplication::processEvents();
    // The strongest contrast of the ink inside the rectangle of the widget's grab against the
    // colour most of it has.
    const auto inkContrast = [](QWidget* w, const QRect& r) {
        const QImage shot = w->grab().toImage();
        const QRect inner = r.adjusted(3, 3, -3, -3);
        const QColor ground = Background(shot.copy(inner));
        return std::pair{StrongestContrast(shot, inner, ground), ground.name().toStdString()};
    };
    for (int selected : {1, 2}) {
        grid->setCurrentRow(selected);
        for (const bool focused : {false, true}) {
            SCOPED_TRACE(std::string(selected == 2 ? "red row" : "row") +
                         (focused ? ", grid focused" : ", focus elsewhere"));
            (focused ? static_cast<QWidget*>(grid->view()) : other)->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            for (int c = 0; c < 2; ++c) {
                const auto [ratio, ground] = inkContrast(
                    grid->view()->viewport(),
                    grid->view()->visualRect(grid->view()->model()->index(selected, c)));
                EXPECT_GE(ratio, 4.5) << "column " << c << " on " << ground;
            }
        }
    }
    QTabBar* bar = tabs->tabBar();
    for (const bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "tab bar focused" : "focus elsewhere");
        (focused ? static_cast<QWidget*>(bar) : other)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const auto [ratio, ground] = inkContrast(bar, bar->tabRect(bar->currentIndex()));
        EXPECT_GE(ratio, 4.5) << "selected tab on " << ground;
    }
}

// An entry of a popup menu that cannot be chosen now reads dimmed, in the skin's dimmed ink,
// and stays readable with the pointer on it; the entries that can be chosen read in its text.
TEST_P(ShippedSkinTest, DisabledMenuEntriesReadDimmed) {
    QMenu menu;
    QAction* on = menu.addAction(QStringLiteral("增加商品(&V)"));
    QAction* off = menu.addAction(QStringLiteral("修改商品(&W)"));
    off->setEnabled(false);
    menu.popup(QPoint(40, 40));
    QApplication::processEvents();
    const auto ink = [&menu](QAction* action) {
        const QImage shot = menu.grab().toImage();
        const QRect r = menu.actionGeometry(action).adjusted(2, 2, -2, -2);
        const QColor ground = Background(shot.copy(r));
        return std::pair{test::StrongestInk(shot, r, ground), ground};
    };
    const auto [onInk, onGround] = ink(on);
    const auto [offInk, offGround] = ink(off);
    EXPECT_GE(Skins::ContrastRatio(onInk, onGround), 4.5) << onGround.name().toStdString();
    EXPECT_GE(Skins::ContrastRatio(offInk, offGround), 3.0) << offGround.name().toStdString();
    // The dimmed entry's ink lies nearer the dimmed colour than the text colour.
    EXPECT_LT(Skins::ContrastRatio(offInk, look.colour("disabled")),
              Skins::ContrastRatio(offInk, look.colour("text")))
        << offInk.name().toStdString();
    menu.setActiveAction(off);
    QApplication::processEvents();
    const auto [hoverInk, hoverGround] = ink(off);
    EXPECT_GE(Skins::ContrastRatio(hoverInk, hoverGround), 3.0)
        << hoverInk.name().toStdString() << " on " << hoverGround.name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EverySkin, ShippedSkinTest,
                         ::testing::ValuesIn(Skins::available(ShippedSkins())),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return info.param.toStdString();
                         });
