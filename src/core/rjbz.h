#pragma once
// The help centre "软件帮助": the help page readme.htm of the program folder, and the
// doors to the guide, the tip of the day and the about box.

#include <QUrl>
#include <functional>

#include "basewindow.h"

class QTabWidget;
class QTextBrowser;
class QWidget;

class TF_Rjbz : public jxc::BaseWindow {
    Q_OBJECT
public:
    explicit TF_Rjbz(QWidget* parent = nullptr);

    // The help page's file: readme.htm in the program folder.
    static QString HelpFile();

    // The vendor's pages (one place to set them).
    static QUrl HelpUrl();
    static QUrl FeedbackUrl();
    static QUrl SupportUrl();

    // The bar's buttons.
    void ShowHelpPage();
    void ShowFeedbackPage();
    void OpenSupport();
    void OpenTipOfTheDay();
    void OpenAbout();

    // Opens the set-up guide modally; set by whoever owns the guide window. While it
    // is not set, the button "使用向导" is hidden.
    static void SetGuideOpener(std::function<void()> opener);
    // Opens a page outside the program (the web browser); tests replace it.
    static void SetUrlOpener(std::function<void(const QUrl&)> opener);

protected:
    void Activate() override;

private:
    void showVendorPage(QWidget* page, QTextBrowser* browser, const QUrl& url);

    QTabWidget* pcHelp;
    QWidget* tsOnline;
    QWidget* tsHelp;
    QWidget* tsFeedback;
    QTextBrowser* wbOnline;
    QTextBrowser* wbHelp;
    QTextBrowser* wbFeedback;
    QWidget* btnGuide;
};

extern TF_Rjbz* F_Rjbz;
