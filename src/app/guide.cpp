/*
 * Builds a five-panel wizard in a single stacked layout and moves between the panels by index.
 * Each panel's last button either calls that step's method or goes straight to the next panel, and
 * a step advances only when its work succeeded, so errors and refusals leave the user where they
 * were. Steps 2 and 3 write to the database as they go, and nothing here undoes them on a later
 * cancel. Windows built elsewhere are reached through the static GuideHooks, which are looked up
 * at each activation and again at each click.
 */
#include "guide.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "dberror.h"
#include "ghsgl.h"
#include "globals.h"
#include "guide_logic.h"
#include "khgl.h"
#include "modal.h"
#include "prompt.h"
#include "skins.h"

using namespace jxc;

// Stays null until EnsureGuide is first called, so code that uses the pointer directly has to
// allow for that.
TF_Guide* F_Guide = nullptr;

// The window is created on the first call and reused afterwards, so its fields and choices outlive
// a closing; Activate resets only part of them. It gets no parent, so no parent widget deletes it.
TF_Guide* EnsureGuide() {
    return F_Guide ? F_Guide : (F_Guide = new TF_Guide);
}

namespace {

// Activate puts this text into the heading of all five panels, and the footnote below into their
// foot labels.
const QString kWelcome = QStringLiteral("欢迎使用Tarvex进销存管理系统");
const QString kFootnote = QStringLiteral(
    "注：本向导适用于刚接触Tarvex软件的用户。目的在于为用户展现软件的设置及使用顺序。");

// The object name is what findChild and style sheets match; the parent owns the button.
QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

QRadioButton* radio(const QString& text, const QString& name, QWidget* parent) {
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    return r;
}

}  // namespace

TF_Guide::TF_Guide(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Guide"));
    setWindowTitle(QStringLiteral("使用向导"));
    // This must stay the window's own layout, because showPanel casts layout() back to
    // QStackedLayout without a check.
    auto* stack = new QStackedLayout(this);
    // Panels are added in order, so panel n sits at index n - 1. All five are built here because
    // Activate uses controls and labels from them without null checks.
    for (int n = 1; n <= 5; ++n) stack->addWidget(makePanel(n));
    resize(680, 440);
}

