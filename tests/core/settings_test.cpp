#include "settings.h"

#include "datamodule.h"
#include "fixture.h"
#include "globals.h"
#include "guide_logic.h"

using namespace jxc;
using jxc::test::AccountSetTest;

namespace {

// Every settings global, so a test can tell what a load left behind.
struct Snapshot {
    QString companyName, companyTele, companyAddress, companyShortName;
    QString purchasePriceMode, salePriceMode, salePriceEditable, allowZeroStock, originalBillNoOn,
        autoGoodsCode, returnSuppliedOnly, returnSoldOnly, billApprovalOn, cashBankOn, costMethod,
        posPriceEditable, autoPrintOn, autoPrintCopies, autoBarcodeOn, barcodeMethod;
    QString backAuto, backExit;
    int backHours;
};

Snapshot take() {
    return {companyName,       companyTele,     companyAddress,     companyShortName,
            purchasePriceMode, salePriceMode,   salePriceEditable,  allowZeroStock,
            originalBillNoOn,  autoGoodsCode,   returnSuppliedOnly, returnSoldOnly,
            billApprovalOn,    cashBankOn,      costMethod,         posPriceEditable,
            autoPrintOn,       autoPrintCopies, autoBarcodeOn,      barcodeMethod,
            backAuto,          backExit,        backHours};
}

void spoilGlobals() {
    for (QString* g : {&companyName,       &companyTele,     &companyAddress,     &companyShortName,
                       &purchasePriceMode, &salePriceMode,   &salePriceEditable,  &allowZeroStock,
                       &originalBillNoOn,  &autoGoodsCode,   &returnSuppliedOnly, &returnSoldOnly,
                       &billApprovalOn,    &cashBankOn,      &costMethod,         &posPriceEditable,
                       &autoPrintOn,       &autoPrintCopies, &autoBarcodeOn,      &barcodeMethod,
                       &backAuto,          &backExit})
        *g = QStringLiteral("stale");
    backHours = 99;
}

// The company texts of a new account set's default row.
void expectDefaultCompany(const Snapshot& s) {
    EXPECT_EQ(s.companyName, "Tarvex农资经营部");
    EXPECT_EQ(s.companyShortName, "Tarvex农资");
    EXPECT_EQ(s.companyTele, "0000-0000000");
    EXPECT_EQ(s.companyAddress, "");
}

// The parameters the default rows of a new account set give.
void expectDefaultParameters(const Snapshot& s) {
    EXPECT_EQ(s.purchasePriceMode, "0");
    EXPECT_EQ(s.salePriceMode, "0");
    EXPECT_EQ(s.salePriceEditable, "1");
    EXPECT_EQ(s.allowZeroStock, "1");
    EXPECT_EQ(s.originalBillNoOn, "0");
    EXPECT_EQ(s.autoGoodsCode, "1");
    EXPECT_EQ(s.returnSuppliedOnly, "1");
    EXPECT_EQ(s.returnSoldOnly, "1");
    EXPECT_EQ(s.billApprovalOn, "1");
    EXPECT_EQ(s.cashBankOn, "0");
    EXPECT_EQ(s.costMethod, "0");
    EXPECT_EQ(s.posPriceEditable, "0");
    EXPECT_EQ(s.autoPrintOn, "0");
    EXPECT_EQ(s.autoPrintCopies, "1");
    EXPECT_EQ(s.autoBarcodeOn, "0");
    EXPECT_EQ(s.barcodeMethod, "0");
    // jxc_backup has no row in a new set: every backup switch is off.
    EXPECT_EQ(s.backAuto, "0");
    EXPECT_EQ(s.backExit, "0");
    EXPECT_EQ(s.backHours, 0);
}

}  // namespace

class SettingsTest : public AccountSetTest {};

TEST_F(SettingsTest, DefaultRowsLoadTheirValues) {
    spoilGlobals();
    LoadSystemSettings();
    expectDefaultCompany(take());
    expectDefaultParameters(take());
}

TEST_F(SettingsTest, ChangedRowsLoadTheChangedValues) {
    ExecSql("update jxc_company set c_name=?, c_tele=?, c_address=?, c_jc=?",
            {"绿野农资", "0551-1234567", "合肥市长江路1号", "绿野"});
    ExecSql(
        "update jxc_xtcs set cs_cgdj=2, cs_xsdj=1, cs_xgdj=0, cs_kc=0, cs_ysdh=1, cs_cbjs=1, "
        "cs_djzddy=1, cs_djzddysl=3, cs_tmzdsc=1, cs_tmscff=1");
    ExecSql(
        "insert into jxc_backup (back_auto, back_sj, back_path, back_exit) values (1, 2, 'd:/bak', "
        "0)");
    LoadSystemSettings();
    EXPECT_EQ(companyName, "绿野农资");
    EXPECT_EQ(companyTele, "0551-1234567");
    EXPECT_EQ(companyAddress, "合肥市长江路1号");
    EXPECT_EQ(companyShortName, "绿野");
    EXPECT_EQ(purchasePriceMode, "2");
    EXPECT_EQ(salePriceMode, "1");
    EXPECT_EQ(salePriceEditable, "0");
    EXPECT_EQ(allowZeroStock, "0");
    EXPECT_EQ(originalBillNoOn, "1");
    EXPECT_EQ(costMethod, "1");
    EXPECT_EQ(autoPrintOn, "1");
    EXPECT_EQ(autoPrintCopies, "3");
    EXPECT_EQ(autoBarcodeOn, "1");
    EXPECT_EQ(barcodeMethod, "1");
    EXPECT_EQ(backAuto, "1");
    EXPECT_EQ(backExit, "0");
    EXPECT_EQ(backHours, 2);

    // A second save takes effect at the next load.
    ExecSql("update jxc_xtcs set cs_kc=1");
    LoadSystemSettings();
    EXPECT_EQ(allowZeroStock, "1");
}

