// Every entry point of master data that takes a number from outside, run through the
// table of hostile numbers: each is refused with its message and nothing written, or
// taken and stored exactly. Afterwards no amount in the account set is infinite and the
// columns written hold no NULL (a NaN that reached SQLite).

#include "hostile_numbers.h"

#include <QDate>
#include <QDir>
#include <cmath>

#include "books.h"
#include "ckgl_logic.h"
#include "dwggcolor_logic.h"
#include "excelconn.h"
#include "fixture.h"
#include "globals.h"
#include "goodsclass_logic.h"
#include "import_logic.h"
#include "partner_logic.h"
#include "partner_type_logic.h"
#include "qcjz_logic.h"
#include "spxxgl_logic.h"
#include "user_logic.h"
#include "workbook.h"

using namespace jxc;
using jxc::test::AmountsPresent;
using jxc::test::HostileAccepted;
using jxc::test::HostileNumber;
using jxc::test::HostileNumbers;
using jxc::test::NoInfiniteAmount;

namespace {

// The refusal a field gives a value that the rule does not take: no number for NaN and
// infinity, out of range for a finite one.
QString refusalOf(double value, const NumberField& field) {
    return std::isfinite(value) ? field.outOfRangeMessage() : field.notNumberMessage();
}

// Gives the tests an account set with one goods class below the root, plus helpers that turn whole
// tables into text and run an import from start to end. A refusal is proved by taking a snapshot
// before the call and finding the same text after it.
class HostileNumbersTest : public test::AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        curAdminName = QStringLiteral("admin");
        // The base SetUp has to run first, since the class is written to the account set's
        // database. Both key and code are kept because goods() and import() hand over the two
        // together.
        cid_ = AddGoodsClass(1);
        RenameGoodsClass(cid_, QStringLiteral("化肥"));
        gcSn_ = GoodsClassByCid(cid_).sn;
    }
    void TearDown() override {
        // The workbook connection and the global name are reset before the base class tears down,
        // so that neither carries over into the next test.
        CloseExcelConnection();
        curAdminName.clear();
        AccountSetTest::TearDown();
    }

    // Leaves the prices and the opening quantity at their defaults, so a test sets just the number
    // it is about and a refusal can be traced to that one field. Class name, key and code match
    // the class made in SetUp.
    GoodsInput goods(const QString& sn) const {
        GoodsInput in;
        in.className = QStringLiteral("化肥");
        in.classCid = cid_;
        in.classSn = gcSn_;
        in.sn = sn;
        in.name = QStringLiteral("商品") + sn;
        in.unit = QStringLiteral("袋");
        in.warehouseSn = QStringLiteral("100001");
        return in;
    }
    // Every row of the tables, to show that a refusal wrote nothing.
    QString snapshot(const QStringList& tables) {
        QString all;
        for (const QString& t : tables) {
            // Sorting by id fixes the row order; without it two snapshots of the same content
            // could differ. The query comes back as a reference, and finish() ends it before the
            // next table is opened.
            QSqlQuery& q = OpenSelect(QStringLiteral("select * from ") + t + " order by id");
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i) all += q.value(i).toString() + '|';
            q.finish();
            all += '\n';
        }
        return all;
    }
    // The steps depend on their order: the old column mapping is cleared, the workbook's columns
    // are read, the preview is built, and RunImport takes that preview. The class options are
    // filled for partner imports too, so one helper serves goods, suppliers and customers.
    ImportSummary import(ImportKind kind, const QString& path) {
        ClearImportMapping();
        EXPECT_TRUE(ReadImportColumns(kind, path).ok);
        const ImportPreview preview = BuildImportPreview(kind, path, {});
        ImportOptions o;
        o.classKey = QString::number(cid_);
        o.classSn = gcSn_;
        return RunImport(kind, path, preview, o);
    }
    // Call it after import(). The key is the row's label, such as "[J1]进价1", so the rows of a
    // workbook need distinct labels; of two equal ones the hash would keep the later status.
    QHash<QString, QString> outcomes() {
        QHash<QString, QString> h;
        for (const PreviewRow& r : LoadImportPreview()) h.insert(r.label, r.status);
        return h;
    }

    qint64 cid_ = 0;
    QString gcSn_;
};

