#pragma once
// The posting seed: the named master rows that the purchase and sales logic tests and the
// posting benchmark start from, on top of a fresh account set's default rows.
//
//   operator  curAdminName "admin"
//   handler   100002, the name given (purchase tests 张三, sales tests 李四), purchase,
//             sales and stock handler, counters 0
//   supplier  100002 甲供货商 (JGHS), balance 0
//   customer  100002 甲客户 (JKH), balance 0
//   goods     10000001 尿素 (NS), 袋, 50kg, 白, preset purchase price 5, sale price 7,
//             barcode 690001; 10000002 磷肥 (LF), 袋, 40kg, 绿, 8, 11, barcode 690002;
//             both without stock, averages and counters 0, preset supplier 100001
//   built in  warehouse 100001 主仓库, account 现金

#include <QString>
#include <QStringList>

namespace jxc::test::seed {

inline const QString kHandler = QStringLiteral("100002");
inline const QString kPurchaseHandlerName = QStringLiteral("张三");
inline const QString kSalesHandlerName = QStringLiteral("李四");
inline const QString kSupplier = QStringLiteral("100002");
inline const QString kSupplierName = QStringLiteral("甲供货商");
inline const QString kCustomer = QStringLiteral("100002");
inline const QString kCustomerName = QStringLiteral("甲客户");
inline const QString kGoodsA = QStringLiteral("10000001");  // purchase price 5, sale price 7
inline const QString kGoodsB = QStringLiteral("10000002");  // purchase price 8, sale price 11
inline const QString kWarehouse = QStringLiteral("100001");
inline const QString kWarehouseName = QStringLiteral("主仓库");
inline const QString kAccount = QStringLiteral("现金");
inline const QString kOperator = QStringLiteral("admin");

// Writes the seed's rows into the open account set (one transaction) and sets the
// operator.
void SeedPostingMasterData(const QString& handlerName);

// Stock to sell from: qty of each goods item named in the main warehouse, an opening stock
// without movement rows (the books' baseline), at the item's preset purchase price as its
// cost; sales at the preset sale price, never below stock, moving-average cost. Writes in
// the caller's transaction, if any.
void SeedStockToSell(double qty, const QStringList& goods = {kGoodsA, kGoodsB});

// The bill window seed: the settings and rows the purchase and sales window tests start
// from, on top of a fresh account set's default rows.
//
//   settings  operator "admin" of role 100001, bill approval on, paper numbers off, cash
//             and bank accounts on, purchase and sale price modes "0", no printing after
//             save (1 copy), no dialog result, caller tag or collection reminder date
//   goods     G1 复合肥 (FHF), 袋, 50kg, preset purchase price 10, sale price 12,
//             average 8, last purchase price 9, barcode 6901; G2 玉米种子 (YMZZ), 包, 1kg,
//             5, 8, 4, 4.5, no barcode; both with the stock given and no stock rows
//   handlers  100002 张三 (purchase), 100003 李四 (sales)
void SeedBillWindowData(double stock);

}  // namespace jxc::test::seed
