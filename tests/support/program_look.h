#pragma once
// The program's language and font for the length of one test, installed as the program
// installs them and taken back afterwards, so that the other tests of the run see Qt as it
// is without them. A window test that looks at what is cut off on screen uses the font: the
// windows are laid out for it, and its lines are taller than the test platform's own.

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QTranslator>

#include "application.h"

namespace jxc::test {

// Qt's Chinese catalogue and the Chinese default locale.
class ProgramLanguage {
public:
    ProgramLanguage() : locale_(QLocale()), installed_(InstallQtTranslations()) {}
    ~ProgramLanguage() {
        for (auto* t : qApp->findChildren<QTranslator*>(QStringLiteral("qtbaseTranslator"))) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        QLocale::setDefault(locale_);
    }
    ProgramLanguage(const ProgramLanguage&) = delete;
    ProgramLanguage& operator=(const ProgramLanguage&) = delete;

    // False when Qt's translations are not installed (qt6-translations-l10n).
    bool installed() const { return installed_; }

private:
    QLocale locale_;
    bool installed_;
};

// The program's font.
class ProgramFont {
public:
    ProgramFont() : font_(QApplication::font()) { UseProgramFont(); }
    ~ProgramFont() { QApplication::setFont(font_); }
    ProgramFont(const ProgramFont&) = delete;
    ProgramFont& operator=(const ProgramFont&) = delete;

    // False when the program's font is not installed (fonts-noto-cjk).
    bool installed() const { return QApplication::font().family() != font_.family(); }

private:
    QFont font_;
};

}  // namespace jxc::test