// Saving goods can reach further than jxc_goods, so a refusal is checked against the stock tables
// and jxc_goodstmp as well.
const QStringList kGoodsTables = {"jxc_goods", "jxc_kcsp", "jxc_kcjs", "jxc_goodstmp"};
const QStringList kGoodsAmounts = {"g_jj", "g_sj", "g_kc", "g_scjj", "g_cbj", "g_pjjj"};

TEST_F(HostileNumbersTest, GoodsPricesAndOpeningQuantity) {
    struct Box {
        const char* name;
        const NumberField& field;
        // A pointer to member lets one loop body set whichever of the three numbers the box stands
        // for, through in.*box.member.
        double GoodsInput::*member;
        const char* column;  // where it is stored
    };
    const Box boxes[] = {
        {"purchase price", GoodsPurchasePriceField(), &GoodsInput::purchasePrice, "g_jj"},
        {"sale price", GoodsSalePriceField(), &GoodsInput::salePrice, "g_sj"},
        {"opening quantity", GoodsOpeningQtyField(), &GoodsInput::openingQty, "g_kc"},
    };
    int n = 0;
    for (const Box& box : boxes) {
        // Quantities have a tighter bound than amounts, 1000000000 against 100000000000, so the
        // same hostile number can be taken as a price and refused as a quantity.
        const bool quantity = box.field.kind == NumberKind::Quantity;
        for (const HostileNumber& c : HostileNumbers()) {
            // As the window reads the box, and as another caller hands the double over.
            for (const bool typed : {true, false}) {
                SCOPED_TRACE(std::string(box.name) + ": " + c.label + (typed ? " typed" : ""));
                // n runs on over boxes, numbers and both ways of input, so goods that are accepted
                // do not meet a code already stored by an earlier pass.
                const QString sn = QStringLiteral("H%1").arg(++n);
                GoodsInput in = goods(sn);
                // Text the field cannot read becomes NaN, so both ways of input end in one double,
                // and refusalOf can choose the message from it.
                const double v = typed ? NumberOrNaN(c.text, box.field) : c.value;
                in.*box.member = v;
                const QString before = snapshot(kGoodsTables);
                if (!HostileAccepted(c, quantity)) {
                    // The check returns the message to show; the save has to refuse on its own by
                    // throwing, for a caller that skips the check. The snapshot was taken before
                    // both calls, so it also shows that the check writes nothing.
                    EXPECT_EQ(CheckNewGoods(in), refusalOf(v, box.field));
                    EXPECT_THROW(SaveNewGoods(in, CurrentMonth()), DbError);
                    EXPECT_EQ(snapshot(kGoodsTables), before);
                    continue;
                }
                ASSERT_EQ(CheckNewGoods(in), QString());
                SaveNewGoods(in, CurrentMonth());
                // Compared with c.stored, the value the table of hostile numbers expects in the
                // database. Comparing with v would also pass if the text had been read wrongly.
                EXPECT_EQ(test::StoredNumber(QStringLiteral("select ") + box.column +
                                                 " from jxc_goods where g_sn=?",
                                             {sn}),
                          c.stored);
                // A change takes the same prices, refuses the same ones.
                if (!quantity) {
                    const qint64 id =
                        GetFirstValue("select id from jxc_goods where g_sn=?", {sn}).toLongLong();
                    GoodsInput m = goods(sn);
                    // An infinite price is tried on goods that already exist, and both the check
                    // and the save must refuse it. The same object then gets the accepted price
                    // back, which shows that the refusal came from the number and not from some
                    // other field.
                    m.*box.member = std::numeric_limits<double>::infinity();
                    EXPECT_EQ(CheckModifiedGoods(m), box.field.notNumberMessage());
                    EXPECT_THROW(SaveModifiedGoods(id, m), DbError);
                    m.*box.member = v;
                    ASSERT_EQ(CheckModifiedGoods(m), QString());
                    SaveModifiedGoods(id, m);
                }
            }
        }
    }
    // Quantity and price within their bounds, their product not: the stock's value is
    // refused as one amount.
    GoodsInput big = goods(QStringLiteral("BIG"));
    // 1e6 lies within both bounds, yet 1e6 * 1e6 = 1e12 is ten times the amount limit of 1e11.
    big.purchasePrice = 1e6;
    big.openingQty = 1e6;
    EXPECT_EQ(CheckNewGoods(big), "期初库存金额超出范围（绝对值不能超过100000000000）");
    EXPECT_THROW(SaveNewGoods(big, CurrentMonth()), DbError);
    EXPECT_EQ(count("jxc_goods", "g_sn='BIG'"), 0);

    // Run once after the loops, these checks cover the goods of all accepted numbers together.
    EXPECT_TRUE(NoInfiniteAmount());
    EXPECT_TRUE(AmountsPresent("jxc_goods", kGoodsAmounts, "g_sn<>'00000000'"));
    EXPECT_TRUE(AmountsPresent("jxc_kcsp", {"kc_sl", "kc_cbj"}));
    EXPECT_BOOKS_BALANCED();
}