// Without rows the parameters fall back to the defaults; the company has no texts.
TEST_F(SettingsTest, MissingRowsFallBackToTheDefaultParametersAndNoCompanyTexts) {
    ExecSql("delete from jxc_company");
    ExecSql("delete from jxc_xtcs");
    ExecSql("delete from jxc_backup");
    spoilGlobals();
    LoadSystemSettings();
    const Snapshot s = take();
    expectDefaultParameters(s);
    for (const QString& text : {s.companyName, s.companyTele, s.companyAddress, s.companyShortName})
        EXPECT_EQ(text, "");
}

// Each company text is taken as stored: emptied, it stays empty (a cleared phone never
// turns back into the new set's placeholder) while the others keep their stored texts.
TEST_F(SettingsTest, CompanyTextsAreTakenAsStoredEvenWhenEmptied) {
    const char* columns[] = {"c_name", "c_tele", "c_address", "c_jc"};
    const QString stored[] = {"绿野农资", "0551-1234567", "合肥市长江路1号", "绿野"};
    QString* globals[] = {&companyName, &companyTele, &companyAddress, &companyShortName};
    for (int emptied = -1; emptied < 4; ++emptied) {
        SCOPED_TRACE(emptied < 0 ? "none emptied" : columns[emptied]);
        for (int i = 0; i < 4; ++i)
            ExecSql(QStringLiteral("update jxc_company set %1=?").arg(columns[i]),
                    {i == emptied ? QString() : stored[i]});
        spoilGlobals();
        LoadSystemSettings();
        for (int i = 0; i < 4; ++i) EXPECT_EQ(*globals[i], i == emptied ? "" : stored[i]);
    }
    // Null reads as empty too.
    ExecSql("update jxc_company set c_tele=null, c_jc=null");
    LoadSystemSettings();
    EXPECT_EQ(companyTele, "");
    EXPECT_EQ(companyShortName, "");
}

// What the guide saves with its phone and short name cleared is what the prints take.
TEST_F(SettingsTest, GuideSavedCompanyWithoutPhoneOrShortNameLoadsThemEmpty) {
    ASSERT_TRUE(SaveCompanyInfo(
        {QStringLiteral("绿野农资"), QString(), QStringLiteral("  "), QStringLiteral("合肥市")}));
    spoilGlobals();
    LoadSystemSettings();
    EXPECT_EQ(companyName, "绿野农资");
    EXPECT_EQ(companyShortName, "");
    EXPECT_EQ(companyTele, "");
    EXPECT_EQ(companyAddress, "合肥市");
}

TEST_F(SettingsTest, EmptyParametersFallBackToTheDefaultsAndNoEmptyFlagIsOn) {
    // A row inserted bare: integers null, flags at their column default 0.
    ExecSql("delete from jxc_xtcs");
    ExecSql("insert into jxc_xtcs default values");
    ExecSql("insert into jxc_backup (back_path) values ('')");
    ExecSql("update jxc_company set c_name=''");
    spoilGlobals();
    LoadSystemSettings();
    EXPECT_EQ(companyName, "");       // the company's texts as stored, emptied too
    EXPECT_EQ(autoPrintCopies, "1");  // null count of copies -> the default
    EXPECT_EQ(purchasePriceMode, "0");
    EXPECT_EQ(salePriceEditable, "0");  // stored 0: the row's value, not the default
    for (const QString* flag : {&salePriceEditable, &allowZeroStock, &autoGoodsCode,
                                &billApprovalOn, &cashBankOn, &autoPrintOn, &backAuto, &backExit})
        EXPECT_FALSE(FlagOn(*flag)) << flag->toStdString();
    EXPECT_EQ(backHours, 0);
}

TEST_F(SettingsTest, MissingTableFailsAndKeepsWhatWasReadBefore) {
    ExecSql("update jxc_company set c_name='新名称'");
    ExecSql("drop table jxc_xtcs");
    spoilGlobals();
    EXPECT_THROW(LoadSystemSettings(), DbError);
    EXPECT_EQ(companyName, "新名称");
    EXPECT_EQ(purchasePriceMode, "stale");
}

TEST(SettingsFlagTest, OffWhenZeroFalseOrEmpty) {
    struct Case {
        const char* text;
        bool on;
    };
    const Case cases[] = {{"1", true},      {"True", true}, {"0", false}, {"False", false},
                          {"false", false}, {"", false},    {" ", false}, {"2", true}};
    for (const Case& c : cases) EXPECT_EQ(FlagOn(QString::fromUtf8(c.text)), c.on) << c.text;
}
