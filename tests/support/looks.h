#pragma once
// The program's looks, for the window tests that look at each: the look without a skin and
// each skin shipped in resources/skinfiles; and how well the texts of a window read in one.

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
    // Puts a look on: "" takes the skin off; false when the skin could not be applied.
    bool use(const QString& skin) const;

private:
    QString sheet_;
    QPalette palette_;
};

// The texts of the enabled labels, buttons and edit boxes below root, as grabbed from root,
// whose ink stands out from the background behind it by less than 4.5:1, each as
// "name "text" ratio". Disabled controls, dimmed on purpose, are left out.
QStringList FaintTexts(QWidget* root);

}  // namespace jxc::test