TEST_F(HostileNumbersTest, NamedPrices) {
    SaveNewGoods(goods(QStringLiteral("P1")), CurrentMonth());
    // Has to come before the query for the id, which needs a price row to exist.
    ASSERT_TRUE(EnsureGoodsPrices(QStringLiteral("P1")));
    const qint64 id = GetFirstValue("select min(id) from jxc_goodsprice").toLongLong();
    for (const HostileNumber& c : HostileNumbers()) {
        for (const bool typed : {true, false}) {
            SCOPED_TRACE(std::string(c.label) + (typed ? " typed" : ""));
            // Each pass starts again from the name 售价1 and the price 7. The hostile price is then
            // sent together with a new name, so a refusal that still saved the name would fail the
            // count below.
            UpdateGoodsPrice(id, QStringLiteral("售价1"), 7);
            const double v = typed ? NumberOrNaN(c.text, GoodsNamedPriceField()) : c.value;
            const QString refusal = UpdateGoodsPrice(id, QStringLiteral("新名"), v);
            if (HostileAccepted(c, false)) {
                EXPECT_EQ(refusal, QString());
                EXPECT_EQ(
                    test::StoredNumber("select gp_price from jxc_goodsprice where id=?", {id}),
                    c.stored);
            } else {
                EXPECT_EQ(refusal, refusalOf(v, GoodsNamedPriceField()));
                EXPECT_EQ(count("jxc_goodsprice", "id=? and gp_price=7 and gp_name='售价1'", {id}),
                          1);
            }
        }
    }
    // "abc95" used to be saved as 0.
    EXPECT_EQ(UpdateGoodsPrice(id, QStringLiteral("售价1"),
                               NumberOrNaN(QStringLiteral("abc95"), GoodsNamedPriceField())),
              "价格必须为数字！");
    EXPECT_TRUE(NoInfiniteAmount());
    EXPECT_TRUE(AmountsPresent("jxc_goodsprice", {"gp_price"}));
    EXPECT_BOOKS_BALANCED();
}

TEST_F(HostileNumbersTest, EmployeeCommission) {
    int n = 0;
    for (const HostileNumber& c : HostileNumbers()) {
        SCOPED_TRACE(c.label);
        // The commission is text in UserInput, so there is one way in and no separate pass that
        // hands over a double.
        UserInput in;
        in.name = QStringLiteral("员工%1").arg(++n);
        // Typed with a "%" as the window allows.
        in.tc = c.text + QStringLiteral("%");
        // Counted before AddUser, so that a refusal can be shown to add no employee.
        const int users = count("jxc_user");
        QString code;
        const QString refusal = AddUser(in, &code);
        // The commission box reads plain numbers: no currency sign, no separators.
        if (HostileAccepted(c, false, false)) {
            ASSERT_EQ(refusal, QString());
            EXPECT_EQ(test::StoredNumber("select u_tc from jxc_user where u_sn=?", {code}),
                      c.stored);
            // A change to a number that is none is refused, the stored one stays.
            const int id = GetFirstValue("select id from jxc_user where u_sn=?", {code}).toInt();
            // 1e308 is a finite number and gets the range message; nan is no number and gets the
            // other one. After both attempts u_tc must still hold the value from AddUser.
            in.tc = QStringLiteral("1e308");
            EXPECT_EQ(ModifyUser(id, in), "提成比例超出范围（绝对值不能超过100000000000）");
            in.tc = QStringLiteral("nan");
            EXPECT_EQ(ModifyUser(id, in), "提成比例必须是数字！");
            EXPECT_EQ(test::StoredNumber("select u_tc from jxc_user where u_sn=?", {code}),
                      c.stored);
        } else {
            // Here the text is read without the added percent sign; the result just decides which
            // of the two messages is expected.
            EXPECT_EQ(refusal,
                      refusalOf(NumberOrNaN(c.text, CommissionField()), CommissionField()));
            EXPECT_EQ(count("jxc_user"), users);
        }
    }
    EXPECT_TRUE(NoInfiniteAmount());
    EXPECT_TRUE(AmountsPresent("jxc_user", {"u_tc"}, "u_name like '员工%'"));
    EXPECT_BOOKS_BALANCED();
}

