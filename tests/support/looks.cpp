/*
 * Switches the whole application between skins and measures how readable a window's texts are in
 * the look that is on. A Looks object saves the application's style sheet and palette when built,
 * use() changes the look for every widget, and the destructor writes the saved pair back. SkinText
 * derives a variant from a shipped skin file, while FaintTexts grabs each text widget and judges
 * its pixels.
 */
#include "looks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "pixels.h"
#include "skins.h"
#include "source_dir.h"

namespace jxc::test {

// Needs a QApplication with no skin on yet: use("") later sets this saved palette as that of the
// look without a skin.
Looks::Looks() : sheet_(qApp->styleSheet()), palette_(QApplication::palette()) {}

Looks::~Looks() {
    qApp->setStyleSheet(sheet_);
    QApplication::setPalette(palette_);
}

QStringList Looks::all() {
    return QStringList{QString()} + Skins::available(shippedDir());
}

QStringList Looks::representative() {
    return {QString(), QStringLiteral("Blue"), QStringLiteral("DarkRoom"),
            QStringLiteral("Caramel"), QStringLiteral("Sharp")};
}

// Ordered without regard to case, so iMaginary stands between GlassOceans and Lilian.
QStringList Looks::choosersOrder() {
    return {"Black",
            "Blue",
            "Caramel",
            "Coffee",
            "DarkRoom",
            "DarkSide",
            "Foggy",
            "GlassOceans",
            "iMaginary",
            "Lilian",
            "LiquidSky",
            "LondonLiquidSky",
            "McSkin",
            "MoneyTwins",
            "Office2007Black",
            "Office2007Blue",
            "Office2007Green",
            "Office2007Pink",
            "Office2007Silver",
            "Office2010Black",
            "Office2010Blue",
            "Office2010Silver",
            "Pumpkin",
            "Seven",
            "Sharp",
            "Silver",
            "SpringTime",
            "Stardust",
            "Summer2008"};
}

QString Looks::shippedDir() {
    return SourceDir() + QStringLiteral("/resources/skinfiles");
}

bool Looks::use(const QString& skin) const {
    // Any name other than the one asked for coming back counts as a failure.
    if (!skin.isEmpty()) return Skins::apply(skin, shippedDir()) == skin;
    qApp->setStyleSheet(QString());
    QApplication::setPalette(palette_);
    return true;
}

QByteArray SkinText(const QMap<QString, QString>& values) {
    QFile file(Looks::shippedDir() + QStringLiteral("/Blue.skinres"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray out;
    // Walks Blue's own lines, so a key in values that Blue lacks adds nothing.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QString key = QString::fromUtf8(line.left(line.indexOf(':'))).trimmed();
        if (!values.contains(key))
            out += line + '\n';
        else if (!values.value(key).isEmpty())
            out += (key + QStringLiteral(": ") + values.value(key)).toUtf8() + '\n';
    }
    return out;
}

QStringList FaintTexts(QWidget* root) {
    QApplication::processEvents();
    QStringList faint;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            text = button->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            text = edit->text();
        // A disabled control is dimmed on purpose.
        if (text.trimmed().isEmpty() || !w->isVisibleTo(root) || !w->isEnabled()) continue;
        // Inside the control's frame, where its text is drawn.
        const QImage image = root->grab(QRect(w->mapTo(root, QPoint(0, 0)), w->size()))
                                 .toImage()
                                 .copy(QRect(QPoint(0, 0), w->size()).adjusted(3, 3, -3, -3));
        // The commonest colour of the crop is the ground and its most contrasting pixel the ink,
        // since smoothed glyph edges blend into the ground and would read too faint.
        const double ratio = StrongestContrast(image, image.rect(), Background(image));
        if (ratio < 4.5)
            faint << QStringLiteral("%1 \"%2\" %3:1")
                         .arg(w->objectName(), text, QString::number(ratio, 'f', 2));
    }
    return faint;
}

}  // namespace jxc::test