// Builds the parts common to all panels (step list, heading, footnote, Cancel), lets the switch
// add the controls of step n, and assembles the rows last. n must be 1 to 5, since it also indexes
// panels_, tops_ and foots_.
QWidget* TF_Guide::makePanel(int n) {
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("RzPanel%1").arg(n));
    panels_[n - 1] = p;

    auto* steps = new QLabel(p);
    const QStringList names = {
        QStringLiteral("第一步：使用方式"), QStringLiteral("第二步：单位信息"),
        QStringLiteral("第三步：清理数据"), QStringLiteral("第四步：基本信息"),
        QStringLiteral("第五步：建立库存")};
    QString html;
    // The panel's own step is set in bold: for n = 3 that is names[2], the clearing step. The list
    // is fixed text, so moving between panels needs no update of it.
    for (int i = 0; i < names.size(); ++i)
        html += (i == n - 1 ? QStringLiteral("<p><b>") + names[i] + QStringLiteral("</b></p>")
                            : QStringLiteral("<p>") + names[i] + QStringLiteral("</p>"));
    steps->setText(html);
    steps->setMinimumWidth(150);

    auto* top = new QLabel(p);
    top->setObjectName(n == 1 ? QStringLiteral("LTop1") : QStringLiteral("LTop%1").arg(n));
    top->setStyleSheet(QStringLiteral("font-weight: bold"));
    tops_[n - 1] = top;
    auto* foot = new QLabel(p);
    // Panel 1's footnote is named with a small l, "lFoot1", the others "LFoot2" to "LFoot5"; name
    // lookups are case-sensitive, so keep the difference.
    foot->setObjectName(n == 1 ? QStringLiteral("lFoot1") : QStringLiteral("LFoot%1").arg(n));
    foot->setWordWrap(true);
    foots_[n - 1] = foot;

    auto* body = new QVBoxLayout;
    body->addWidget(top);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = button(QStringLiteral("取消(Esc)"), QStringLiteral("btnCancel%1").arg(n), p);
    // Created here for every panel but put into the button row only after the switch, so that it
    // stands at the right end.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Captures by reference, which holds because it is called only while makePanel runs. The inner
    // slot outlives that call and therefore copies n. Each case calls it before adding its own
    // forward button, which gives the order back, forward, cancel.
    auto prevButton = [&] {
        auto* prev = button(QStringLiteral("上一步"), QStringLiteral("btnPrev%1").arg(n), p);
        connect(prev, &QPushButton::clicked, this, [this, n] { showPanel(n - 1); });
        buttons->addWidget(prev);
    };

    switch (n) {
        case 1: {
            rData_ = radio(QStringLiteral("我要使用软件自带的数据来熟悉它的功能"),
                           QStringLiteral("rData"), p);
            rUse_ = radio(QStringLiteral("我要正式使用本系统，并进行系统初始化"),
                          QStringLiteral("rUse"), p);
            body->addWidget(rData_);
            body->addWidget(rUse_);
            btnOK1_ = button(QStringLiteral("确定"), QStringLiteral("btnOK1"), p);
            // toggled fires for the button going off as well as for the one going on; only the one
            // going on sets the caption. Both radios share the parent p, which makes them
            // exclusive.
            connect(rData_, &QRadioButton::toggled, this, [this](bool on) {
                if (on) btnOK1_->setText(QStringLiteral("确定"));
            });
            connect(rUse_, &QRadioButton::toggled, this, [this](bool on) {
                if (on) btnOK1_->setText(QStringLiteral("下一步"));
            });
            connect(btnOK1_, &QPushButton::clicked, this, [this] { step1(); });
            buttons->addWidget(btnOK1_);
            break;
        }
        case 2: {
            auto* form = new QFormLayout;
            tname_ = new QLineEdit(p);
            tname_->setObjectName(QStringLiteral("tname"));
            tjc_ = new QLineEdit(p);
            tjc_->setObjectName(QStringLiteral("tjc"));
            ttele_ = new QLineEdit(p);
            ttele_->setObjectName(QStringLiteral("ttele"));
            taddress_ = new QLineEdit(p);
            taddress_->setObjectName(QStringLiteral("taddress"));
            form->addRow(QStringLiteral("公司全名："), tname_);
            form->addRow(QStringLiteral("公司简称："), tjc_);
            form->addRow(QStringLiteral("联系电话："), ttele_);
            form->addRow(QStringLiteral("联系地址："), taddress_);
            body->addLayout(form);
            prevButton();
            auto* next = button(QStringLiteral("下一步"), QStringLiteral("btnNext2"), p);
            connect(next, &QPushButton::clicked, this, [this] { step2(); });
            buttons->addWidget(next);
            break;
        }
        case 3: {
            // The order matters: positions 0 to 2 are passed by step3 to clearData as the clearing
            // choice, and position 3 is the way past this step without clearing.
            const QStringList texts = {
                QStringLiteral("我要清除所有数据，然后重新录入。仅保留admin用户，且密码设置为空。"),
                QStringLiteral(
                    "我准备保留商品基本信息(不包括库存信息)和操作员信息，其它的都清除。"),
                QStringLiteral(
                    "我需要保留供货商、客户、操作员、员工、仓库信息和会员信息，其它的都清除。"),
                QStringLiteral("跳出该步骤，不清除任何数据。")};
            auto* group = new QButtonGroup(p);
            for (int i = 0; i < 4; ++i) {
                rClear_[i] = radio(texts[i], QStringLiteral("rClear%1").arg(i + 1), p);
                group->addButton(rClear_[i]);
                body->addWidget(rClear_[i]);
            }
            // Set once, at construction. Activate does not touch this group, so a reopened guide
            // still shows the last choice.
            rClear_[0]->setChecked(true);
            auto* warn =
                new QLabel(QStringLiteral("注意：本步骤将删除数据库中的数据，且不可恢复，请先"), p);
            Skins::setTone(warn, TextTone::Alert);
            backupLink_ = button(QStringLiteral("对数据库进行备份"), QStringLiteral("lBackup"), p);
            backupLink_->setFlat(true);
            backupLink_->setStyleSheet(QStringLiteral("text-decoration: underline"));
            Skins::setTone(backupLink_, TextTone::Accent);
            // Keeps the address of the hook, not a copy, so a hook set after this window was built
            // still counts at the next activation.
            hookButtons_.append({backupLink_, &GuideHooks::backup});
            // The hook is tested again at the click, because calling an empty std::function
            // throws.
            connect(backupLink_, &QPushButton::clicked, this, [] {
                if (GuideHooks::backup) GuideHooks::backup();
            });
            auto* warnRow = new QHBoxLayout;
            warnRow->addWidget(warn);
            warnRow->addWidget(backupLink_);
            warnRow->addStretch();
            body->addLayout(warnRow);
            // Clearing everything recreates every table, the company's among them.
            auto* companyNote = new QLabel(
                QStringLiteral("选择第一项时，第二步填写的单位信息（公司全名、简称、电话、地址）"
                               "也将一并清除，需要重新填写。"),
                p);
            companyNote->setObjectName(QStringLiteral("lCompanyCleared"));
            companyNote->setWordWrap(true);
            Skins::setTone(companyNote, TextTone::Alert);
            body->addWidget(companyNote);
            prevButton();
            auto* next = button(QStringLiteral("下一步"), QStringLiteral("btnNext3"), p);
            connect(next, &QPushButton::clicked, this, [this] { step3(); });
            buttons->addWidget(next);
            break;
        }
        case 4: {
            // One button of step 4. With a hook the target is looked up at the click; without one,
            // own is run.
            struct Item {
                QString text;
                std::function<void()>* hook;  // null: a window of this program part
                std::function<void()> own;
            };
            const QList<Item> items = {
                {QStringLiteral("（1）设置操作员"), &GuideHooks::admin, {}},
                {QStringLiteral("（2）设置供货商信息"), nullptr, [] { ShowModal(EnsureGhsgl()); }},
                {QStringLiteral("（3）设置客户信息"), nullptr, [] { ShowModal(EnsureKhgl()); }},
                {QStringLiteral("（4）设置仓库信息"), &GuideHooks::warehouses, {}},
                {QStringLiteral("（5）设置员工信息"), &GuideHooks::employees, {}},
                {QStringLiteral("（6）设置商品信息"), &GuideHooks::goods, {}},
                {QStringLiteral("（7）系统参数设置"), &GuideHooks::settings, {}},
            };
            // The buttons are named "btn41" to "btn47", the last digit being the position in the
            // list plus one.
            for (int i = 0; i < items.size(); ++i) {
                auto* b = button(items[i].text, QStringLiteral("btn4%1").arg(i + 1), p);
                b->setStyleSheet(QStringLiteral("text-align: left"));
                body->addWidget(b);
                if (items[i].hook) {
                    // The pointer is copied out because items is gone when the click comes, while
                    // the static hook it points to remains.
                    std::function<void()>* hook = items[i].hook;
                    hookButtons_.append({b, hook});
                    connect(b, &QPushButton::clicked, this, [hook] {
                        if (*hook) (*hook)();
                    });
                } else {
                    // The connection keeps its own copy of the function. These buttons are not in
                    // hookButtons_, so Activate never disables them.
                    connect(b, &QPushButton::clicked, this, items[i].own);
                }
            }
            prevButton();
            auto* next = button(QStringLiteral("下一步"), QStringLiteral("btnNext4"), p);
            // This step has nothing of its own to save, so it moves on without a check.
            connect(next, &QPushButton::clicked, this, [this] { showPanel(5); });
            buttons->addWidget(next);
            break;
        }
        case 5: {
            rSele51_ = radio(QStringLiteral("我已经有商品存货，对这些商品建立期初库存。"),
                             QStringLiteral("rSele51"), p);
            rSele52_ = radio(QStringLiteral("我有新的采购业务，进行商品采购开单操作。"),
                             QStringLiteral("rSele52"), p);
            // A purchase is preselected; like the choice in step 3, it is not reset when the guide
            // is opened again.
            rSele52_->setChecked(true);
            body->addWidget(rSele51_);
            body->addWidget(rSele52_);
            prevButton();
            auto* done = button(QStringLiteral("完成"), QStringLiteral("btnFinish"), p);
            connect(done, &QPushButton::clicked, this, [this] { finish(); });
            buttons->addWidget(done);
            break;
        }
    }
    buttons->addWidget(cancel);
    // The stretch pushes the footnote and the buttons to the bottom, whatever the height of the
    // step's own controls.
    body->addStretch();
    body->addWidget(foot);
    body->addLayout(buttons);

    auto* h = new QHBoxLayout(p);
    h->addWidget(steps);
    h->addLayout(body, 1);
    return p;
}