TEST_F(HostileNumbersTest, PartnerOpeningBalances) {
    int n = 0;
    // Suppliers and customers share one loop body: kind supplies the tables and the code column,
    // and s picks the balance column and the wording. n is not reset between the two, so the
    // partner names stay distinct.
    for (const PartnerKind* kind : {&PartnerKind::Supplier(), &PartnerKind::Customer()}) {
        const bool s = kind->supplier;
        const QStringList tables = {kind->table, kind->payTable};
        const QString lwje = s ? "ghs_lwje2" : "kh_lwje";
        for (const HostileNumber& c : HostileNumbers()) {
            SCOPED_TRACE(std::string(s ? "supplier " : "customer ") + c.label);
            PartnerInput in;
            in.name = QStringLiteral("伙伴%1").arg(++n);
            // The balance is a double in PartnerInput, so the value goes in directly and no text
            // is read.
            in.balance = c.value;
            const QString before = snapshot(tables);
            QString code;
            const PartnerSaveResult r = AddPartner(*kind, in, &code);
            if (!HostileAccepted(c, false)) {
                EXPECT_EQ(r, PartnerSaveResult::BalanceRefused);
                // AddPartner returns a result without text. The message is made afterwards and
                // needs the refused value, because BalanceRefused alone does not tell NaN or
                // infinity from a finite number out of range.
                EXPECT_EQ(PartnerSaveMessage(*kind, r, c.value),
                          refusalOf(c.value, PartnerBalanceField(*kind)));
                EXPECT_EQ(snapshot(tables), before);
                continue;
            }
            ASSERT_EQ(r, PartnerSaveResult::Saved);
            const QString where = kind->codeColumn() + "=?";
            EXPECT_EQ(test::StoredNumber(
                          "select " + lwje + " from " + kind->table + " where " + where, {code}),
                      c.stored);
            // An opening balance other than zero also puts one row into the payment table, while a
            // zero balance must leave none there.
            EXPECT_EQ(count(kind->payTable, where, {code}), c.stored == 0 ? 0 : 1);
            // A change with a balance out of the rule leaves the partner as it was.
            in.balance = -1e305;
            // The bound applies to the absolute value, so a huge negative balance is refused like
            // a positive one.
            const QString saved = snapshot(tables);
            EXPECT_EQ(ModifyPartner(*kind, code, in, true), PartnerSaveResult::BalanceRefused);
            EXPECT_EQ(snapshot(tables), saved);
        }
        // 2e11 is twice the limit. The message speaks of payables for a supplier and of
        // receivables for a customer.
        EXPECT_EQ(PartnerSaveMessage(*kind, PartnerSaveResult::BalanceRefused, 2e11),
                  s ? "期初应付金额超出范围（绝对值不能超过100000000000）"
                    : "期初应收金额超出范围（绝对值不能超过100000000000）");
    }
    EXPECT_TRUE(NoInfiniteAmount());
    EXPECT_TRUE(AmountsPresent("jxc_ghsxx", {"ghs_lwje", "ghs_lwje2"}, "ghs_name like '伙伴%'"));
    EXPECT_TRUE(AmountsPresent("jxc_khxx", {"kh_lwje"}, "kh_name like '伙伴%'"));
    EXPECT_TRUE(AmountsPresent("jxc_ghsfk", {"gf_fkje", "gf_je"}));
    EXPECT_TRUE(AmountsPresent("jxc_khfk", {"kf_fkje", "kf_je"}));
    EXPECT_BOOKS_BALANCED();
}

