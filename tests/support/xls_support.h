#pragma once
// Helpers for tests of Excel workbooks: the sample workbooks of tests/data/xls (the
// same sheets written by other programs), and an independent reading of a file by
// xlrd (Debian: python3-xlrd, installed by tools/setup.sh).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtEndian>

#include "source_dir.h"
#include "xlsreader.h"
#include "xlswriter.h"

namespace jxc::test {

// --- the bytes of workbooks this program writes ----------------------------------

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

inline quint16 U16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}
inline quint32 U32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// The workbook stream of one of our files: the writer lays it out in one run of
// sectors from sector 0 (file offset 512); its size stands in the second directory
// entry.
inline QByteArray WorkbookStream(const QByteArray& file) {
    const quint32 dirSector = U32(file, 0x30);
    const qsizetype entry = 512 + qsizetype(dirSector) * 512 + 128;
    return file.mid(512, U32(file, entry + 0x78));
}

struct Rec {
    quint16 type;
    qsizetype at;  // offset of the body in the stream
    quint16 size;
};

inline QList<Rec> Records(const QByteArray& stream) {
    QList<Rec> recs;
    for (qsizetype p = 0; p + 4 <= stream.size();) {
        const quint16 type = U16(stream, p), size = U16(stream, p + 2);
        if (type == 0 && size == 0) break;  // padding after the last sheet
        recs.append({type, p + 4, size});
        p += 4 + size;
    }
    return recs;
}

// The file offset of the body of the n-th record of that type in one of our files;
// -1 when there is none.
inline qsizetype RecordInFile(const QByteArray& file, quint16 type, int n = 0) {
    for (const Rec& r : Records(WorkbookStream(file)))
        if (r.type == type && n-- == 0) return 512 + r.at;
    return -1;
}

// tests/data/xls: workbooks.json and the workbooks other programs wrote from it,
// in the folders xlwt/ and sheetjs/, each named like its one sheet.
inline QString XlsDataDir() {
    return QDir(SourceDir()).filePath(QStringLiteral("tests/data/xls"));
}

// A sheet of workbooks.json: rows of cells, null for a cell left empty.
struct SampleWorkbookSheet {
    QString name;
    QList<QJsonArray> rows;

    // The path of the workbook another program wrote ("xlwt", "sheetjs").
    QString writtenBy(const QString& program) const {
        return QDir(XlsDataDir())
            .filePath(program + QLatin1Char('/') + name + QStringLiteral(".xls"));
    }
    // Adds the sheet to a workbook being written.
    void fill(XlsWriter& w) const {
        w.addSheet(name);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).size(); ++c)
                w.setCell(r, c, rows.at(r).at(c).toVariant());
    }
    // Writes the sheet with our writer into <dir>/<name>.xls and gives the path.
    QString writeOwn(const QString& dir) const {
        XlsWriter w;
        fill(w);
        const QString path = QDir(dir).filePath(name + QStringLiteral(".xls"));
        QString error;
        EXPECT_TRUE(w.save(path, &error)) << error.toStdString();
        return path;
    }
    // The texts a reader must give for a row: numbers as ExcelNumberText writes
    // them, empty for a null cell, as wide as the header.
    QStringList expectedRow(int r) const {
        QStringList texts;
        for (int c = 0; c < rows.first().size(); ++c) {
            const QJsonValue v = rows.at(r).at(c);
            texts.append(v.isDouble() ? ExcelNumberText(v.toDouble()) : v.toString());
        }
        return texts;
    }
};

inline QList<SampleWorkbookSheet> SampleWorkbookSheets() {
    QFile f(QDir(XlsDataDir()).filePath(QStringLiteral("workbooks.json")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    QList<SampleWorkbookSheet> sheets;
    for (const QJsonValue sheet : QJsonDocument::fromJson(f.readAll())["sheets"].toArray()) {
        SampleWorkbookSheet s{sheet["name"].toString(), {}};
        for (const QJsonValue row : sheet["rows"].toArray()) s.rows.append(row.toArray());
        sheets.append(s);
    }
    return sheets;
}

// A sheet as xlrd reads it.
struct XlrdFont {
    bool bold = false;
    XlsColour colour;  // invalid: the automatic colour
};
struct XlrdSheet {
    QString name;
    QList<QStringList> rows;
    QList<QList<XlrdFont>> fonts;
};

// A Python 3 that has xlrd; empty when there is none.
inline QString PythonWithXlrd() {
    static const QString python = [] {
        for (const QString& candidate :
             {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
            QProcess p;
            p.start(candidate, {QStringLiteral("-c"), QStringLiteral("import xlrd")});
            if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit &&
                p.exitCode() == 0)
                return candidate;
        }
        return QString();
    }();
    return python;
}

// The workbook's sheets as xlrd reads them, with each cell's font when asked. Fails
// the test when xlrd is missing or refuses the file.
inline QList<XlrdSheet> ReadWithXlrd(const QString& path, bool withFonts = false) {
    const QString python = PythonWithXlrd();
    if (python.isEmpty()) {
        ADD_FAILURE() << "python3-xlrd is missing: run tools/setup.sh";
        return {};
    }
    QStringList args{QDir(SourceDir()).filePath(QStringLiteral("tests/support/xls_dump.py"))};
    if (withFonts) args.append(QStringLiteral("--fonts"));
    args.append(path);
    QProcess p;
    p.start(python, args);
    if (!p.waitForFinished(300000) || p.exitCode() != 0) {
        ADD_FAILURE() << "xlrd cannot read " << path.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    QList<XlrdSheet> sheets;
    const QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput());
    for (const QJsonValue sheet : doc["sheets"].toArray()) {
        XlrdSheet s{sheet["name"].toString(), {}, {}};
        for (const QJsonValue row : sheet["rows"].toArray()) {
            QStringList texts;
            for (const QJsonValue cell : row.toArray()) texts.append(cell.toString());
            s.rows.append(texts);
        }
        for (const QJsonValue row : sheet["fonts"].toArray()) {
            QList<XlrdFont> fonts;
            for (const QJsonValue font : row.toArray()) {
                const QJsonArray rgb = font["colour"].toArray();
                fonts.append({font["bold"].toBool(),
                              rgb.size() == 3 ? XlsColour(rgb.at(0).toInt(), rgb.at(1).toInt(),
                                                          rgb.at(2).toInt())
                                              : XlsColour()});
            }
            s.fonts.append(fonts);
        }
        sheets.append(s);
    }
    return sheets;
}

}  // namespace jxc::test
