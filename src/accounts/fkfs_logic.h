#pragma once
// Payment methods (jxc_fkfs): the names offered in the method boxes of collections and
// payments, which store the chosen name as text.

#include <QString>

namespace jxc {

// "select * from jxc_fkfs order by id" into Q_Fkfs.
void OpenFkfsList();
// Adds the method under the next code; "付款方式必须填写！" for a blank name, empty when
// added. Names need not be unique.
QString AddPaymentMethod(const QString& name);
void DeletePaymentMethod(const QString& fkSn);

}  // namespace jxc