TEST_F(HostileNumbersTest, OpeningStock) {
    const QStringList tables = {"jxc_kcsp", "jxc_goods", "jxc_kcjs", "jxc_goodslist"};
    // Local fields with the captions the opening stock messages use, so that the expected range
    // messages can be built from them. The quantity is held to the quantity bound and the cost to
    // the amount bound.
    const NumberField qtyField{.name = "期初数量", .kind = NumberKind::Quantity};
    const NumberField costField{.name = "成本价"};
    const QString qtyRefusal = QStringLiteral("期初数量必须大于0！");
    const QString costRefusal = QStringLiteral("成本价不能小于0！");
    const QString valueRefusal =
        QStringLiteral("期初库存金额超出范围（绝对值不能超过100000000000）");
    int n = 0;
    for (const HostileNumber& c : HostileNumbers()) {
        // As quantity with cost 2, and as cost with quantity 3; typed and handed over.
        for (const bool asQty : {true, false}) {
            for (const bool typed : {true, false}) {
                SCOPED_TRACE(std::string(c.label) + (asQty ? " as quantity" : " as cost") +
                             (typed ? " typed" : ""));
                const QString sn = QStringLiteral("S%1").arg(++n);
                // The goods are inserted directly with g_kc = 0, so AddOpeningStock is the first
                // to give them any stock.
                ExecSql(
                    "insert into jxc_goods (g_sn,g_name,g_kc,g_jy,gc_sn,dw_name) values "
                    "(?,?,0,0,?,'袋')",
                    {sn, sn, gcSn_});
                // NaN stands for a text the box cannot read.
                const double v = typed ? NumberOrNaN(c.text, qtyField) : c.value;
                // The order of the conditions matters: not finite, then out of range, then the
                // sign. The sign is judged on c.stored, so a quantity stored as 0 is refused while
                // a cost of 0 is allowed. With quantity 3, a cost of 5e10 is within its own bound,
                // but 3 * 5e10 = 1.5e11 exceeds 1e11 and the stock value is refused. The quantity
                // branch needs no such test, as 1e9 * 2 is far below the limit. v is used just to
                // ask whether the number is finite, so qtyField can read cost texts too.
                QString expected;
                if (asQty)
                    expected = !std::isfinite(v)           ? qtyRefusal
                               : !HostileAccepted(c, true) ? qtyField.outOfRangeMessage()
                               : c.stored <= 0             ? qtyRefusal
                                                           : QString();
                else
                    expected = !std::isfinite(v)                ? costRefusal
                               : !HostileAccepted(c, false)     ? costField.outOfRangeMessage()
                               : c.stored < 0                   ? costRefusal
                               : std::fabs(c.stored) * 3 > 1e11 ? valueRefusal
                                                                : QString();
                double qty = 3, cost = 2;
                // Refused text ends the pass at ParseOpeningInput, as there are no numbers to go
                // on with. A double handed over skips the parser, so AddOpeningStock has to come
                // to the same message by itself.
                if (typed) {
                    const QString r = asQty ? ParseOpeningInput(c.text, "2", &qty, &cost)
                                            : ParseOpeningInput("3", c.text, &qty, &cost);
                    EXPECT_EQ(r, expected);
                    if (!r.isEmpty()) continue;
                } else {
                    (asQty ? qty : cost) = c.value;
                }
                // Taken after the goods were inserted, so that row stands in both snapshots and a
                // difference can come only from AddOpeningStock.
                const QString before = snapshot(tables);
                const OpeningEntry e{sn, sn, "100001", "主仓库", qty, cost};
                EXPECT_EQ(AddOpeningStock(e), expected);
                if (!expected.isEmpty()) {
                    EXPECT_EQ(snapshot(tables), before);
                    continue;
                }
                // qty and cost hold what the parser returned or the value handed over, and both
                // must be stored unchanged. Of the three numbers compared here, the total in
                // gl_zje is the one expected to be rounded.
                EXPECT_EQ(test::StoredNumber("select kc_sl from jxc_kcsp where g_sn=?", {sn}), qty);
                EXPECT_EQ(test::StoredNumber("select kc_cbj from jxc_kcsp where g_sn=?", {sn}),
                          cost);
                EXPECT_EQ(test::StoredNumber("select gl_zje from jxc_goodslist where g_sn=?", {sn}),
                          RoundMoney(qty * cost));
                // Correcting the entry with a hostile number is refused the same way.
                const QString corrected = snapshot(tables);
                // A NaN quantity gets the message that it must be greater than 0, not one about
                // being no number. The cost of 1e308 comes with a valid quantity, so the cost's
                // own range message is the one expected.
                EXPECT_EQ(CorrectOpeningStock({sn, sn, "100001", "主仓库", std::nan(""), 1}),
                          qtyRefusal);
                EXPECT_EQ(CorrectOpeningStock({sn, sn, "100001", "主仓库", 1, 1e308}),
                          costField.outOfRangeMessage());
                EXPECT_EQ(snapshot(tables), corrected);
            }
        }
    }
    EXPECT_TRUE(NoInfiniteAmount());
    EXPECT_TRUE(AmountsPresent("jxc_kcsp", {"kc_sl", "kc_cbj"}));
    EXPECT_TRUE(AmountsPresent("jxc_goodslist", {"gl_dj", "gl_sl", "gl_zje"}));
    EXPECT_TRUE(AmountsPresent("jxc_goods", {"g_kc"}, "g_sn<>'00000000'"));
    EXPECT_TRUE(AmountsPresent("jxc_kcjs", {"js_sl", "js_zje", "js_cgsl", "js_cgje"}));
    EXPECT_BOOKS_BALANCED();
}

