/*
 * Builds the settings window and carries the values between its controls and a SystemSettingsForm.
 * Activate fills the controls from ReadSystemSettingsForm, form() collects them again, and
 * confirming hands the result to SaveSystemSettings; the window closes only if that neither
 * returns a message nor throws a DbError. The positions in the lists are the stored numbers, so
 * the order of their entries is part of the data. Activate and form() have to cover the same
 * fields, because saving writes all of them and one left out would be stored with a value the
 * operator did not choose.
 */
#include "xtcs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "dberror.h"
#include "prompt.h"

namespace jxc {

TF_Xtcs* F_Xtcs = nullptr;

namespace {

QCheckBox* check(const char* name, const QString& text) {
    auto* c = new QCheckBox(text);
    c->setObjectName(QLatin1String(name));
    return c;
}

// The order of the items matters: form() returns the position of the chosen one and that number is
// stored. Reordering the items would change the meaning of settings already saved.
QComboBox* list(const char* name, const QStringList& items) {
    auto* c = new QComboBox;
    c->setObjectName(QLatin1String(name));
    c->addItems(items);
    return c;
}

// The limit applies to text set by the program as well as to typing, so Activate shows at most
// maxLength characters of a stored value.
QLineEdit* edit(const char* name, int maxLength) {
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    return e;
}

}  // namespace

TF_Xtcs::TF_Xtcs(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Xtcs"));
    setWindowTitle(QStringLiteral("系统设置"));
    pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("pcXtcs"));

    auto* company = new QWidget;
    auto* cform = new QFormLayout(company);
    // Each member is assigned inside the call that places its control, and the form layout gives
    // the control its parent.
    cform->addRow(QStringLiteral("公司全名："), tname = edit("tname", 32));
    cform->addRow(QStringLiteral("公司简名："), tjc = edit("tjc", 32));
    cform->addRow(QStringLiteral("联系电话："), ttele = edit("ttele", 32));
    cform->addRow(QStringLiteral("联系地址："), taddress = edit("taddress", 128));
    pages->addTab(company, QStringLiteral("公司信息"));

    auto* one = new QWidget;
    auto* oneLay = new QVBoxLayout(one);
    auto* oneForm = new QFormLayout;
    // Stored as cs_cgdj: 0 for 平均进价, 1 for 最近进价, 2 for 预设进价. A further entry also needs a wider
    // clamp in Activate and a wider range check in SaveSystemSettings.
    oneForm->addRow(
        QStringLiteral("采购进货、采购退货的单价显示为："),
        comCgdj = list("comCgdj", {QStringLiteral("平均进价"), QStringLiteral("最近进价"),
                                   QStringLiteral("预设进价")}));
    // Stored as cs_xsdj: 0 for 预设售价, 1 for 该客户上次售价.
    oneForm->addRow(
        QStringLiteral("销售时默认销售价格，显示为："),
        comXsdj = list("comXsdj", {QStringLiteral("预设售价"), QStringLiteral("该客户上次售价")}));
    oneLay->addLayout(oneForm);
    auto* trade = new QGroupBox(QStringLiteral("采购、销售设置"));
    auto* tradeLay = new QVBoxLayout(trade);
    tradeLay->addWidget(cbXgdj = check("cbXgdj", QStringLiteral("销售时允许修改销售单价")));
    tradeLay->addWidget(
        cbKc = check("cbKc", QStringLiteral("库存为零时允许采购退货、销售(利润结算采用‘先进先出’"
                                            "算法时该项无效)")));
    tradeLay->addWidget(cbYsdh = check("cbYsdh", QStringLiteral("采购进货或销售时有原始单号")));
    tradeLay->addWidget(cbCt = check("cbCt", QStringLiteral("采购退货时只能退该供货商供应的商品")));
    tradeLay->addWidget(cbXt =
                            check("cbXt", QStringLiteral("销售退货时只能退向该客户销售过的商品")));
    tradeLay->addWidget(cbPosdj = check("cbPosdj", QStringLiteral("POS销售时允许更改单价")));
    oneLay->addWidget(trade);
    oneLay->addStretch();
    pages->addTab(one, QStringLiteral("系统参数(一)"));

    auto* two = new QWidget;
    auto* twoLay = new QVBoxLayout(two);
    auto* other = new QGroupBox(QStringLiteral("其他设置"));
    auto* otherLay = new QVBoxLayout(other);
    otherLay->addWidget(cbSpbh = check("cbSpbh", QStringLiteral("增加商品基本信息时商品自动编号")));
    otherLay->addWidget(
        cbShdj = check("cbShdj", QStringLiteral("启用单据审核功能(对采购单、销售单有效)")));
    otherLay->addWidget(cbXjyh = check("cbXjyh", QStringLiteral("启用现金银行功能")));
    auto* printRow = new QHBoxLayout;
    printRow->addWidget(cbDjzddy =
                            check("cbDjzddy", QStringLiteral("采购、销售单据保存时自动打印")));
    seDjzddysl = new QSpinBox;
    seDjzddysl->setObjectName(QStringLiteral("seDjzddysl"));
    // The same 0 to 99 is used by the clamp in Activate and the check in SaveSystemSettings;
    // change all three together.
    seDjzddysl->setRange(0, 99);
    printRow->addWidget(seDjzddysl);
    printRow->addWidget(new QLabel(QStringLiteral("份报表")));
    printRow->addStretch();
    otherLay->addLayout(printRow);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(cbTmzdsc =
                           check("cbTmzdsc", QStringLiteral("自动生成商品条形码，生成方法")));
    // Stored as cs_tmscff: 0 for 商品编号, 1 for 自动生成.
    codeRow->addWidget(
        comTmscff = list("comTmscff", {QStringLiteral("商品编号"), QStringLiteral("自动生成")}));
    codeRow->addStretch();
    otherLay->addLayout(codeRow);
    twoLay->addWidget(other);
    auto* profit = new QGroupBox(QStringLiteral("利润结算设置"));
    auto* profitLay = new QVBoxLayout(profit);
    auto* methodRow = new QHBoxLayout;
    methodRow->addWidget(new QLabel(QStringLiteral("利润结算采用：")));
    // Stored as cs_cbjs: 0 for 加权平均法, 1 for 先进先出法.
    methodRow->addWidget(
        comCbjs = list("comCbjs", {QStringLiteral("加权平均法"), QStringLiteral("先进先出法")}));
    methodRow->addWidget(
        new QLabel(QStringLiteral("（若采用‘先进先出’法,则库存为零时不允许销售）")));
    methodRow->addStretch();
    profitLay->addLayout(methodRow);
    auto* note = new QLabel(QStringLiteral(
        "说明：加权平均法可以修改成先进先出法！单先进先出法不能修改成加权平均法。最精确"
        "的方法是在清空数据库或做过年终结算后重新录入，如果强制转换，会出现少量的误差。"));
    note->setWordWrap(true);
    profitLay->addWidget(note);
    twoLay->addWidget(profit);
    twoLay->addStretch();
    pages->addTab(two, QStringLiteral("系统参数(二)"));

