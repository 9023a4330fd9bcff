#pragma once
// Looks at the pointer from inside SQLite while statements run on a connection: whether
// the wait cursor shows at that moment. Needs a QGuiApplication and SQLite::SQLite3.
//
// CursorProbe counts, through SQLite's progress handler, the moments of every statement
// the connection runs while it lives, and names the statements under way at the moments
// without the wait cursor. RegisterCursorFunction adds the SQL function
// cursor_seen(label), which records each call with its label and returns 1, or fails the
// statement with "probe failed" when the label is 'fail'.

#include <sqlite3.h>

#include <QGuiApplication>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QStringList>

namespace jxc::test {

inline bool WaitCursorShown() {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

inline sqlite3* SqliteHandle(const QSqlDatabase& db) {
    const QVariant v = db.driver()->handle();
    return v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0
               ? *static_cast<sqlite3* const*>(v.constData())
               : nullptr;
}

class CursorProbe {
public:
    explicit CursorProbe(const QSqlDatabase& db) : db_(SqliteHandle(db)) {
        if (db_) sqlite3_progress_handler(db_, 1, &CursorProbe::tick, this);
    }
    ~CursorProbe() {
        if (db_) sqlite3_progress_handler(db_, 0, nullptr, nullptr);
    }
    CursorProbe(const CursorProbe&) = delete;
    CursorProbe& operator=(const CursorProbe&) = delete;

    bool installed() const { return db_ != nullptr; }
    int shown = 0;     // moments with the wait cursor
    int notShown = 0;  // moments without it
    // The statements under way (stepped and not yet reset) at moments without it: the one
    // running then, and any whose rows are still being read.
    QStringList unshownStatements;

private:
    static int tick(void* self) {
        auto* p = static_cast<CursorProbe*>(self);
        if (WaitCursorShown()) {
            ++p->shown;
            return 0;
        }
        ++p->notShown;
        for (sqlite3_stmt* s = sqlite3_next_stmt(p->db_, nullptr); s;
             s = sqlite3_next_stmt(p->db_, s)) {
            const QString sql = QString::fromUtf8(sqlite3_sql(s));
            if (sqlite3_stmt_busy(s) && !p->unshownStatements.contains(sql))
                p->unshownStatements << sql;
        }
        return 0;
    }
    sqlite3* db_;
};

// The calls of cursor_seen(label): the label and whether the wait cursor showed.
inline QList<QPair<QString, bool>>& CursorCalls() {
    static QList<QPair<QString, bool>> calls;
    return calls;
}

inline bool RegisterCursorFunction(const QSqlDatabase& db) {
    sqlite3* h = SqliteHandle(db);
    if (!h) return false;
    const auto seen = [](sqlite3_context* ctx, int, sqlite3_value** argv) {
        const QString label =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
        CursorCalls().append({label, WaitCursorShown()});
        if (label == QLatin1String("fail"))
            sqlite3_result_error(ctx, "probe failed", -1);
        else
            sqlite3_result_int(ctx, 1);
    };
    return sqlite3_create_function(h, "cursor_seen", 1, SQLITE_UTF8, nullptr, seen, nullptr,
                                   nullptr) == SQLITE_OK;
}

}  // namespace jxc::test