TEST_F(HostileNumbersTest, GoodsImportNumberCellsFailTheirOwnRow) {
    // The import wraps a refusal in its own prefix and a closing exclamation mark. Minimum stock
    // must be a whole number, so its message for unreadable text differs from that of the price.
    const QString notPrice = QStringLiteral("导入失败,预设进价必须为数字!");
    const QString pricesRange =
        QStringLiteral("导入失败,预设进价超出范围（绝对值不能超过100000000000）!");
    const QString notWhole = QStringLiteral("导入失败,最低库存必须为整数!");
    const QString stockRange =
        QStringLiteral("导入失败,最低库存超出范围（绝对值不能超过1000000000）!");
    // Each case once as purchase price, once as minimum stock, with a good row after it.
    QList<QVariantList> rows;
    int n = 0;
    for (const HostileNumber& c : HostileNumbers()) {
        // The elements of a braced list are evaluated from left to right, so the name after ++n
        // already uses the new number. The K and G rows reuse it: the first hostile number gives
        // J1, K1 and G1.
        rows.append(
            {QStringLiteral("J%1").arg(++n), QStringLiteral("进价%1").arg(n), "袋", c.text, 1});
        rows.append(
            {QStringLiteral("K%1").arg(n), QStringLiteral("库存%1").arg(n), "袋", 1, c.text});
        rows.append({QStringLiteral("G%1").arg(n), QStringLiteral("好%1").arg(n), "袋", 2.5, 3});
    }
    // The headings have to stand in the order in which the rows above list their cells.
    const QString path =
        test::WriteWorkbook(programDir(), "商品信息模板.xls",
                            {"商品编号", "商品名称", "单位", "预设进价", "最低库存"}, rows);
    const ImportSummary s = import(ImportKind::Goods, path);
    const QHash<QString, QString> status = outcomes();
    n = 0;
    int imported = 0;
    for (const HostileNumber& c : HostileNumbers()) {
        SCOPED_TRACE(c.label);
        ++n;
        double read = 0;
        // readable tells the two refusals apart: text that is no number, and a number beyond the
        // bound.
        const bool readable = ReadNumber(c.text, NumberStyle::Plain, &read);
        // Purchase price: a plain cell, so "￥1,234.50" is no number here.
        const QString j = QStringLiteral("J%1").arg(n);
        const QString jStatus = status.value("[" + j + "]" + QStringLiteral("进价%1").arg(n));
        if (HostileAccepted(c, false, false)) {
            EXPECT_EQ(jStatus, kImportSucceeded);
            EXPECT_EQ(test::StoredNumber("select g_jj from jxc_goods where g_sn=?", {j}), c.stored);
            ++imported;
        } else {
            EXPECT_EQ(jStatus, readable ? pricesRange : notPrice);
            EXPECT_EQ(count("jxc_goods", "g_sn=?", {j}), 0);
        }
        // Minimum stock: a whole number within the quantity bound.
        const QString k = QStringLiteral("K%1").arg(n);
        const QString kStatus = status.value("[" + k + "]" + QStringLiteral("库存%1").arg(n));
        // Unreadable text and fractions such as 2.5 get the whole-number message before the range
        // is considered. 1e308 equals its own floor, so a number like it goes on to the range
        // message.
        if (!readable || read != std::floor(read)) {
            EXPECT_EQ(kStatus, notWhole);
        } else if (!HostileAccepted(c, true, false)) {
            EXPECT_EQ(kStatus, stockRange);
        } else {
            EXPECT_EQ(kStatus, kImportSucceeded);
            EXPECT_EQ(test::StoredNumber("select g_zdkc from jxc_goods where g_sn=?", {k}),
                      c.stored);
            ++imported;
        }
        // Reading goes on after a failed row.
        EXPECT_EQ(status.value("[G" + QString::number(n) + "]" + QStringLiteral("好%1").arg(n)),
                  kImportSucceeded);
        ++imported;
    }
    // The loop has counted one success for each good row plus the J and K rows that were taken.
    // The total includes failed rows, three rows for each hostile number.
    EXPECT_EQ(s.imported, imported);
    EXPECT_EQ(s.total, rows.size());
    EXPECT_TRUE(NoInfiniteAmount());
    EXPECT_TRUE(AmountsPresent("jxc_goods", {"g_jj", "g_scjj", "g_cbj", "g_pjjj", "g_kc"},
                               "g_sn<>'00000000'"));
    EXPECT_BOOKS_BALANCED();
}

