#pragma once
// The text of a PDF written by a report, read back through pdftotext (poppler-utils,
// installed by tools/setup.sh).

#include <QDialog>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <functional>

#include "modal.h"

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

// A text as PrintedText reads paper: every blank removed, compatibility forms folded (the
// fullwidth colon of "统计仓库：" reads ":"), 戶 read as the 户 whose glyph it shares.
inline QString PaperForm(const QString& text) {
    QString t = text.normalized(QString::NormalizationForm_KC);
    t.remove(QRegularExpression(QStringLiteral("\\s+")));
    t.replace(QChar(0x6236), QChar(0x6237));
    return t;
}

// What the print previews that act opens put on paper, in PaperForm: each printed to the
// PDF at path in turn; the text is that of the last one, empty when none was shown.
// previews counts them.
inline QString PrintedText(const std::function<void()>& act, const QString& path,
                           int* previews = nullptr) {
    int shown = 0;
    QFile::remove(path);
    const ModalHandler before = SetModalHandler([&](QDialog* d) {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(d)) {
            ++shown;
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            emit preview->paintRequested(&printer);
        }
        return int(QDialog::Rejected);
    });
    act();
    SetModalHandler(before);
    if (previews) *previews = shown;
    return shown == 0 ? QString() : PaperForm(PdfPages(path).join(QString()));
}

}  // namespace jxc::test
