#pragma once
// Small helpers many tests share: finding a window's control by object name, pressing a
// button, and reading rows of the open account set as text.

#include <gtest/gtest.h>

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include "datamodule.h"
#include "qt_print.h"

class QFileDialog;
class QLabel;

namespace jxc {
class DataGrid;
}

namespace jxc::test {

// The child of that object name and type; a missing one fails the test (and gives null).
template <class T>
T* child(QObject* parent, const QString& name) {
    T* c = parent->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}
template <class T>
T* child(QObject* parent, const char* name) {
    return child<T>(parent, QString::fromLatin1(name));
}

// The window in its global slot (created on first use), shown and activated as its menu
// item leaves it.
template <class W>
W* opened(W*& w) {
    if (!w) w = new W;
    w->show();
    w->runActivate();
    return w;
}

// Clicks the push button of that name, when there is one (a missing one fails the test).
void click(QObject* parent, const char* name);
// The same for a button that must be enabled: a disabled one fails the test, unclicked.
void clickEnabled(QObject* parent, const char* name);
// In a file dialog: the folder opened, the name typed into its name box key by key and
// Enter pressed there, as the user chooses a file. The dialog stays shown when it refused.
void TypeFileName(QFileDialog* dialog, const QString& folder, const QString& name);
// A click on the link a label shows, on its first character.
void ClickLink(QLabel* label);
// The texts a grid shows in the column of a field, row by row as far as it has rows (a
// missing column fails the test).
QStringList ShownColumn(const DataGrid* grid, const QString& field);

// The cells of the first row of a statement as text ("" for null); empty without a row.
QStringList rowOf(const QString& sql, const Params& params = {});

// Every row of a statement, the given columns of each joined by "|"; numbers as the
// shortest text at 4 decimals (MoneyText).
QStringList rowsOf(const QString& sql, const Params& params, const QStringList& fields);
// The detail lines of the statement's query plan.
QStringList queryPlan(const QString& sql, const Params& params = {});

// Every row of a table as "column=value|...", sorted, without the columns skipped.
QStringList dumpTable(const QString& table, const QStringList& skip = {});

// Every table of the account set with all its rows and ids.
QMap<QString, QStringList> dumpDatabase();

}  // namespace jxc::test
