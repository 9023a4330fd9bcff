/*
 * Loads the remaining top-level rows of a lazily filled model, giving up once a fetch adds none so
 * the loop ends.
 */
#include "model_rows.h"

#include <QAbstractItemModel>

namespace jxc {

void FetchAllRows(const QAbstractItemModel* model) {
    if (!model) return;
    auto* fetchable = const_cast<QAbstractItemModel*>(model);
    while (fetchable->canFetchMore({})) {
        const int before = fetchable->rowCount();
        fetchable->fetchMore({});
        if (fetchable->rowCount() == before) break;
    }
}

}  // namespace jxc
