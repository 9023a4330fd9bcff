// The warehouse a window proposes on opening is the default one (the counter's: the POS
// warehouse) by its code. An older account set may hold two warehouses of one name; the
// window then proposes the marked one, not the first of its name.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <functional>

#include "../inventory/stock_fixture.h"
#include "bsby.h"
#include "cgjh.h"
#include "globals.h"
#include "kcdb.h"
#include "khjhgl_jh.h"
#include "modal.h"
#include "posxs.h"
#include "prompts.h"
#include "spxs.h"

using namespace jxc;
using namespace jxc::test;

namespace {

// A third warehouse under the second one's name, marked as the default and the counter's.
const QString kNamesake = QStringLiteral("100003");

struct Opening {
    const char* window;
    // Opens the window as its menu entry does and returns it; the test deletes it.
    std::function<QDialog*()> open;
};

class DefaultWarehouseTest : public StockBillTest {
protected:
    void SetUp() override {
        StockBillTest::SetUp();
        ExecSql("update jxc_ckxx set ck_default=0, ck_pos=0");
        ExecSql("insert into jxc_ckxx (ck_sn,ck_name,ck_default,ck_pos) values (?,?,1,1)",
                {kNamesake, kSecondWarehouseName});
    }
    void TearDown() override {
        SetModalHandler(nullptr);
        billMode.clear();
        StockBillTest::TearDown();
    }
};

template <class W>
QDialog* Shown(W*& slot, W* made, const QString& mode = {}) {
    billMode = mode;
    slot = made;
    made->show();
    QApplication::processEvents();
    return made;
}

TEST_F(DefaultWarehouseTest, WindowsProposeTheMarkedWarehouseByItsCode) {
    ScriptedPrompts prompts;
    const QList<Opening> openings = {
        {"采购进货", [] { return Shown(F_Cgjh, new TF_Cgjh, QStringLiteral("0")); }},
        {"销售开单", [] { return Shown(F_Spxs, new TF_Spxs, QStringLiteral("spxs")); }},
        {"客户借货", [] { return Shown(F_Khjhgl_Jh, new TF_Khjhgl_Jh); }},
        {"POS收银", [] { return Shown(F_Posxs, new TF_Posxs); }},
        {"商品报损报溢", [] { return Shown(F_Bsby, new TF_Bsby); }},
        {"库存调拨", [] { return Shown(F_Kcdb, new TF_Kcdb); }},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.window);
        QDialog* w = o.open();
        auto* box = w->findChild<QComboBox*>(QStringLiteral("comCk"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->currentData().toString(), kNamesake);
        EXPECT_EQ(box->currentText(), kSecondWarehouseName);
        w->hide();
        delete w;
    }
    F_Cgjh = nullptr;
    F_Spxs = nullptr;
    F_Khjhgl_Jh = nullptr;
    F_Posxs = nullptr;
    F_Bsby = nullptr;
    F_Kcdb = nullptr;
    EXPECT_EQ(prompts.texts(), QStringList());
}

}  // namespace