    // The number of copies and the barcode method can be changed only while their box is ticked.
    // toggled fires only when the state changes, so Activate must set the first enabled state
    // itself. A disabled control keeps its value, and form() still returns it.
    connect(cbDjzddy, &QCheckBox::toggled, seDjzddysl, &QWidget::setEnabled);
    connect(cbTmzdsc, &QCheckBox::toggled, comTmscff, &QWidget::setEnabled);
    auto* content = new QVBoxLayout;
    content->addWidget(pages);
    QPushButton* ok = layOutDialog(content, "btnOK", QStringLiteral("确定(F5)"), "btnCancel",
                                   QStringLiteral("取消(Esc)"));
    // The button and F5 alike: save in one transaction, reload the settings, close.
    connect(ok, &QPushButton::clicked, this, [this] {
        try {
            // A refusal or a database error leaves the window open with the input intact, so the
            // operator can correct it and try again.
            if (const QString r = SaveSystemSettings(form()); !r.isEmpty()) {
                Prompt::Info(r, this);
                return;
            }
        } catch (const DbError& e) {
            Prompt::Error(e.message(), this);
            return;
        }
        accept();
    });
    resize(560, 420);
}

// Reads the stored settings anew at each activation, so edits cancelled earlier do not reappear.
void TF_Xtcs::Activate() {
    pages->setCurrentIndex(0);
    const SystemSettingsForm f = ReadSystemSettingsForm();
    tname->setText(f.companyName);
    tjc->setText(f.companyShortName);
    ttele->setText(f.companyTele);
    taddress->setText(f.companyAddress);
    // A stored number outside the list is moved to the nearest entry: 7 in cgdj selects position
    // 2. Unclamped it would select nothing, form() would return -1, and SaveSystemSettings would
    // refuse the whole form.
    comCgdj->setCurrentIndex(std::clamp(f.cgdj, 0, 2));
    comXsdj->setCurrentIndex(std::clamp(f.xsdj, 0, 1));
    comCbjs->setCurrentIndex(std::clamp(f.cbjs, 0, 1));
    comTmscff->setCurrentIndex(std::clamp(f.tmscff, 0, 1));
    cbXgdj->setChecked(f.xgdj);
    cbKc->setChecked(f.kc);
    cbYsdh->setChecked(f.ysdh);
    cbSpbh->setChecked(f.spbh);
    cbCt->setChecked(f.ct);
    cbXt->setChecked(f.xt);
    cbShdj->setChecked(f.shdj);
    cbXjyh->setChecked(f.xjyh);
    cbPosdj->setChecked(f.posdj);
    cbDjzddy->setChecked(f.djzddy);
    cbTmzdsc->setChecked(f.tmzdsc);
    seDjzddysl->setValue(std::clamp(f.djzddysl, 0, 99));
    // Needed besides the toggled connections: if the box was already unticked and the stored value
    // is false, setChecked sends no signal and the field would stay enabled.
    seDjzddysl->setEnabled(f.djzddy);
    comTmscff->setEnabled(f.tmzdsc);
}

// Takes the controls as they stand, without checks. Trimming, cleaning and range tests are left to
// SaveSystemSettings.
SystemSettingsForm TF_Xtcs::form() const {
    SystemSettingsForm f;
    f.companyName = tname->text();
    f.companyShortName = tjc->text();
    f.companyTele = ttele->text();
    f.companyAddress = taddress->text();
    f.cgdj = comCgdj->currentIndex();
    f.xsdj = comXsdj->currentIndex();
    f.cbjs = comCbjs->currentIndex();
    f.tmscff = comTmscff->currentIndex();
    f.xgdj = cbXgdj->isChecked();
    f.kc = cbKc->isChecked();
    f.ysdh = cbYsdh->isChecked();
    f.spbh = cbSpbh->isChecked();
    f.ct = cbCt->isChecked();
    f.xt = cbXt->isChecked();
    f.shdj = cbShdj->isChecked();
    f.xjyh = cbXjyh->isChecked();
    f.posdj = cbPosdj->isChecked();
    f.djzddy = cbDjzddy->isChecked();
    f.tmzdsc = cbTmzdsc->isChecked();
    f.djzddysl = seDjzddysl->value();
    return f;
}

}  // namespace jxc
