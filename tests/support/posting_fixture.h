#pragma once
// The fixture of the posting logic tests: a fresh account set with the posting seed
// (seeds.h), and fresh sets of its own for cases that must not see one another's rows.

#include <QMap>
#include <QStringList>
#include <functional>

#include "books.h"
#include "fixture.h"
#include "helpers.h"
#include "seeds.h"

namespace jxc::test {

class PostingSeedTest : public AccountSetTest {
protected:
    // handlerName: the seed handler's name; postedTables: the tables onFreshSet returns.
    PostingSeedTest(QString handlerName, QStringList postedTables)
        : handlerName_(std::move(handlerName)), postedTables_(std::move(postedTables)) {}

    void SetUp() override;
    void TearDown() override;

    // Runs body on a fresh account set of its own (seeded like the fixture's) and returns
    // the rows of the posted tables without the columns skipped; the fixture's set is
    // connected again afterwards.
    QMap<QString, QStringList> onFreshSet(const std::function<void()>& body,
                                          const QStringList& skip = {});

private:
    QString handlerName_;
    QStringList postedTables_;
};

}  // namespace jxc::test