// A text cell at its add window's limit is taken; one character more fails the row,
// naming the column and the limit, and the next row is still imported.
TEST_F(HostileNumbersTest, ImportsKeepTheAddWindowsLengthLimits) {
    // The caption is used twice, as the heading in the workbook and inside the expected message,
    // so it must match the import's column name exactly.
    struct Column {
        QString caption;
        int limit;
    };
    // The limits come from the shared constants and attribute data, so these rows follow when a
    // limit is changed there.
    const QList<Column> goodsColumns = {
        {"商品编号", kGoodsCodeMaxLength},
        {"商品名称", kGoodsTextMaxLength},
        {"单位", AttrInfo(GoodsAttr::Unit).maxLength},
        {"规格型号", AttrInfo(GoodsAttr::Spec).maxLength},
        {"颜色", AttrInfo(GoodsAttr::Colour).maxLength},
        {"商品条码", kGoodsTextMaxLength},
        {"生产厂商", kGoodsTextMaxLength},
        {"备注", kGoodsTextMaxLength},
    };
    const auto longText = [](QChar ch, int size) { return QString(size, ch); };
    {
        QVariantList header;
        for (const Column& c : goodsColumns) header << c.caption;
        QList<QVariantList> rows;
        // Row 0: every cell at its limit. Then per column: that cell one too long, followed
        // by a good row.
        QVariantList full;
        // The code cell is filled with Latin letters, the others with an ideograph that differs by
        // column, from U+4E00 on. Such a character takes three bytes in UTF-8, so a limit counted
        // in bytes would wrongly refuse this row.
        for (int i = 0; i < goodsColumns.size(); ++i)
            full << (i == 0 ? QString("A").repeated(goodsColumns[i].limit)
                            : longText(QChar(0x4E00 + i), goodsColumns[i].limit));
        rows << full;
        for (int i = 0; i < goodsColumns.size(); ++i) {
            // Starts as a valid row with code, name and unit, is padded with empty cells to full
            // width, and then has cell i overwritten. For i = 0 that replaces the code itself, so
            // this one bad row has a code of B's and no L.
            QVariantList bad{QStringLiteral("L%1").arg(i), QStringLiteral("长%1").arg(i), "袋"};
            while (bad.size() < goodsColumns.size()) bad << QString();
            bad[i] = i == 0 ? QString("B").repeated(goodsColumns[i].limit + 1)
                            : longText(QChar(0x4E00 + i), goodsColumns[i].limit + 1);
            // Column i takes rows 1 + 2 * i and 2 + 2 * i, which the loop below relies on. For the
            // unit, i = 2, these are row 5, too long, and row 6, good.
            rows << bad;
            rows << QVariantList{QStringLiteral("OK%1").arg(i), QStringLiteral("好%1").arg(i),
                                 "袋"};
        }
        const QString path = test::WriteWorkbook(programDir(), "商品信息模板.xls", header, rows);
        const ImportSummary s = import(ImportKind::Goods, path);
        const QList<PreviewRow> preview = LoadImportPreview();
        // An ASSERT, because the at() calls below need these rows to exist.
        ASSERT_EQ(preview.size(), rows.size());
        EXPECT_EQ(preview.at(0).status, kImportSucceeded);
        for (int i = 0; i < goodsColumns.size(); ++i) {
            SCOPED_TRACE(goodsColumns[i].caption.toStdString());
            EXPECT_EQ(preview.at(1 + 2 * i).status,
                      "导入失败," + goodsColumns[i].caption + "不能超过" +
                          QString::number(goodsColumns[i].limit) + "个字符!");
            EXPECT_EQ(preview.at(2 + 2 * i).status, kImportSucceeded);
        }
        // The full row and one good row per column: 1 + 8 = 9 of the 17 rows.
        EXPECT_EQ(s.imported, 1 + goodsColumns.size());
        EXPECT_EQ(count("jxc_goods", "g_sn like 'L%'"), 0);
    }
    for (const ImportKind kind : {ImportKind::Ghs, ImportKind::Kh}) {
        const bool s = kind == ImportKind::Ghs;
        SCOPED_TRACE(s ? "suppliers" : "customers");
        // Suppliers and customers differ in the name and type headings and in where the type's
        // limit comes from; the other columns are the same.
        const QList<Column> columns = {
            {s ? "供货商名称" : "客户名称", kPartnerNameMaxLength},
            {"联系人", kPartnerContactMaxLength},
            {"联系电话", kPartnerTeleMaxLength},
            {s ? "供货商类型" : "客户类型",
             (s ? PartnerClassKind::GhsType() : PartnerClassKind::KhType()).nameLimit},
            {"所属地区", PartnerClassKind::Zone().nameLimit},
            {"联系地址", kPartnerAddressMaxLength},
            {"备注", kPartnerNoteMaxLength},
        };
        QVariantList header;
        for (const Column& c : columns) header << c.caption;
        QList<QVariantList> rows;
        QVariantList full;
        for (int i = 0; i < columns.size(); ++i)
            full << longText(QChar(0x4E00 + i), columns[i].limit);
        rows << full;
        for (int i = 0; i < columns.size(); ++i) {
            QVariantList bad{QStringLiteral("长名%1").arg(i)};
            while (bad.size() < columns.size()) bad << QString();
            // These characters start at U+4E10, apart from those of the full row, so an overlong
            // name is not just a longer form of the name already stored from row 0.
            bad[i] = longText(QChar(0x4E10 + i), columns[i].limit + 1);
            rows << bad << QVariantList{QStringLiteral("好名%1").arg(i)};
        }
        // The supplier name of 300 characters the import used to store.
        rows << QVariantList{longText(QChar(0x4E50), 300)};
        const QString table = ImportInfo(kind).table;
        // Counted first, so that the check after the import compares the increase and does not
        // depend on partners already in the table.
        const int before = count(table);
        const QString path =
            test::WriteWorkbook(programDir(), ImportInfo(kind).templateFile, header, rows);
        const ImportSummary summary = import(kind, path);
        const QList<PreviewRow> preview = LoadImportPreview();
        ASSERT_EQ(preview.size(), rows.size());
        EXPECT_EQ(preview.at(0).status, kImportSucceeded);
        for (int i = 0; i < columns.size(); ++i) {
            SCOPED_TRACE(columns[i].caption.toStdString());
            EXPECT_EQ(preview.at(1 + 2 * i).status, "导入失败," + columns[i].caption + "不能超过" +
                                                        QString::number(columns[i].limit) +
                                                        "个字符!");
            EXPECT_EQ(preview.at(2 + 2 * i).status, kImportSucceeded);
        }
        // The limit is written out as 64 here, so a changed kPartnerNameMaxLength fails this line
        // although the loop above would follow it.
        EXPECT_EQ(preview.last().status, "导入失败," + columns[0].caption + "不能超过64个字符!");
        // The full row and one good row per column: 1 + 7 = 8 of the 16 rows, the last of which is
        // the name of 300 characters.
        EXPECT_EQ(summary.imported, 1 + columns.size());
        EXPECT_EQ(count(table), before + 1 + columns.size());
        const QString p = s ? "ghs_" : "kh_";
        // SQLite's length() counts characters for text. The full row's name is exactly at the
        // limit, so 64 shows both that it was stored uncut and that no longer name got in.
        EXPECT_EQ(GetFirstValue("select max(length(" + p + "name)) from " + table), "64");
    }
    EXPECT_TRUE(NoInfiniteAmount());
    EXPECT_BOOKS_BALANCED();
}

}  // namespace
