/*
 * Builds the help window, a row of six buttons over three tabbed text browsers, and routes every
 * link click in them. Activate puts the window back to the local help page with the other two tabs
 * hidden; the help and feedback buttons fill one of those tabs with a link and bring it forward.
 * Web links and the support button leave the program through OpenOutside, which uses a replaceable
 * opener or else the desktop's browser. The guide opener and the URL opener are static state
 * outside the window, so they can be set before a window exists; the guide button follows the
 * first of them.
 */
#include "rjbz.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "about.h"
#include "datamodule.h"
#include "modal.h"
#include "mryt.h"

// Null until a window is assigned to it; SetGuideOpener tests it before touching the button.
TF_Rjbz* F_Rjbz = nullptr;

using namespace jxc;

namespace {

// The vendor's site; the help centre's outside pages hang below it.
const QString kVendorSite = QStringLiteral("https://tarvex.example/");

// A function-local static is built at first use, so SetGuideOpener may run before the window
// exists. An empty function means there is no guide.
std::function<void()>& GuideOpener() {
    static std::function<void()> opener;
    return opener;
}

// Held the same way as the guide opener; while it is empty, OpenOutside falls back to
// QDesktopServices.
std::function<void(const QUrl&)>& UrlOpener() {
    static std::function<void(const QUrl&)> opener;
    return opener;
}

void OpenOutside(const QUrl& url) {
    if (UrlOpener())
        UrlOpener()(url);
    else
        QDesktopServices::openUrl(url);
}

// Fills the page with one browser and returns it. The page is the browser's parent, so Qt deletes
// the two together.
QTextBrowser* NewBrowser(QWidget* page, const QString& name) {
    auto* browser = new QTextBrowser(page);
    browser->setObjectName(name);
    // Stops QTextBrowser from following links itself; anchorClicked is still emitted, and the
    // handler below decides where each link goes.
    browser->setOpenLinks(false);
    // Anchors stay in the page, other help files open in it, web links go to the
    // web browser.
    QObject::connect(browser, &QTextBrowser::anchorClicked, browser, [browser](const QUrl& url) {
        const QString scheme = url.scheme();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
            scheme == QLatin1String("mailto")) {
            OpenOutside(url);
        } else if (url.path().isEmpty() && url.hasFragment()) {
            browser->scrollToAnchor(url.fragment());
        } else {
            browser->setSource(browser->source().resolved(url));
        }
    });
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    return browser;
}

}  // namespace

// The three page addresses are joined by plain concatenation, so kVendorSite has to keep its
// trailing slash.
QUrl TF_Rjbz::HelpUrl() {
    return QUrl(kVendorSite + QStringLiteral("help/"));
}
QUrl TF_Rjbz::FeedbackUrl() {
    return QUrl(kVendorSite + QStringLiteral("feedback/"));
}
QUrl TF_Rjbz::SupportUrl() {
    return QUrl(kVendorSite + QStringLiteral("support/"));
}

// Works in either order: with a window present the button is shown or hidden at once, otherwise
// the constructor reads the opener later. Passing an empty function hides the button again.
void TF_Rjbz::SetGuideOpener(std::function<void()> opener) {
    GuideOpener() = std::move(opener);
    if (F_Rjbz) F_Rjbz->btnGuide->setVisible(bool(GuideOpener()));
}

// Passing an empty function restores the desktop's own browser.
void TF_Rjbz::SetUrlOpener(std::function<void(const QUrl&)> opener) {
    UrlOpener() = std::move(opener);
}

// Only forms the path; whether the file is there is tested in Activate.
QString TF_Rjbz::HelpFile() {
    return QDir(ProgramDir()).filePath(QStringLiteral("readme.htm"));
}

