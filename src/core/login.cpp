/*
 * Runs the operator login as a modal window with two alternative panels: user and password, or
 * account set, user and password. Activate counts the account sets, shows the fitting panel and
 * fills its lists; picking another set reconnects the database through setAdminValue and lists the
 * operators of that set. confirmLogin checks the password against the connected database, records
 * the login and emits loggedIn before closing. cancelLogin goes back to the earlier set when
 * openMode is "hb". The outcome is kept in accepted_, which Activate resets.
 */
#include "login.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "datamodule.h"
#include "globals.h"
#include "keyedcombo.h"
#include "login_logic.h"
#include "operator_follower.h"
#include "prompt.h"

TF_Login* F_Login = nullptr;

using namespace jxc;

namespace {

// Closes the account-set list however the filling ends.
struct ZtListGuard {
    ZtListGuard() { ConnectZtDatabase(); }
    ~ZtListGuard() { CloseZtDatabase(); }
    ZtListGuard(const ZtListGuard&) = delete;
    ZtListGuard& operator=(const ZtListGuard&) = delete;
};

QComboBox* makeCombo(const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(false);  // a fixed list
    box->setMinimumWidth(180);
    return box;
}

QLineEdit* makePassword(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

}  // namespace

TF_Login::TF_Login(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_Login"));
    setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" ---- 操作员登录"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(true);

    RzPanel_Zt1 = new QWidget(this);
    RzPanel_Zt1->setObjectName(QStringLiteral("RzPanel_Zt1"));
    auto* form1 = new QFormLayout(RzPanel_Zt1);
    comAdmin = makeCombo("comAdmin", RzPanel_Zt1);
    tpwd = makePassword("tpwd", RzPanel_Zt1);
    form1->addRow(QStringLiteral("用户名称："), comAdmin);
    form1->addRow(QStringLiteral("用户密码："), tpwd);

    RzPanel_Zt2 = new QWidget(this);
    RzPanel_Zt2->setObjectName(QStringLiteral("RzPanel_Zt2"));
    auto* form2 = new QFormLayout(RzPanel_Zt2);
    comZt = makeCombo("comZt", RzPanel_Zt2);
    comAdmin2 = makeCombo("comAdmin2", RzPanel_Zt2);
    tpwd2 = makePassword("tpwd2", RzPanel_Zt2);
    form2->addRow(QStringLiteral("帐套名称："), comZt);
    form2->addRow(QStringLiteral("用户名称："), comAdmin2);
    form2->addRow(QStringLiteral("用户密码："), tpwd2);
    RzPanel_Zt2->hide();

    btnOk = new QPushButton(QStringLiteral("确定(F5)"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("取消(Esc)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    setMainButton(btnOk);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RzPanel_Zt1);
    layout->addWidget(RzPanel_Zt2);
    layout->addLayout(buttons);
    // Wide enough for the whole caption beside the title bar's icon and buttons.
    layout->addSpacerItem(new QSpacerItem(fontMetrics().horizontalAdvance(windowTitle()) + 120, 0,
                                          QSizePolicy::Fixed, QSizePolicy::Minimum));
    // The window follows its size hint, so it shrinks or grows when Activate swaps the panels.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The window sees the keys before its controls.
    for (QWidget* w : {static_cast<QWidget*>(comAdmin), static_cast<QWidget*>(tpwd),
                       static_cast<QWidget*>(comZt), static_cast<QWidget*>(comAdmin2),
                       static_cast<QWidget*>(tpwd2), static_cast<QWidget*>(btnOk),
                       static_cast<QWidget*>(btnCancel)})
        w->installEventFilter(this);

    connect(btnOk, &QPushButton::clicked, this, &TF_Login::confirmLogin);
    connect(btnCancel, &QPushButton::clicked, this, &TF_Login::cancelLogin);
    // The fallback item and the preselection in Activate move the index as well; activating_ keeps
    // them from connecting a database before Activate does so itself.
    connect(comZt, &QComboBox::currentIndexChanged, this, [this] {
        if (!activating_) setAdminValue();
    });
}

bool TF_Login::severalSets() const {
    // isHidden tells whether the panel itself was hidden, whether or not the window is on screen;
    // isVisible would be false for both panels until the window is shown.
    return !RzPanel_Zt2->isHidden();
}
QComboBox* TF_Login::adminBox() const {
    return severalSets() ? comAdmin2 : comAdmin;
}
QLineEdit* TF_Login::passwordEdit() const {
    return severalSets() ? tpwd2 : tpwd;
}

void TF_Login::Activate() {
    activating_ = true;
    defaultFallback_ = false;
    try {
        bool several = false;
        {
            const ZtListGuard list;
            // A count of 0 is treated like several and goes on to the fallback below; 1 takes the
            // single panel, 2 shows the list.
            several = CountAccountSets() != 1;
            if (several) {
                FillZtKeyedCombo(comZt, QStringLiteral("jxc_xtzt"), QStringLiteral("zt_name"),
                                 QStringLiteral("zt_dbname"), QStringLiteral("zt_sn"));
                if (comZt->count() == 0) {
                    // An empty list would offer nothing to log into: offer the built-in set.
                    comZt->addItem(kDefaultZtName, kDefaultDbName);
                    defaultFallback_ = true;
                }
            }
        }
        RzPanel_Zt1->setVisible(!several);
        RzPanel_Zt2->setVisible(several);
        if (several) {
            comZt->setCurrentIndex(0);
            // Called directly, because the index change above is ignored while activating_ is set,
            // and is not signalled at all if 0 was already current.
            setAdminValue();
        } else {
            // The single set is the built-in one; after a switch from a set that has since
            // left the list, bring the connection back to it so operators and values agree.
            if (OpenDbFileName() != kDefaultDbName) ConnectDatabase(kDefaultDbName);
            FillCxComboItems(comAdmin, QStringLiteral("jxc_admin"), QStringLiteral("a_name"),
                             QStringLiteral("id"), QStringLiteral("0"), QString());
            comAdmin->setCurrentIndex(comAdmin->count() > 0 ? 0 : -1);
            tpwd->clear();
            tpwd->setFocus();
        }
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
    }
    // Reached after a caught DbError as well, so later choices in comZt take effect again.
    activating_ = false;
    // A window shown again must not carry over the acceptance of the previous login.
    accepted_ = false;
}

void TF_Login::setAdminValue() {
    // Emptied before connecting, so that a set that cannot be opened does not leave the operators
    // of the previous one on offer.
    comAdmin2->clear();
    tpwd2->clear();
    if (comZt->currentIndex() < 0) return;
    try {
        // The key of an item in comZt is its database file name. The connection has to change
        // first, since both the operator list and the later password check read the connected
        // database.
        ConnectDatabase(GetCxComboKey(comZt, comZt->currentIndex()));
        FillCxComboItems(comAdmin2, QStringLiteral("jxc_admin"), QStringLiteral("a_name"),
                         QStringLiteral("id"), QStringLiteral("0"), QString());
        comAdmin2->setCurrentIndex(comAdmin2->count() > 0 ? 0 : -1);
    } catch (const DbError& e) {
        // A set whose file is missing: say so; the set list stays usable.
        Prompt::Error(e.message(), this);
    }
    tpwd2->setFocus();
}

void TF_Login::confirmLogin() {
    QLineEdit* pwd = passwordEdit();
    try {
        const std::optional<LoginOperator> op = CheckLogin(adminBox()->currentText(), pwd->text());
        if (!op) {
            Prompt::Info(QStringLiteral("用户密码不正确，请重新输入！"), this);
            pwd->clear();
            pwd->setFocus();
            return;
        }
        AccountSet set{kDefaultZtName, kDefaultDbName};
        // The built-in set offered for an empty list is no choice from it. In that case, as with
        // the single panel, set keeps the defaults and ApplyLogin stores ztChosen as "0".
        const bool chosen = severalSets() && !defaultFallback_;
        if (chosen)
            set = AccountSet{comZt->currentText(), GetCxComboKey(comZt, comZt->currentIndex())};
        accepted_ = true;
        ApplyLogin(*op, set, chosen);
        InstallOperatorFollower();
    } catch (const DbError& e) {
        Prompt::Error(e.message(), this);
        return;
    }
    // Emitted while the window is still open, so directly connected slots have run by the time
    // accept ends it.
    emit loggedIn();
    accept();
}

void TF_Login::cancelLogin() {
    if (openMode == QLatin1String("hb")) {
        // The list may have connected another set: go back to the one still logged into.
        try {
            RestoreLoggedInAccountSet();
        } catch (const DbError& e) {
            Prompt::Error(e.message(), this);
        }
        // The earlier login stays in force, so a cancelled switch counts as accepted.
        accepted_ = true;
    }
    reject();
}

bool TF_Login::handleKey(QKeyEvent* event) {
    // Enter on the number pad carries KeypadModifier, so that bit is ignored; with Ctrl, Alt or
    // Shift held the key goes on to the control.
    if (event->modifiers() & ~Qt::KeypadModifier) return false;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F5:
            confirmLogin();
            return true;
        case Qt::Key_Escape:
            cancelLogin();
            return true;
        default:
            return false;
    }
}

void TF_Login::keyPressEvent(QKeyEvent* event) {
    // Takes keys that no filtered control received. Esc has to be used before the base class sees
    // it, so that it goes through cancelLogin and its reconnect.
    if (handleKey(event)) {
        event->accept();
        return;
    }
    BaseWindow::keyPressEvent(event);
}

bool TF_Login::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // An open drop-down keeps Enter and Esc for itself.
        auto* box = qobject_cast<QComboBox*>(watched);
        const bool popupOpen = box && box->view() && box->view()->isVisible();
        // A used key ends here: Enter on btnCancel confirms the login and does not also press the
        // button.
        if (!popupOpen && handleKey(key)) return true;
    }
    return BaseWindow::eventFilter(watched, event);
}
