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
#include <QTemporaryDir>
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

// Plain text of a PDF page set, normalised so that tests compare what a reader sees:
// full-width punctuation reads as its plain form ("：" as ":"), CJK compatibility glyphs as
// their ordinary characters, and 戶 as 户 (one glyph, two code points).
inline QString NormalisedPdfText(const QString& pdf) {
    return PdfPages(pdf)
        .join(QLatin1Char('\n'))
        .normalized(QString::NormalizationForm_KC)
        .replace(QChar(0x6236), QChar(0x6237));
}

// What the preview shows, printed to the PDF file pdf.
inline void PrintPreviewToPdf(QPrintPreviewDialog* preview, const QString& pdf) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    emit preview->paintRequested(&printer);
}

// Runs the action with every modal window answered by closing it; each print preview it
// opens is printed to a PDF first. Returns one normalised text per preview, in order.
inline QStringList PreviewTexts(const std::function<void()>& action) {
    QTemporaryDir dir;
    QStringList pdfs;
    const ModalHandler before = SetModalHandler([&](QDialog* d) {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(d)) {
            pdfs << dir.filePath(QStringLiteral("preview%1.pdf").arg(pdfs.size()));
            PrintPreviewToPdf(preview, pdfs.last());
        }
        return int(QDialog::Rejected);
    });
    action();
    SetModalHandler(before);
    QStringList texts;
    for (const QString& pdf : pdfs) texts << NormalisedPdfText(pdf);
    return texts;
}

// What the print previews that act opens put on paper, in PaperForm: the text of the last
// one, empty when none was shown. previews counts them.
inline QString PrintedText(const std::function<void()>& act, int* previews = nullptr) {
    const QStringList texts = PreviewTexts(act);
    if (previews) *previews = int(texts.size());
    return texts.isEmpty() ? QString() : PaperForm(texts.last());
}

}  // namespace jxc::test
