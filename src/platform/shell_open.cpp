/*
 * Hands a file to a replaceable opener or the desktop, and turns a missing file or a refusal into
 * one message; link labels take the same path when clicked.
 */
#include "shell_open.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QUrl>

#include "prompt.h"

namespace jxc {

namespace {

// Empty until SetShellOpener fills it, and an empty one sends OpenWithShell to QDesktopServices.
ShellOpener& opener() {
    static ShellOpener o;
    return o;
}

}  // namespace

QString ShellOpenFailure(const QString& path) {
    const QFileInfo fi(path);
    const QString why = fi.isFile() ? QStringLiteral("，系统中没有能打开该文件的程序！")
                                    : QStringLiteral("，该文件不存在！");
    return QStringLiteral("无法打开文件：") + fi.fileName() + why +
           QStringLiteral("\n文件所在目录：") + QDir::toNativeSeparators(fi.absolutePath());
}

bool OpenWithShell(const QString& path, QWidget* parent) {
    // A file that is not there is not handed on: some desktops report success for it.
    const bool opened =
        QFileInfo(path).isFile() &&
        (opener() ? opener()(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path)));
    if (!opened) Prompt::Info(ShellOpenFailure(path), parent);
    return opened;
}

QLabel* NewShellLink(const QString& text, const QString& objectName, std::function<QString()> path,
                     QWidget* owner) {
    // The href is only a placeholder that makes the label emit linkActivated; the handler ignores
    // it.
    auto* link = new QLabel(QStringLiteral("<a href=\"file\">") + text.toHtmlEscaped() +
                            QStringLiteral("</a>"));
    link->setObjectName(objectName);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // The path function runs at each click, so the link follows its current answer. With owner as
    // context, the connection ends when owner is destroyed, before the captured pointer could
    // dangle.
    QObject::connect(link, &QLabel::linkActivated, owner,
                     [path = std::move(path), owner] { OpenWithShell(path(), owner); });
    return link;
}

void SetShellOpener(ShellOpener o) {
    opener() = std::move(o);
}

}  // namespace jxc
