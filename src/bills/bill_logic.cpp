#include "bill_logic.h"

#include "datamodule.h"

namespace jxc {

QString DecimalText(double value) {
    return MoneyText(value);
}

}  // namespace jxc
