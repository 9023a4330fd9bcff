#pragma once
// The program's looks, for the window tests that look at each: the look without a skin and
// each skin shipped in resources/skinfiles; and how well the texts of a window read in one.

#include <QMap>
#include <QPalette>
#include <QString>
#include <QStringList>

class QWidget;

namespace jxc::test {

// Puts the looks on one after the other, and the look from before back when it goes.
class Looks {
public:
    Looks();
    ~Looks();
    Looks(const Looks&) = delete;
    Looks& operator=(const Looks&) = delete;

    // "" for the look without a skin, then the names of the skins shipped.
    static QStringList all();
    // The looks the heaviest checks go through (every window of the program built and shown
    // in each; the help page shipped, which gives its own colours): every skin shares one set
    // of rules and differs only in its values, so the look without a skin, a light, a dark and
    // a coloured skin, and the one with square corners (radius 0). The cheaper checks, of
    // texts, selections, tabs, calendars, locks and colours, go through every look.
    static QStringList representative();
    // The folder of the skins shipped.
    static QString shippedDir();
    // The 29 skins the chooser offers, in the order it offers them.
    static QStringList choosersOrder();
    // Puts a look on: "" takes the skin off; false when the skin could not be applied.
    bool use(const QString& skin) const;

private:
    QString sheet_;
    QPalette palette_;
};

// The text of a skin file: the shipped Blue's, with the values given in place of its own
// (an empty value leaves the key out).
QByteArray SkinText(const QMap<QString, QString>& values = {});

// The texts of the enabled labels, buttons and edit boxes below root, as grabbed from root,
// whose ink stands out from the background behind it by less than 4.5:1, each as
// "name "text" ratio". Disabled controls, dimmed on purpose, are left out.
QStringList FaintTexts(QWidget* root);

}  // namespace jxc::test
