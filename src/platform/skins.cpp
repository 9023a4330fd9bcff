#include "skins.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOption>
#include <QTableView>
#include <algorithm>
#include <cmath>

namespace jxc {

namespace {
QString& currentSlot() {
    static QString name;
    return name;
}

// The file of a skin by name, matched case-insensitively (the saved name may differ in case).
QString SkinFile(const QString& name, const QString& dir) {
    if (name.trimmed().isEmpty()) return {};
    const QDir folder(dir);
    const QStringList files =
        folder.entryList({QStringLiteral("*") + Skins::kExtension}, QDir::Files | QDir::Readable);
    for (const QString& file : files) {
        if (file.compare(name.trimmed() + Skins::kExtension, Qt::CaseInsensitive) == 0)
            return folder.filePath(file);
    }
    return {};
}

double Channel(double c) {
    c /= 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Check boxes and radio buttons drawn in the text colour, so that both states show on
// any skin: a style sheet that colours the background leaves the base style's indicator
// frame (a shade of the background) invisible on some skins.
class SkinStyle : public QProxyStyle {
public:
    SkinStyle() { setObjectName(QStringLiteral("jxcSkinStyle")); }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const bool enabled = option->state & State_Enabled;
        QColor ink = option->palette.color(QPalette::WindowText);
        if (!enabled) ink.setAlphaF(0.45f);
        QColor fill = option->palette.color(QPalette::Base);
        if (fill.alpha() == 0 || Skins::ContrastRatio(fill, ink) < 3.0) fill = Qt::transparent;
        const QRectF box = QRectF(option->rect).adjusted(1.5, 1.5, -1.5, -1.5);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(ink, 1.4));
        painter->setBrush(fill);
        if (element == PE_IndicatorRadioButton) {
            painter->drawEllipse(box);
            if (option->state & State_On) {
                painter->setPen(Qt::NoPen);
                painter->setBrush(ink);
                const qreal inset = box.width() * 0.28;
                painter->drawEllipse(box.adjusted(inset, inset, -inset, -inset));
            }
        } else {
            painter->drawRoundedRect(box, 2, 2);
            if (option->state & State_On) {
                QPainterPath tick;
                tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
                tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.74);
                tick.lineTo(box.left() + box.width() * 0.80, box.top() + box.height() * 0.28);
                painter->setPen(QPen(ink, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                painter->setBrush(Qt::NoBrush);
                painter->drawPath(tick);
            } else if (option->state & State_NoChange) {
                painter->setPen(QPen(ink, 2.0));
                painter->drawLine(QPointF(box.left() + 3, box.center().y()),
                                  QPointF(box.right() - 3, box.center().y()));
            }
        }
        painter->restore();
    }
};

// Narrow buttons (a fixed width for "...", "X" and the like) are tagged compact="true"
// when they are polished, so that a skin can give them a small padding: the padding of
// ordinary buttons would leave no room for their text.
class CompactButtonTagger : public QObject {
public:
    using QObject::QObject;
    static constexpr int kNarrow = 36;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            if (auto* b = qobject_cast<QPushButton*>(watched);
                b && b->maximumWidth() <= kNarrow && !b->property("compact").toBool()) {
                b->setProperty("compact", true);
                b->style()->unpolish(b);
                b->style()->polish(b);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// Calendars (the drop-down of a date box) are given room for the frame a skin draws around
// their table of days. Qt sizes a calendar for a table without a frame, while a sheet's border
// around every table frames the calendar's too: the table's view is then smaller than its
// weeks and days at their least size, Qt keeps each row and column at that size and still
// shares out the pixels left over from dividing the view among them, and the sixth week and
// the last day column run past the view's edge. The room is set at each showing, so that a
// change of skin since the last one counts, and the window the calendar lies in is laid out
// again before it appears.
class CalendarFit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* calendar = qobject_cast<QCalendarWidget*>(watched)) Fit(calendar);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void Fit(QCalendarWidget* calendar) {
        const auto* days = calendar->findChild<QTableView*>(QString(), Qt::FindDirectChildrenOnly);
        if (!days) return;
        const QSize least = calendar->minimumSizeHint().grownBy(days->contentsMargins());
        if (calendar->minimumSize() == least) return;
        calendar->setMinimumSize(least);
        if (QWidget* parent = calendar->parentWidget(); parent && parent->layout())
            parent->layout()->activate();
    }
};

// The colours each tone may take in the look without a skin, in order of preference: a tone
// takes the first that reads on its backgrounds. A skin gives its tones in its file.
QList<QColor> ToneCandidates(TextTone tone) {
    switch (tone) {
        case TextTone::Alert:
            return {QColor(0xc0, 0x00, 0x00), QColor(0xff, 0x8a, 0x8a), QColor(0xff, 0xb4, 0xb4)};
        case TextTone::Accent:
            break;
    }
    return {QColor(0x0b, 0x57, 0xd0), QColor(0x8a, 0xb4, 0xf8), QColor(0x00, 0x33, 0x99),
            QColor(0xcc, 0xe0, 0xff)};
}

const char* ToneName(TextTone tone) {
    return tone == TextTone::Alert ? "alert" : "accent";
}

double LeastContrast(const QColor& c, const QList<QColor>& backgrounds) {
    double least = 21;
    for (const QColor& b : backgrounds) least = qMin(least, Skins::ContrastRatio(c, b));
    return least;
}

// The first candidate that reads (4.5:1) on all the backgrounds; else black or white,
// whichever reads better.
QColor ReadableOn(TextTone tone, const QList<QColor>& backgrounds) {
    for (const QColor& c : ToneCandidates(tone))
        if (LeastContrast(c, backgrounds) >= 4.5) return c;
    return LeastContrast(Qt::black, backgrounds) > LeastContrast(Qt::white, backgrounds)
               ? QColor(Qt::black)
               : QColor(Qt::white);
}

// The backgrounds texts lie on in the look without a skin.
QList<QColor> PlainBackgrounds() {
    const QPalette p = QApplication::palette();
    return {p.color(QPalette::Window), p.color(QPalette::Base)};
}

// The skin applied last: its whole sheet and the colours of its marked-out texts.
struct AppliedSkin {
    QString sheet;
    QColor alert, accent;
};
AppliedSkin& applied() {
    static AppliedSkin skin;
    return skin;
}

// Whether the skin applied last is the look now (its sheet is the application's).
bool SkinIsOn() {
    const QString sheet = qApp ? qApp->styleSheet() : QString();
    return !sheet.isEmpty() && sheet == applied().sheet;
}

// The keys of a skin file and what each value must be.
enum class ValueKind { Colour, Gradient, Radius, Arrows };
struct SkinKey {
    const char* key;
    ValueKind kind;
};
constexpr SkinKey kSkinKeys[] = {
    {"window", ValueKind::Colour},       {"text", ValueKind::Colour},
    {"base", ValueKind::Colour},         {"alternate", ValueKind::Colour},
    {"border", ValueKind::Colour},       {"panel", ValueKind::Colour},
    {"disabled", ValueKind::Colour},     {"button", ValueKind::Gradient},
    {"checked", ValueKind::Gradient},    {"focus", ValueKind::Colour},
    {"selection", ValueKind::Colour},    {"selection-text", ValueKind::Colour},
    {"selected-tab", ValueKind::Colour}, {"selected-menu", ValueKind::Colour},
    {"group-title", ValueKind::Colour},  {"radius", ValueKind::Radius},
    {"arrows", ValueKind::Arrows},       {"alert", ValueKind::Colour},
    {"accent", ValueKind::Colour},
};
constexpr int kMostRadius = 12;

const SkinKey* FindKey(const QString& key) {
    for (const SkinKey& k : kSkinKeys)
        if (key == QLatin1String(k.key)) return &k;
    return nullptr;
}

bool IsColour(const QString& value) {
    static const QRegularExpression colour(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    return colour.match(value).hasMatch();
}

bool IsValid(ValueKind kind, const QString& value) {
    switch (kind) {
        case ValueKind::Colour:
            return IsColour(value);
        case ValueKind::Gradient: {
            const QStringList stops = value.split(QLatin1Char(' '));
            return stops.size() <= 2 && std::all_of(stops.begin(), stops.end(), IsColour);
        }
        case ValueKind::Radius: {
            bool ok = false;
            const int radius = value.toInt(&ok);
            return ok && radius >= 0 && radius <= kMostRadius;
        }
        case ValueKind::Arrows:
            return value == QLatin1String("light") || value == QLatin1String("dark");
    }
    return false;
}

QString Expected(ValueKind kind) {
    switch (kind) {
        case ValueKind::Colour:
            return QStringLiteral("颜色，如 #1b2a41");
        case ValueKind::Gradient:
            return QStringLiteral("一个颜色，或由上到下渐变的两个颜色，如 #f8fbff #d9e6f7");
        case ValueKind::Radius:
            return QStringLiteral("0 到 %1 的整数（像素）").arg(kMostRadius);
        case ValueKind::Arrows:
            return QStringLiteral("light 或 dark");
    }
    return {};
}

// A value as the rules write it: two colours as a gradient from top to bottom, else as given.
QString Expand(ValueKind kind, const QString& value) {
    if (kind != ValueKind::Gradient || !value.contains(QLatin1Char(' '))) return value;
    const QStringList stops = value.split(QLatin1Char(' '));
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
        .arg(stops[0], stops[1]);
}

// The rules every skin shares, built into the program.
const QString& SharedRules() {
    static const QString rules = [] {
        QFile file(QStringLiteral(":/skins/rules.qss"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return rules;
}

// Labels parse their links' colour from the palette when their text is set: set again, the
// links take the colour of the skin now.
void RecolourLinks() {
    for (QWidget* w : QApplication::allWidgets()) {
        auto* label = qobject_cast<QLabel*>(w);
        if (!label || !label->text().contains(QLatin1String("<a "), Qt::CaseInsensitive)) continue;
        const QString text = label->text();
        label->clear();
        label->setText(text);
    }
}

}  // namespace

double Skins::ContrastRatio(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        return 0.2126 * Channel(c.red()) + 0.7152 * Channel(c.green()) + 0.0722 * Channel(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QString Skins::DefaultDir() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("skinfiles"));
}

QStringList Skins::available(const QString& dir) {
    QStringList names;
    const QStringList files =
        QDir(dir).entryList({QStringLiteral("*") + kExtension}, QDir::Files | QDir::Readable);
    for (const QString& file : files) names << file.left(file.size() - kExtension.size());
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QColor SkinLook::colour(const QString& key) const {
    return QColor::fromString(values.value(key).section(QLatin1Char(' '), 0, 0));
}

std::optional<SkinLook> Skins::read(const QString& text, QString* error) {
    const auto fail = [error](const QString& why) {
        if (error) *error = why;
        return std::optional<SkinLook>();
    };
    SkinLook look;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty()) continue;
        if (line.startsWith(QLatin1Char('#'))) {  // a comment; the first names the look
            if (look.note.isEmpty()) look.note = line.mid(1).trimmed();
            continue;
        }
        const QString where = QStringLiteral("第 %1 行").arg(i + 1);
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0) return fail(where + QStringLiteral("不是“名称: 值”：") + line);
        const QString key = line.left(colon).trimmed();
        const QString value = line.mid(colon + 1).simplified();
        const SkinKey* known = FindKey(key);
        if (!known) return fail(where + QStringLiteral("的“%1”不是皮肤的一项").arg(key));
        if (look.values.contains(key)) return fail(where + QStringLiteral("的“%1”重复").arg(key));
        if (!IsValid(known->kind, value))
            return fail(
                where +
                QStringLiteral("的“%1”不能是“%2”，应为%3").arg(key, value, Expected(known->kind)));
        look.values.insert(key, value);
    }
    for (const SkinKey& k : kSkinKeys)
        if (!look.values.contains(QLatin1String(k.key)))
            return fail(QStringLiteral("缺少“%1”一项").arg(QLatin1String(k.key)));
    return look;
}

QString Skins::styleSheet(const SkinLook& look) {
    QString sheet = SharedRules();
    for (const SkinKey& k : kSkinKeys) {
        const QString key = QLatin1String(k.key);
        sheet.replace(QLatin1Char('@') + key + QLatin1Char('@'),
                      Expand(k.kind, look.values.value(key)));
    }
    // A group's frame rounds one pixel more than the controls within it.
    const int radius = look.values.value(QStringLiteral("radius")).toInt();
    sheet.replace(QStringLiteral("@group-radius@"), QString::number(radius ? radius + 1 : 0));
    QString note = look.note;
    sheet.replace(QStringLiteral("@note@"),
                  note.replace(QStringLiteral("*/"), QStringLiteral("* /")));
    return sheet;
}

namespace {
// Reads the skin file at path: its look, or nothing with *error naming the file and the fault.
std::optional<SkinLook> ReadFile(const QString& path, QString* error) {
    QFile file(path);
    QString why;
    std::optional<SkinLook> look;
    if (!file.open(QIODevice::ReadOnly))
        why = file.errorString();
    else
        look = Skins::read(QString::fromUtf8(file.readAll()), &why);
    if (!look && error)
        *error = QStringLiteral("皮肤文件 %1 有误：%2").arg(QDir::toNativeSeparators(path), why);
    return look;
}
}  // namespace

QString Skins::styleSheet(const QString& name, const QString& dir) {
    const QString path = SkinFile(name, dir);
    if (path.isEmpty()) return {};
    const std::optional<SkinLook> look = ReadFile(path, nullptr);
    return look ? styleSheet(*look) : QString();
}

QString Skins::apply(const QString& name, const QString& dir, QString* error) {
    QString chosen = SkinFile(name, dir);
    if (chosen.isEmpty()) chosen = SkinFile(kDefaultSkin, dir);
    if (chosen.isEmpty()) return {};
    const std::optional<SkinLook> look = ReadFile(chosen, error);
    if (!look) return {};
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        static QPointer<QStyle> skinStyle;
        if (!skinStyle) {
            skinStyle = new SkinStyle;
            QApplication::setStyle(skinStyle);  // the application owns it
            app->installEventFilter(new CompactButtonTagger(app));
            app->installEventFilter(new CalendarFit(app));
        }
        AppliedSkin& skin = applied();
        skin.sheet = styleSheet(*look);
        skin.alert = look->colour(QStringLiteral("alert"));
        skin.accent = look->colour(QStringLiteral("accent"));
        // Links take the accent; a sheet cannot set their colour. The palette goes first, so
        // that the sheet's references to it (palette(link)) read the new colour.
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Link, skin.accent);
        palette.setColor(QPalette::LinkVisited, skin.accent);
        QApplication::setPalette(palette);
        app->setStyleSheet(skin.sheet);
        RecolourLinks();
    }
    const QString fileName = QFileInfo(chosen).fileName();
    currentSlot() = fileName.left(fileName.size() - kExtension.size());
    return currentSlot();
}

QString Skins::current() {
    return currentSlot();
}

void Skins::setTone(QWidget* widget, TextTone tone) {
    widget->setProperty("tone", QLatin1String(ToneName(tone)));
    // Without a skin the widget's own palette carries the tone; a skin's rule for the tone
    // takes its place while the skin is on.
    QPalette palette = widget->palette();
    const QColor colour = ReadableOn(tone, PlainBackgrounds());
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, colour);
    widget->setPalette(palette);
}

QColor Skins::toneColour(TextTone tone) {
    if (SkinIsOn()) return tone == TextTone::Alert ? applied().alert : applied().accent;
    return ReadableOn(tone, PlainBackgrounds());
}

}  // namespace jxc
