#pragma once
// The text of the print previews an action opens: each preview is printed to a PDF and read
// back through pdftotext, laid out as printed. The text is normalised so that tests compare
// what a reader sees: full-width punctuation reads as its plain form ("：" as ":"), CJK
// compatibility glyphs as their ordinary characters, and 戶 as 户 (one glyph, two code
// points).

#include <QDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <functional>

#include "modal.h"
#include "pdf_text.h"

namespace jxc::test {

// Plain text of a PDF page set, normalised as above.
inline QString NormalisedPdfText(const QString& pdf) {
    return PdfPages(pdf)
        .join(QLatin1Char('\n'))
        .normalized(QString::NormalizationForm_KC)
        .replace(QChar(0x6236), QChar(0x6237));
}

// Runs the action with every modal window answered by closing it; each print preview it
// opens is printed first. Returns one text per preview, in order.
inline QStringList PreviewTexts(const std::function<void()>& action) {
    QTemporaryDir dir;
    QStringList pdfs;
    const ModalHandler before = SetModalHandler([&](QDialog* d) {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(d)) {
            const QString pdf = dir.filePath(QStringLiteral("preview%1.pdf").arg(pdfs.size()));
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            emit preview->paintRequested(&printer);
            pdfs << pdf;
        }
        return int(QDialog::Rejected);
    });
    action();
    SetModalHandler(before);
    QStringList texts;
    for (const QString& pdf : pdfs) texts << NormalisedPdfText(pdf);
    return texts;
}

}  // namespace jxc::test
