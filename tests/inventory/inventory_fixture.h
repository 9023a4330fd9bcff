#pragma once
// The fixture of the stock statement tests: the posting seed, a second warehouse and
// helpers that write stock rows and goods directly and read a statement's rows.

#include <QSqlQuery>
#include <QSqlRecord>

#include "datamodule.h"
#include "posting_fixture.h"

namespace jxc::test {

inline const QString kBranch = QStringLiteral("100002");  // 分仓库
inline const QString kBranchName = QStringLiteral("分仓库");

class InventoryTest : public PostingSeedTest {
protected:
    InventoryTest() : PostingSeedTest(seed::kPurchaseHandlerName, {}) {}

    void SetUp() override {
        PostingSeedTest::SetUp();
        ExecSql(QStringLiteral("insert into jxc_ckxx (ck_sn,ck_name) values (?,?)"),
                {kBranch, kBranchName});
    }

    // A goods item of its own (class, disabled flag, minimum and total stock as given).
    static void addGoods(const QString& sn, const QString& name, const QString& shortCode,
                         const QVariant& classCode, bool disabled, double purchasePrice = 5,
                         int minimum = 0, double total = 0) {
        ExecSql(QStringLiteral("insert into jxc_goods (g_sn,g_name,g_jm,dw_name,g_jj,g_sj,gc_sn,"
                               "g_jy,g_zdkc,g_kc) values (?,?,?,'袋',?,10,?,?,?,?)"),
                {sn, name, shortCode, purchasePrice, classCode, disabled ? 1 : 0, minimum, total});
    }

    // A stock row; the goods' total follows it so that the books balance.
    static void addStock(const QString& goods, const QString& warehouse, double qty, double cost,
                         double sold = 0) {
        ExecSql(QStringLiteral("insert into jxc_kcsp (g_sn,ck_sn,kc_sl,kc_cbj,kc_xssl) "
                               "values (?,?,?,?,?)"),
                {goods, warehouse, qty, cost, sold});
        ExecSql(QStringLiteral("update jxc_goods set g_kc=coalesce(g_kc,0)+? where g_sn=?"),
                {qty, goods});
    }

    // The rows of a statement, the given columns of each joined by "|"; numbers as the
    // shortest text at 4 decimals.
    static QStringList rows(const QString& sql, const Params& params, const QStringList& fields) {
        return rowsOf(sql, params, fields);
    }

    // The query plan's detail lines.
    static QStringList plan(const QString& sql, const Params& params) {
        return queryPlan(sql, params);
    }
};

}  // namespace jxc::test
