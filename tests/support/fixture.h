#pragma once
// A fresh account set for each test: a program folder in a temporary directory with
// data/jxc.mdb (every table with its default rows) and data/codeinfo.dll, and a data
// module connected to it. Tests never touch the build's data folder.

#include "datamodule.h"
#include "qt_print.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace jxc::test {

class AccountSetTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString programDir() const { return dir_.path(); }
    // Number of rows of a table (or of a where clause on it).
    int count(const QString& table, const QString& where = QString(), const Params& p = {});

private:
    QTemporaryDir dir_;
};

// Copies the prepared template files into <dir>/data.
void LayDownDataFolder(const QString& dir);

}  // namespace jxc::test
