#include "settings.h"

#include <QSqlRecord>

#include "datamodule.h"
#include "globals.h"
#include "schema.h"

namespace jxc {

namespace {

bool isFlagType(const char* declared) {
    return QString::fromLatin1(declared).simplified().toLower().startsWith(QLatin1String("bit"));
}

// The values of a one-row table by column, each falling back to the schema's
// default row (or, for a flag without one, to the column default 0).
class SettingsRow {
public:
    explicit SettingsRow(const QString& table) : def_(TableDefinition(table)) {
        QSqlQuery& q = OpenSelect(QStringLiteral("select * from ") + table);
        if (q.next()) {
            const QSqlRecord rec = q.record();
            for (int i = 0; i < rec.count(); ++i)
                values_.insert(rec.fieldName(i), ValueText(q.value(i)));
        }
        q.finish();
    }

    // The value as stored: nothing when the row is missing or the value empty.
    QString stored(const char* column) const { return values_.value(QString::fromLatin1(column)); }

    QString text(const char* column) const {
        const QString name = QString::fromLatin1(column);
        QString value = values_.value(name).trimmed();
        if (value.isEmpty()) value = schemaDefault(column);
        if (isFlag(column)) {
            if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("1");
            if (value.isEmpty() || value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("0");
        }
        return value;
    }

private:
    bool isFlag(const char* column) const {
        for (const schema::Column& c : def_.columns)
            if (qstrcmp(c.name, column) == 0) return isFlagType(c.type);
        return false;
    }

    QString schemaDefault(const char* column) const {
        if (!def_.rows.empty()) {
            for (const auto& [name, value] : def_.rows.front())
                if (qstrcmp(name, column) == 0) return ValueText(value);
        }
        return QString(QLatin1String(""));
    }

    const schema::TableDef& def_;
    QHash<QString, QString> values_;
};

}  // namespace

bool FlagOn(const QString& flag) {
    const QString f = flag.trimmed();
    return !f.isEmpty() && f != QLatin1String("0") &&
           f.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
}

void LoadSystemSettings() {
    {
        // The company's texts print as the shop keeps them: a cleared phone or short name
        // prints nothing, not the placeholder of a new account set.
        const SettingsRow c(QStringLiteral("jxc_company"));
        companyName = c.stored("c_name");
        companyTele = c.stored("c_tele");
        companyAddress = c.stored("c_address");
        companyShortName = c.stored("c_jc");
    }
    {
        const SettingsRow cs(QStringLiteral("jxc_xtcs"));
        purchasePriceMode = cs.text("cs_cgdj");
        salePriceMode = cs.text("cs_xsdj");
        salePriceEditable = cs.text("cs_xgdj");
        allowZeroStock = cs.text("cs_kc");
        originalBillNoOn = cs.text("cs_ysdh");
        autoGoodsCode = cs.text("cs_spbh");
        returnSuppliedOnly = cs.text("cs_ct");
        returnSoldOnly = cs.text("cs_xt");
        billApprovalOn = cs.text("cs_shdj");
        cashBankOn = cs.text("cs_xjyh");
        costMethod = cs.text("cs_cbjs");
        posPriceEditable = cs.text("cs_posdj");
        autoPrintOn = cs.text("cs_djzddy");
        autoPrintCopies = cs.text("cs_djzddysl");
        autoBarcodeOn = cs.text("cs_tmzdsc");
        barcodeMethod = cs.text("cs_tmscff");
    }
    {
        const SettingsRow b(QStringLiteral("jxc_backup"));
        backHours = b.text("back_sj").toInt();
        backAuto = b.text("back_auto");
        backExit = b.text("back_exit");
    }
}

}  // namespace jxc
