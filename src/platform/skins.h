#pragma once
// Skins: files skinfiles/<name>.skinres beside the executable, each giving in "key: value"
// lines what makes the skin itself (its colours, gradients, radius, the shade of its arrows,
// the colours of its marked-out texts); one set of rules shared by every skin turns them
// into the style sheet. Applying a skin restyles every window of the running program.
// Beside the sheet, a skin gets check boxes and radio buttons drawn in its text colour (both
// states visible on any background), its link colour, and calendars sized for the frame
// the sheet gives their table of days.

#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace jxc {

// Texts the program marks out by their role, never by a colour of their own: the skin in use
// (or the look without one) gives each tone a colour that reads on its backgrounds.
enum class TextTone {
    Alert,   // amounts owed or due, warnings: a red
    Accent,  // names, the payment mode, links drawn as buttons: a blue, the links' colour
};

// What makes a skin itself, as its file gives it.
struct SkinLook {
    QString note;                   // the file's comment line naming the look
    QMap<QString, QString> values;  // every key with its value as written

    QColor colour(const QString& key) const;  // a colour key's (a gradient's first) colour
};

class Skins {
public:
    static inline const QString kDefaultSkin = QStringLiteral("Blue");
    static inline const QString kExtension = QStringLiteral(".skinres");

    // skinfiles below the program folder.
    static QString DefaultDir();
    // Names of the skins in dir (file names without ".skinres"), sorted case-insensitively.
    static QStringList available(const QString& dir = DefaultDir());
    // Reads the text of a skin file; nothing, with *error saying which line or key is at
    // fault and why, when a line is not "key: value", a key is unknown, repeated or missing
    // or a value is not of its kind.
    static std::optional<SkinLook> read(const QString& text, QString* error = nullptr);
    // The whole style sheet of a look: the shared rules with the look's values.
    static QString styleSheet(const SkinLook& look);
    // The style sheet of a skin ("" when there is no such file or it is at fault); names
    // match case-insensitively.
    static QString styleSheet(const QString& name, const QString& dir = DefaultDir());
    // Applies the named skin to the application; an unknown name falls back to Blue.
    // Returns the name of the skin applied, or "" when not even Blue is there or the file
    // is at fault (*error then names the file and the fault); the program then keeps its
    // current look.
    static QString apply(const QString& name, const QString& dir = DefaultDir(),
                         QString* error = nullptr);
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
