#pragma once
// Skins: Qt style sheets shipped as skinfiles/<name>.skinres beside the executable.
// Applying one restyles every window of the running program. Beside the sheet, a skin
// gets check boxes and radio buttons drawn in its text colour (both states visible on
// any background) and a link colour that reads on its background.

#include <QColor>
#include <QString>
#include <QStringList>

namespace jxc {

class Skins {
public:
    static inline const QString kDefaultSkin = QStringLiteral("Blue");
    static inline const QString kExtension = QStringLiteral(".skinres");

    // skinfiles below the program folder.
    static QString DefaultDir();
    // Names of the skins in dir (file names without ".skinres"), sorted case-insensitively.
    static QStringList available(const QString& dir = DefaultDir());
    // The style sheet of a skin ("" when there is no such file); names match case-insensitively.
    static QString styleSheet(const QString& name, const QString& dir = DefaultDir());
    // Applies the named skin to the application; an unknown name falls back to Blue.
    // Returns the name of the skin applied, or "" when not even Blue is there (the
    // program then keeps its current look).
    static QString apply(const QString& name, const QString& dir = DefaultDir());
    // The name of the skin applied last ("" before any).
    static QString current();
    // The contrast ratio of two colours (1 to 21; 4.5 and more reads well as text).
    static double ContrastRatio(const QColor& a, const QColor& b);
};

}  // namespace jxc
