// Contracts: their files below the program folder, the contract window's lists, and the
// deletion of partners there.

#include "htgl_logic.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "books.h"
#include "durable_steps.h"
#include "fixture.h"
#include "helpers.h"
#include "htgl_files_logic.h"
#include "partner_logic.h"
#include "seeds.h"

namespace jxc::test {
namespace {

class ContractTest : public AccountSetTest {
protected:
    void SetUp() override {
        AccountSetTest::SetUp();
        seed::SeedPostingMasterData(seed::kPurchaseHandlerName);
        ASSERT_TRUE(sources_.isValid());
    }
    // A source file outside the program folder with that name and content.
    QString source(const QString& name, const QByteArray& content) {
        const QString path = sources_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    static ContractInput input(const QString& name, const QString& path) {
        return {QStringLiteral("2026-03-10"), name, path, seed::kHandler};
    }
    QString folder(const char* kind, const QString& code) const {
        return QDir(programDir()).filePath(QLatin1String(kind) + QLatin1Char('/') + code);
    }
    static QByteArray contentOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QString pathOf(const ContractKind& k, const QString& code) {
        return ReadContract(k, code).path;
    }

    // The file that opening the contract hands to the desktop, or the refusal in brackets.
    static QString toOpen(const ContractKind& k, const QString& code) {
        QString path;
        const QString refusal = ContractFileToOpen(k, code, &path);
        return refusal.isEmpty() ? path : "[" + refusal + "]";
    }

    QTemporaryDir sources_;
};

// One case: what is done, then what the rows and files must show.
struct FileCase {
    const char* name;
    std::function<void(ContractTest*)> run;
};

TEST_F(ContractTest, FilesAreCopiedKeptAndDeletedOnlyByTheirOwnContract) {
    const ContractKind& gs = SupplierContracts();
    const ContractKind& kh = CustomerContracts();
    const QString supplierFolder = folder("ghsht", seed::kSupplier);

    // The same file name twice: the second copy gets the next free name, the first keeps
    // its content.
    QString c1, c2;
    ASSERT_EQ(AddContract(gs, seed::kSupplier, input("供货合同", source("合同.pdf", "one")), &c1),
              "");
    QDir(sources_.path()).mkpath("b");
    ASSERT_EQ(AddContract(gs, seed::kSupplier, input("补充合同", source("b/合同.pdf", "two")), &c2),
              "");
    EXPECT_EQ(c1, "100001");
    EXPECT_EQ(c2, "100002");
    EXPECT_EQ(pathOf(gs, c1), QDir(supplierFolder).filePath("合同.pdf"));
    EXPECT_EQ(pathOf(gs, c2), QDir(supplierFolder).filePath("合同 (2).pdf"));
    EXPECT_EQ(contentOf(pathOf(gs, c1)), "one");
    EXPECT_EQ(contentOf(pathOf(gs, c2)), "two");
    EXPECT_FALSE(QFileInfo(pathOf(gs, c1)).permissions() &
                 (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    EXPECT_EQ(rowOf("select ht_name,ht_jm,ht_rq,u_sn,ghs_sn from jxc_htgl where ht_sn=?", {c1}),
              QStringList({"供货合同", "GHHT", "2026-03-10", seed::kHandler, seed::kSupplier}));

    // Modifying without a new file copies nothing and keeps the stored file.
    const int filesBefore = QDir(supplierFolder).entryList(QDir::Files).size();
    ASSERT_EQ(ModifyContract(gs, c1, input("供货合同'改", pathOf(gs, c1))), "");
    EXPECT_EQ(QDir(supplierFolder).entryList(QDir::Files).size(), filesBefore);
    EXPECT_EQ(contentOf(pathOf(gs, c1)), "one");
    EXPECT_EQ(rowOf("select ht_name from jxc_htgl where ht_sn=?", {c1}).value(0), "供货合同‘改");

    // Modifying with another file of a taken name: a third copy, the earlier stays.
    const QString earlier = pathOf(gs, c1);
    ASSERT_EQ(ModifyContract(gs, c1, input("供货合同", source("合同.pdf", "three"))), "");
    EXPECT_EQ(pathOf(gs, c1), QDir(supplierFolder).filePath("合同 (3).pdf"));
    EXPECT_EQ(contentOf(pathOf(gs, c1)), "three");
    EXPECT_EQ(contentOf(earlier), "one");

    // Two rows naming one file: deleting one keeps the file for the other.
    ExecSql("update jxc_htgl set ht_path=? where ht_sn=?", {pathOf(gs, c1), c2});
    DeleteContract(gs, c2);
    EXPECT_TRUE(QFileInfo::exists(pathOf(gs, c1)));
    EXPECT_EQ(count("jxc_htgl"), 1);
    DeleteContract(gs, c1);
    EXPECT_EQ(count("jxc_htgl"), 0);
    EXPECT_FALSE(QFileInfo::exists(QDir(supplierFolder).filePath("合同 (3).pdf")));

    // A stored path outside the contract folders is neither opened nor deleted; the row goes.
    const QString outside = source("外部.txt", "keep");
    ExecSql(
        "insert into jxc_htgl (ht_sn,ht_rq,ht_name,ht_path,ht_jm,u_sn,ghs_sn) "
        "values ('100009','2026-03-10','外部',?,'WB',?,?)",
        {outside, seed::kHandler, seed::kSupplier});
    EXPECT_EQ(toOpen(gs, "100009"), "[" + kContractFileOutside + "]");
    const QString sneaky = supplierFolder + "/../../" + QFileInfo(outside).fileName();
    ExecSql("update jxc_htgl set ht_path=? where ht_sn='100009'", {sneaky});
    EXPECT_EQ(toOpen(gs, "100009"), "[" + kContractFileOutside + "]");
    DeleteContract(gs, "100009");
    EXPECT_EQ(contentOf(outside), "keep");

    // A customer contract goes below khht; an odd name is kept as the file system has it;
    // opening hands the stored path to the opener; a removed file is reported.
    const QString odd = source("-a b'c\"$;(1).doc", "odd");
    QString k1;
    ASSERT_EQ(AddContract(kh, seed::kCustomer, input("客户合同", odd), &k1), "");
    EXPECT_EQ(pathOf(kh, k1), QDir(folder("khht", seed::kCustomer)).filePath("-a b'c\"$;(1).doc"));
    EXPECT_EQ(contentOf(pathOf(kh, k1)), "odd");
    EXPECT_EQ(toOpen(kh, k1), pathOf(kh, k1));
    QFile::remove(pathOf(kh, k1));
    EXPECT_EQ(toOpen(kh, k1), "[" + kContractFileMissing + "]");
    EXPECT_BOOKS_BALANCED();
}

TEST_F(ContractTest, RefusalsWriteNothing) {
    const ContractKind& gs = SupplierContracts();
    const QString file = source("合同.pdf", "x");
    QDir(sources_.path()).mkpath("folder.pdf");
    struct Case {
        const char* what;
        QString partner;
        ContractInput in;
        QString refusal;
    } cases[] = {
        {"no name", seed::kSupplier, input("  ", file), kContractNameMissing},
        {"no path", seed::kSupplier, input("合同", " "), kContractPathMissing},
        {"no handler", seed::kSupplier, {"2026-03-10", "合同", file, ""}, kContractHandlerMissing},
        {"missing source", seed::kSupplier, input("合同", sources_.filePath("无.pdf")),
         kContractFileMissing},
        {"a folder", seed::kSupplier, input("合同", sources_.filePath("folder.pdf")),
         kContractFileMissing},
        {"partner code with a slash", "../x", input("合同", file), kContractCopyFailed},
        {"partner code ..", "..", input("合同", file), kContractCopyFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AddContract(gs, c.partner, c.in), c.refusal);
    }
    EXPECT_EQ(count("jxc_htgl"), 0);
    EXPECT_FALSE(QFileInfo::exists(QDir(programDir()).filePath("ghsht/x")));
    EXPECT_FALSE(QFileInfo::exists(QDir(programDir()).filePath("x")));

    // A program folder that cannot be written: the copy fails and nothing is stored.
    QDir(programDir()).mkpath("ghsht");
    QFile(QDir(programDir()).filePath("ghsht")).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    if (!QFileInfo(QDir(programDir()).filePath("ghsht")).isWritable()) {
        EXPECT_EQ(AddContract(gs, seed::kSupplier, input("合同", file)), kContractCopyFailed);
        EXPECT_EQ(count("jxc_htgl"), 0);
    }
    QFile(QDir(programDir()).filePath("ghsht"))
        .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The row cannot be written: the copy this save made is removed again.
    ExecSql(
        "create trigger no_contract before insert on jxc_htgl begin "
        "select raise(abort,'refused'); end");
    EXPECT_THROW(AddContract(gs, seed::kSupplier, input("合同", file)), DbError);
    EXPECT_EQ(QDir(folder("ghsht", seed::kSupplier)).entryList(QDir::Files), QStringList());
    EXPECT_BOOKS_BALANCED();
}

TEST_F(ContractTest, ACopyIsFlushedBeforeItTakesItsNameAndItsFolderAfter) {
    const ContractKind& gs = SupplierContracts();
    const QString file = source("合同.pdf", "flushed");
    DurableSteps steps;
    QString first, second;
    ASSERT_EQ(AddContract(gs, seed::kSupplier, input("合同", file), &first), "");
    ASSERT_EQ(AddContract(gs, seed::kSupplier, input("合同", file), &second), "");
    EXPECT_TRUE(steps.flushedAroundRename(pathOf(gs, first)));
    EXPECT_TRUE(steps.flushedAroundRename(pathOf(gs, second)));
    // Only the two named copies are left in the partner's folder.
    EXPECT_EQ(QDir(folder("ghsht", seed::kSupplier)).entryList(QDir::Files | QDir::Hidden),
              QStringList({"合同 (2).pdf", "合同.pdf"}));
    EXPECT_BOOKS_BALANCED();
}

TEST_F(ContractTest, ListsCountsAndSearch) {
    const ContractKind& gs = SupplierContracts();
    const ContractKind& kh = CustomerContracts();
    ExecSql(
        "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_jm,ghs_forbid) values "
        "('100003','停用供货商','TYGHS',1)");
    ExecSql("insert into jxc_user (u_sn,u_name) values ('100009','离职')");
    const char* rows[][4] = {{"100001", "100002", "化肥50%合同", "100002"},
                             {"100002", "100002", "种子合同", "100002"},
                             {"100003", "100002", "农药合同", "100009"},
                             {"100004", "100003", "化肥_样品", "100002"}};
    for (const auto& r : rows)
        ExecSql(
            "insert into jxc_htgl (ht_sn,ht_rq,ht_name,ht_path,ht_jm,u_sn,ghs_sn) "
            "values (?,'2026-03-10',?,'',?,?,?)",
            {r[0], r[2], QString(r[2]) == "种子合同" ? "ZZHT" : "HF", r[3], r[1]});
    // The handler of contract 100003 leaves: the contract stays listed, with no handler, as
    // the counts include it.
    ExecSql("delete from jxc_user where u_sn='100009'");

    EXPECT_EQ(PartnerCount(gs), 3);  // built-in, seed, barred
    EXPECT_EQ(PartnerCount(kh), 2);
    EXPECT_EQ(
        rowsOf(PartnerContractCountsSql(gs) + " order by psn", {}, {"psn", "pname", "htsl"}).mid(1),
        QStringList({"100002|甲供货商|3", "100003|停用供货商|1"}));
    EXPECT_EQ(rowsOf(PartnerContractCountsSql(gs) + " order by psn", {}, {"psn", "htsl"}).value(0),
              "100001|0");
    EXPECT_EQ(rowsOf(PartnerContractsSql(gs), {seed::kSupplier}, {"ht_sn", "ht_name", "u_name"}),
              QStringList({"100001|化肥50%合同|张三", "100002|种子合同|张三", "100003|农药合同|"}));
    const auto search = [&](const ContractKind& k, const QString& text) {
        Params p;
        const QString sql = ContractSearchSql(k, text, &p);
        return rowsOf(sql, p, {"ht_sn"});
    };
    EXPECT_EQ(search(gs, ""), QStringList({"100001", "100002", "100003", "100004"}));
    EXPECT_EQ(search(gs, " zz "), QStringList({"100002"}));  // the short code
    EXPECT_EQ(search(gs, "%"), QStringList());               // stored as "％": no match
    EXPECT_EQ(search(gs, "_"), QStringList({"100004"}));     // a literal underscore
    EXPECT_EQ(search(kh, ""), QStringList());
    EXPECT_EQ(count("jxc_htgl"), 4);
}

TEST_F(ContractTest, PartnerDeletionRefusalsKeepTheirOrder) {
    const ContractKind& gs = SupplierContracts();
    const ContractKind& kh = CustomerContracts();
    for (const char* sn : {"100003", "100004", "100005", "100006"}) {
        ExecSql(
            "insert into jxc_ghsxx (ghs_sn,ghs_name,ghs_forbid) values (?,?,0)",
            {QString::fromLatin1(sn), QString(QStringLiteral("供货商") + QString::fromLatin1(sn))});
        ExecSql(
            "insert into jxc_khxx (kh_sn,kh_name,kh_forbid) values (?,?,0)",
            {QString::fromLatin1(sn), QString(QStringLiteral("客户") + QString::fromLatin1(sn))});
    }
    const auto contract = [](const ContractKind& k, const char* partner) {
        ExecSql(QStringLiteral("insert into ") + k.table + " (ht_sn,ht_name,ht_path,u_sn," +
                    k.partnerColumn + ") values ('100001','合同','',?,?)",
                {seed::kHandler, partner});
    };
    // 100003: a contract only; 100004: a contract and a payment or collection; 100005: only a
    // return (supplier) or only a quote (customer); 100006: nothing.
    contract(gs, "100003");
    contract(gs, "100004");
    contract(kh, "100003");
    contract(kh, "100004");
    ExecSql(
        "insert into jxc_ghsfk (gf_sn,ghs_sn,gf_fkrq,gf_fkje,gf_je,u_sn) "
        "values ('GF1','100004','2026-03-01',0,0,?)",
        {seed::kHandler});
    ExecSql(
        "insert into jxc_thd (gl_djh,ghs_sn,ck_sn,th_thrq,th_yfje,th_sfje,u_sn) "
        "values ('CT1','100005','100001','2026-03-01',0,0,?)",
        {seed::kHandler});
    ExecSql(
        "insert into jxc_khfk (kf_sn,kh_sn,kf_fkrq,kf_fkje,kf_je,u_sn) "
        "values ('KF1','100004','2026-03-01',0,0,?)",
        {seed::kHandler});
    ExecSql("insert into jxc_khbj (kh_sn,g_sn,kb_bj) values ('100005',?,5)", {seed::kGoodsA});
    const BooksBaseline baseline = BooksBaseline::Take();

    struct Case {
        const ContractKind* kind;
        const char* code;
        QString refusal;
    } cases[] = {
        {&gs, "100001", "该供货商为系统内置供货商，不能删除！"},
        {&gs, "100003", "该供货商已存在合同，不能删除！"},
        {&gs, "100004", "该供货商已存在合同，不能删除！"},    // contracts before business
        {&gs, "100005", "该供货商已发生过业务，不能删除！"},  // only a return
        {&gs, "100006", ""},
        {&kh, "100001", "该客户为系统内置客户，不能删除！"},
        {&kh, "100003", "该客户已存在合同，不能删除！"},
        {&kh, "100004", "该客户已发生过业务，不能删除！"},  // business before contracts
        {&kh, "100005", "该客户已发生过业务，不能删除！"},  // only a quote
        {&kh, "100006", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->prefix.toStdString() + c.code);
        EXPECT_EQ(ContractWindowDeleteRefusal(*c.kind, c.code), c.refusal);
    }
    DeletePartner(*gs.partner, "100006");
    DeletePartner(*kh.partner, "100006");
    EXPECT_EQ(count("jxc_ghsxx", "ghs_sn='100006'"), 0);
    EXPECT_EQ(count("jxc_khxx", "kh_sn='100006'"), 0);
    EXPECT_BOOKS_BALANCED(baseline);
}

}  // namespace
}  // namespace jxc::test
