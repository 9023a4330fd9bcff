#pragma once
// The text of a PDF written by a report, read back through pdftotext (poppler-utils,
// installed by tools/setup.sh).

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace jxc::test {

inline bool PdfTextAvailable() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// One string per page, laid out as printed (-layout); empty when the tool is missing.
// The text layer may name a CJK glyph by a compatibility code point (a Kangxi radical).
inline QStringList PdfPages(const QString& path) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return {};
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

}  // namespace jxc::test
