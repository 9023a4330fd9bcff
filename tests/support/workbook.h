#pragma once
// Workbooks for the import tests, written by our own writer.

#include <gtest/gtest.h>

#include <QDir>
#include <QList>
#include <QString>
#include <QVariantList>

#include "xlswriter.h"

namespace jxc::test {

// Writes dir/fileName with one sheet named like the file without ".xls": the header row,
// then the rows. Returns the path; a failed write fails the test.
inline QString WriteWorkbook(const QString& dir, const QString& fileName,
                             const QVariantList& header, const QList<QVariantList>& rows) {
    XlsWriter w;
    w.addSheet(fileName.left(fileName.size() - 4));
    w.setRow(0, header);
    for (int i = 0; i < rows.size(); ++i) w.setRow(i + 1, rows.at(i));
    const QString path = QDir(dir).filePath(fileName);
    QString error;
    EXPECT_TRUE(w.save(path, &error)) << error.toStdString();
    return path;
}

}  // namespace jxc::test
