#pragma once
// Rows of a model that fetches them in portions (a query model, a grid).

class QAbstractItemModel;

namespace jxc {

// Fetches the model's rows to its end; stops when a fetch brings nothing more. Reading the
// rows changes none, so a model given to be read may be fetched.
void FetchAllRows(const QAbstractItemModel* model);

}  // namespace jxc
