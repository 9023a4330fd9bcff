#include "skins.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>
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

// The link colour of a skin: the first of these that reads well on its background.
QColor LinkColourFor(const QColor& background) {
    const QColor candidates[] = {QColor(0x0b, 0x57, 0xd0), QColor(0x8a, 0xb4, 0xf8),
                                 QColor(0x00, 0x33, 0x99), QColor(0xcc, 0xe0, 0xff)};
    for (const QColor& c : candidates)
        if (Skins::ContrastRatio(c, background) >= 4.5) return c;
    return Skins::ContrastRatio(Qt::black, background) > Skins::ContrastRatio(Qt::white, background)
               ? QColor(Qt::black)
               : QColor(Qt::white);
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
        }
        app->setStyleSheet(QString::fromUtf8(file.readAll()));
        // Links take a colour that reads on the skin's background; a sheet cannot set it.
        QWidget probe;
        probe.ensurePolished();
        const QColor background = probe.palette().color(QPalette::Window);
        QPalette palette = QApplication::palette();
        const QColor link = LinkColourFor(background);
        palette.setColor(QPalette::Link, link);
        palette.setColor(QPalette::LinkVisited, link);
        QApplication::setPalette(palette);
    }
    const QString fileName = QFileInfo(chosen).fileName();
    currentSlot() = fileName.left(fileName.size() - kExtension.size());
    return currentSlot();
}

QString Skins::current() {
    return currentSlot();
}

}  // namespace jxc
