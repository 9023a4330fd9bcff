#pragma once
// The twelve digit cells of a voucher written as one row, shiyi on the left to fen on the
// right, an empty cell as "."; and the amounts that tell the cell rule apart, with the
// row each one prints. Every voucher (receipts and payments of money, supplier payments,
// customer collections, the salesman and bill-query previews) prints these rows.

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

namespace jxc::test {

inline QString VoucherCellRow(const QMap<QString, QString>& cells) {
    static const QStringList names = {"shiyi", "yi",  "qianwan", "baiwan", "shiwan", "wan",
                                      "qian",  "bai", "shi",     "yuan",   "jiao",   "fen"};
    QString s;
    for (const QString& c : names)
        s += cells.value(c).isEmpty() ? QStringLiteral(".") : cells.value(c);
    return s;
}

struct VoucherCellCase {
    double amount;
    const char* row;
};

inline const std::vector<VoucherCellCase>& VoucherCellCases() {
    static const std::vector<VoucherCellCase> cases = {
        {1234.5, ".....￥123450"},
        {1234.56, ".....￥123456"},
        {0.5, "..........50"},  // below 1: no integer digit, so no "￥"
        {0.05, "..........05"},
        {0, "..........00"},
        {0.004, "..........00"},  // two decimals as printed
        {2.675, "........￥268"},  // rounded as the figure shows it (binary 2.67499…)
        {1, "........￥100"},
        {-1234.5, "....￥-123450"},  // the minus sign takes a cell, "￥" left of it
        {-0.5, "........￥-50"},
        {-123456789, "-12345678900"},     // the sign reaches shiyi: no room for "￥"
        {123456789, "￥12345678900"},     // nine digits: "￥" in shiyi
        {1234567890.12, "123456789012"},  // a tenth digit goes in without "￥"
        {12345678901.0, "234567890100"},  // further digits are not shown
    };
    return cases;
}

}  // namespace jxc::test