// Builds the widgets and connects the buttons but loads no page; content and the hiding of the two
// extra tabs come with Activate.
TF_Rjbz::TF_Rjbz(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Rjbz"));
    setWindowTitle(QStringLiteral("软件帮助"));
    resize(941, 505);

    auto* bar = new QHBoxLayout;
    auto addButton = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        bar->addWidget(b);
        return b;
    };
    QPushButton* btnHelp = addButton("btnHelp", QStringLiteral("软件帮助"));
    QPushButton* btnFeedback = addButton("btnFeedback", QStringLiteral("客户反馈"));
    QPushButton* btnSupport = addButton("btnSupport", QStringLiteral("技术支持"));
    QPushButton* guide = addButton("btnGuide", QStringLiteral("使用向导"));
    QPushButton* btnMryt = addButton("btnMryt", QStringLiteral("每日一贴"));
    QPushButton* btnAbout = addButton("btnAbout", QStringLiteral("关于软件"));
    bar->addStretch();
    // Kept as a member because SetGuideOpener changes its visibility after construction; the other
    // buttons are needed here alone.
    btnGuide = guide;
    btnGuide->setVisible(bool(GuideOpener()));

    pcHelp = new QTabWidget(this);
    pcHelp->setObjectName(QStringLiteral("pcHelp"));
    // The three pages start without a parent; addTab below hands them to pcHelp, which then owns
    // them.
    tsOnline = new QWidget;
    tsOnline->setObjectName(QStringLiteral("tsOnline"));
    wbOnline = NewBrowser(tsOnline, QStringLiteral("wbOnline"));
    tsHelp = new QWidget;
    tsHelp->setObjectName(QStringLiteral("tsHelp"));
    wbHelp = NewBrowser(tsHelp, QStringLiteral("wbHelp"));
    tsFeedback = new QWidget;
    tsFeedback->setObjectName(QStringLiteral("tsFeedback"));
    wbFeedback = NewBrowser(tsFeedback, QStringLiteral("wbFeedback"));
    pcHelp->addTab(tsOnline, QStringLiteral("在线帮助"));
    pcHelp->addTab(tsHelp, QStringLiteral("软件帮助"));
    pcHelp->addTab(tsFeedback, QStringLiteral("客户反馈"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(pcHelp, 1);

    connect(btnHelp, &QPushButton::clicked, this, &TF_Rjbz::ShowHelpPage);
    connect(btnFeedback, &QPushButton::clicked, this, &TF_Rjbz::ShowFeedbackPage);
    connect(btnSupport, &QPushButton::clicked, this, &TF_Rjbz::OpenSupport);
    // The opener is looked up at the click, so one set after construction is used. The test
    // matters because calling an empty std::function throws.
    connect(guide, &QPushButton::clicked, this, [] {
        if (GuideOpener()) GuideOpener()();
    });
    connect(btnMryt, &QPushButton::clicked, this, &TF_Rjbz::OpenTipOfTheDay);
    connect(btnAbout, &QPushButton::clicked, this, &TF_Rjbz::OpenAbout);
}

// Each activation starts afresh: vendor tabs opened earlier are hidden again and the help file is
// read from its current place.
void TF_Rjbz::Activate() {
    pcHelp->setTabVisible(pcHelp->indexOf(tsHelp), false);
    pcHelp->setTabVisible(pcHelp->indexOf(tsFeedback), false);
    pcHelp->setCurrentWidget(tsOnline);
    const QString file = HelpFile();
    if (QFileInfo(file).isFile()) {
        // Lets the browser find files the page names without a folder, such as its pictures, in
        // the program folder.
        wbOnline->setSearchPaths({ProgramDir()});
        wbOnline->setSource(QUrl::fromLocalFile(file));
    } else {
        // The path goes into HTML, so it is escaped: a folder named "A&B" would otherwise be read
        // as the start of an entity.
        wbOnline->setHtml(
            QStringLiteral("<h3>找不到帮助文件</h3><p>程序文件夹中没有帮助文件：</p><p>") +
            QDir::toNativeSeparators(file).toHtmlEscaped() +
            QStringLiteral("</p><p>请将 readme.htm 放回程序文件夹后再打开本窗口。</p>"));
    }
}

// Shared by the help and feedback pages; page must be the tab that contains browser, since the
// text goes into one and the other is brought forward.
void TF_Rjbz::showVendorPage(QWidget* page, QTextBrowser* browser, const QUrl& url) {
    // Without a web engine the page offers the vendor's address to open outside.
    const QString link = url.toString().toHtmlEscaped();
    browser->setHtml(QStringLiteral("<p>该页面在网上，请在浏览器中打开：</p><p><a href=\"") + link +
                     QStringLiteral("\">") + link + QStringLiteral("</a></p>"));
    // Activate hides this tab, so it is made visible before it becomes the current one.
    pcHelp->setTabVisible(pcHelp->indexOf(page), true);
    pcHelp->setCurrentWidget(page);
}

void TF_Rjbz::ShowHelpPage() {
    showVendorPage(tsHelp, wbHelp, HelpUrl());
}

void TF_Rjbz::ShowFeedbackPage() {
    showVendorPage(tsFeedback, wbFeedback, FeedbackUrl());
}

void TF_Rjbz::OpenSupport() {
    OpenOutside(SupportUrl());
}

void TF_Rjbz::OpenTipOfTheDay() {
    // Created at first use without a parent and kept in the global, so later clicks show the same
    // window again.
    if (!F_Mryt) F_Mryt = new TF_Mryt;
    ShowModal(F_Mryt);
}

void TF_Rjbz::OpenAbout() {
    // Same pattern as the tip window: one about box, made on demand and reused while F_About is
    // set.
    if (!F_About) F_About = new TF_About;
    ShowModal(F_About);
}
