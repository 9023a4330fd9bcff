#pragma once
// Skins: Qt style sheets shipped as skinfiles/<name>.skinres beside the executable.
// Applying one restyles every window of the running program. Beside the sheet, a skin
// gets check boxes and radio buttons drawn in its text colour (both states visible on
// any background), a link colour and the colours of the marked-out texts (tones) that read
// on its backgrounds, and calendars sized for the frame the sheet gives their table of days.

#include <QColor>
#include <QString>
#include <QStringList>

class QWidget;

namespace jxc {

// Texts the program marks out by their role, never by a colour of their own: the skin in use
// (or the look without one) gives each tone a colour that reads on its backgrounds.
enum class TextTone {
    Alert,   // amounts owed or due, warnings: a red
    Accent,  // names, the payment mode, links drawn as buttons: a blue, the links' colour
};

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
    // Marks a widget's text with a tone, in every skin and without one.
    static void setTone(QWidget* widget, TextTone tone);
    // The colour of a tone in the look now, for texts no style sheet reaches (cells of lists).
    static QColor toneColour(TextTone tone);
    // The contrast ratio of two colours (1 to 21; 4.5 and more reads well as text).
    static double ContrastRatio(const QColor& a, const QColor& b);
};

}  // namespace jxc