// Numbers outside 1 to 5 are ignored and the current panel stays. panel_ and the layout index
// change together here, and currentPanel relies on that.
void TF_Guide::showPanel(int n) {
    if (n < 1 || n > 5) return;
    panel_ = n;
    static_cast<QStackedLayout*>(layout())->setCurrentIndex(n - 1);
}

// Puts the guide back to step 1 with the sample-data choice, so a reopened guide never resumes in
// the middle.
void TF_Guide::Activate() {
    rData_->setChecked(true);
    // Set explicitly because setChecked on a button that is already checked emits no toggled
    // signal, so the caption would not follow.
    btnOK1_->setText(QStringLiteral("确定"));
    for (int i = 0; i < 5; ++i) {
        tops_[i]->setText(kWelcome);
        foots_[i]->setText(kFootnote);
    }
    // A button is enabled only if its hook holds a function at this moment; hooks set later show
    // at the next activation.
    for (auto& [b, hook] : hookButtons_) b->setEnabled(static_cast<bool>(*hook));
    showPanel(1);
}

// With sample data chosen the guide ends here. Otherwise the stored company data is read each
// time, so going back to step 1 and forward again replaces unsaved edits in step 2.
void TF_Guide::step1() {
    if (rData_->isChecked()) {
        accept();
        return;
    }
    const CompanyInfo c = LoadCompanyInfo();
    tname_->setText(c.name);
    tjc_->setText(c.shortName);
    ttele_->setText(c.tele);
    taddress_->setText(c.address);
    showPanel(2);
}

