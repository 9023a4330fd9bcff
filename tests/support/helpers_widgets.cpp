// The helpers of helpers.h that press widgets: built into the window tests' support only.
#include <QPushButton>

#include "helpers.h"

namespace jxc::test {

void click(QObject* parent, const char* name) {
    if (auto* b = child<QPushButton>(parent, name)) b->click();
}

void clickEnabled(QObject* parent, const char* name) {
    QPushButton* b = child<QPushButton>(parent, name);
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isEnabled()) << name;
    b->click();
}

}  // namespace jxc::test
