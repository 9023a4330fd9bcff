#include "skins.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStatusBar>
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

// The colours each tone may take, in order of preference: a tone takes the first that reads
// on every background of the look; the accent is also the colour of links.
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

constexpr TextTone kTones[] = {TextTone::Alert, TextTone::Accent};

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

// The backgrounds texts lie on under a style sheet: windows and dialogs, the status bar, and
// edit boxes and lists; read from widgets styled by the sheet.
QList<QColor> SheetBackgrounds(const QString& sheet) {
    QWidget window;
    QStatusBar bar;
    QLineEdit edit;
    QList<QColor> out;
    for (QWidget* w : std::initializer_list<QWidget*>{&window, &bar, &edit}) {
        w->setStyleSheet(sheet);
        w->ensurePolished();
        out << w->palette().color(w->backgroundRole());
    }
    return out;
}

// The skin applied last: its whole sheet and its backgrounds.
struct AppliedSkin {
    QString sheet;
    QList<QColor> backgrounds;
};
AppliedSkin& applied() {
    static AppliedSkin skin;
    return skin;
}

// The backgrounds of the look now: the skin's while its sheet is the application's.
QList<QColor> CurrentBackgrounds() {
    const QString sheet = qApp ? qApp->styleSheet() : QString();
    if (!sheet.isEmpty() && sheet == applied().sheet) return applied().backgrounds;
    return PlainBackgrounds();
}

// The rules giving the tones their colours under a skin, after the skin's own rules.
QString ToneRules(const QList<QColor>& backgrounds) {
    QString rules =
        QStringLiteral("\n/* Marked-out texts, in colours that read on this skin. */\n");
    for (TextTone tone : kTones)
        rules += QStringLiteral("*[tone=\"%1\"] { color: %2; }\n")
                     .arg(QLatin1String(ToneName(tone)), ReadableOn(tone, backgrounds).name());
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

QString Skins::styleSheet(const QString& name, const QString& dir) {
    QFile file(SkinFile(name, dir));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QString Skins::apply(const QString& name, const QString& dir) {
    QString chosen = SkinFile(name, dir);
    if (chosen.isEmpty()) chosen = SkinFile(kDefaultSkin, dir);
    if (chosen.isEmpty()) return {};
    QFile file(chosen);
    if (!file.open(QIODevice::ReadOnly)) return {};
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        static QPointer<QStyle> skinStyle;
        if (!skinStyle) {
            skinStyle = new SkinStyle;
            QApplication::setStyle(skinStyle);  // the application owns it
            app->installEventFilter(new CompactButtonTagger(app));
            app->installEventFilter(new CalendarFit(app));
        }
        const QString sheet = QString::fromUtf8(file.readAll());
        AppliedSkin& skin = applied();
        skin.backgrounds = SheetBackgrounds(sheet);
        skin.sheet = sheet + ToneRules(skin.backgrounds);
        // Links take the accent; a sheet cannot set their colour. The palette goes first, so
        // that the sheet's references to it (palette(link)) read the new colour.
        QPalette palette = QApplication::palette();
        const QColor link = ReadableOn(TextTone::Accent, skin.backgrounds);
        palette.setColor(QPalette::Link, link);
        palette.setColor(QPalette::LinkVisited, link);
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
    return ReadableOn(tone, CurrentBackgrounds());
}

}  // namespace jxc