// Moves on only after a successful save: a false result or a database error keeps panel 2 with the
// typed text. The braces fill the values by position: name, short name, telephone, address.
void TF_Guide::step2() {
    try {
        if (!SaveCompanyInfo({tname_->text(), tjc_->text(), ttele_->text(), taddress_->text()}))
            return;
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    showPanel(3);
}

// Returns true only after the clearing has run through; a refusal, a cancelled question or a
// database error gives false, and step3 then stays on its panel. choice must be 0 to 2.
bool TF_Guide::clearData(int choice) {
    // Clearing deletes data past recovery: only the system administrator may, and a
    // backup into the program folder is offered first.
    if (!MayClearData(curRoleSn)) {
        Prompt::Info(QStringLiteral("只有系统管理员才能进行数据清理操作！"), this);
        return false;
    }
    if (!Prompt::AskDestructive(QStringLiteral("您确定要进行数据清理操做吗？"), this)) return false;
    const PromptAnswer backup =
        Prompt::AskYesNoCancel(QStringLiteral("清理数据前是否先备份当前数据库？"), this);
    // Only Cancel stops here. No goes on to clear without a backup, Yes makes one first.
    if (backup == PromptAnswer::Cancel) return false;
    try {
        if (backup == PromptAnswer::Yes) {
            // Stands in the same try block ahead of the clearing, so a DbError from the backup
            // skips the clearing.
            const QString path = BackupBeforeClearing();
            Prompt::Info(QStringLiteral("数据库已备份到：") + path, this);
        }
        // Parallel to the first three radio buttons of step 3: choice 1, the second button, gives
        // KeepGoodsAndOperators. Reorder both together.
        static const ClearChoice choices[] = {ClearChoice::All, ClearChoice::KeepGoodsAndOperators,
                                              ClearChoice::KeepMasterData};
        RunClearChoice(choices[choice]);
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return false;
    }
    return true;
}

void TF_Guide::step3() {
    // Looks only at the three clearing choices and returns at the checked one, cleared or not, so
    // the question after the loop is asked only when none of them is checked.
    for (int i = 0; i < 3; ++i) {
        if (rClear_[i]->isChecked()) {
            if (clearData(i)) showPanel(4);
            return;
        }
    }
    if (Prompt::Ask(QStringLiteral("您确定不清除任何数据，准备进行下一步吗？"), this)) showPanel(4);
}

void TF_Guide::finish() {
    if (rSele51_->isChecked()) {
        if (GuideHooks::openingStock) GuideHooks::openingStock();
    } else {
        // Set before the hook runs, since the purchase window is opened with this mode.
        billMode = QStringLiteral("0");
        if (GuideHooks::purchase) GuideHooks::purchase();
    }
    // Reached in both cases and with empty hooks too; the guide closes only after the hook has
    // returned.
    accept();
}
