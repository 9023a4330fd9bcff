/*
 * Offers the picker for the employee handling a bill and keeps the combo box of the calling bill
 * window in step with it. Bill windows register a provider under their tag; callerTag selects the
 * provider later, so it must be set before the picker closes. OK refills that box and selects the
 * chosen name. Leaving without OK refills it only if an employee was added or changed meanwhile,
 * keeping the earlier choice by its code. The grid shares the query Q_User with TF_User, so the
 * query is loaded on opening and emptied on closing.
 */
#include "user2.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSqlQueryModel>
#include <QVBoxLayout>

#include "datagrid.h"
#include "globals.h"
#include "keyedcombo.h"
#include "modal.h"
#include "prompt.h"
#include "user.h"
#include "user2_logic.h"
#include "user_logic.h"

namespace jxc {

TF_User2* F_User2 = nullptr;

namespace {
// A static local is built on first use, so a registration works even when it runs during the
// start-up of another source file.
QHash<QString, HandlerBoxProvider>& boxes() {
    static QHash<QString, HandlerBoxProvider> b;
    return b;
}
}  // namespace

void RegisterHandlerBox(const QString& callerTag, HandlerBoxProvider provider) {
    // Registering a tag again replaces its provider. A function is kept instead of the box itself,
    // so the box is asked for anew at each refill.
    boxes()[callerTag] = std::move(provider);
}

namespace {

// The caller's handler box refilled with the employees its kind of bill lists; null when
// the caller is unknown or has no box.
QComboBox* refilledBox(const QString& callerTag, QString* chosenKey = nullptr) {
    const QString where = HandlerWhereFor(callerTag);
    if (where.isEmpty() || !boxes().contains(callerTag)) return nullptr;
    QComboBox* box = boxes().value(callerTag)();
    if (!box) return nullptr;
    // The key has to be read before the fill replaces the items; with no selection chosenKey stays
    // untouched, an empty string in FollowHandlerBox.
    if (chosenKey && box->currentIndex() >= 0) *chosenKey = GetComboKey(box, box->currentIndex());
    FillKeyedComboWhereLast(box, QStringLiteral("jxc_user"), QStringLiteral("u_name"),
                            QStringLiteral("u_sn"), QStringLiteral("id"), where, kNewHandlerItem);
    return box;
}

}  // namespace

bool FollowHandlerBox(const QString& callerTag) {
    QString key;
    QComboBox* box = refilledBox(callerTag, &key);
    if (!box) return false;
    // "新增经办人....." is no employee to keep.
    SelectComboKey(box, key == kExtraItemKey ? QString() : key);
    return true;
}

bool RefillHandlerBox(const QString& callerTag, const QString& userName) {
    QComboBox* box = refilledBox(callerTag);
    if (!box) return false;
    int found = -1;
    // Compares names, not codes, and stops at the first match. The extra entry is told apart by
    // its key, so an employee who bears the same text is still found.
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i) == userName && box->itemData(i).toString() != kExtraItemKey) {
            found = i;
            break;
        }
    // found is still -1 when the name is not listed, which clears the selection.
    box->setCurrentIndex(found);
    return true;
}

TF_User2::TF_User2(QWidget* parent) : BaseWindow(parent) {
    setObjectName(QStringLiteral("F_User2"));
    setWindowTitle(QStringLiteral("选择经办人"));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("请输入员工信息查询：")));
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("tkey"));
    search_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^!-/?@]*")), search_));
    top->addWidget(search_, 1);
    auto* btnSearch = new QPushButton(QStringLiteral("查询"));
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    top->addWidget(btnSearch);

    grid_ = new DataGrid;
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    // A model left over from an earlier account set must not be read while binding.
    F_DataModule->NamedQuery(QStringLiteral("Q_User"))->clear();
    grid_->setModel(F_DataModule->NamedQuery(QStringLiteral("Q_User")));
    grid_->addColumn(QStringLiteral("u_name"), QStringLiteral("员工姓名"), 100);
    grid_->addColumn(QStringLiteral("u_duty"), QStringLiteral("所任职务"), 90);
    grid_->addColumn(QStringLiteral("u_tc"), QStringLiteral("提成比例"), 80, ColumnKind::Money(2));
    grid_->addColumn(QStringLiteral("u_tele"), QStringLiteral("联系电话"), 110);
    grid_->addColumn(QStringLiteral("u_address"), QStringLiteral("联系地址"), 160);
    grid_->addColumn(QStringLiteral("u_note"), QStringLiteral("备注"), 120);
    grid_->setFooter(0, FooterItem::Count(QStringLiteral("合计人数：")));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto make = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    QPushButton* ok = make("btnOK", QStringLiteral("确定(F5)"));
    QPushButton* add = make("btnAdd", QStringLiteral("添加(F8)"));
    QPushButton* modi = make("btnModi", QStringLiteral("修改(F9)"));
    QPushButton* cancel = make("btnCancel", QStringLiteral("取消(Esc)"));
    setMainButton(ok);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(grid_, 1);
    lay->addLayout(buttons);
    resize(680, 420);

    connect(ok, &QPushButton::clicked, this, &TF_User2::btnOKClick);
    connect(add, &QPushButton::clicked, this, &TF_User2::btnAddClick);
    connect(modi, &QPushButton::clicked, this, &TF_User2::btnModiClick);
    connect(cancel, &QPushButton::clicked, this, &TF_User2::btnCancelClick);
    connect(btnSearch, &QPushButton::clicked, this, &TF_User2::searchKeys);
    // Filters at each change of the text, so the list narrows while typing; the button runs the
    // same search again.
    connect(search_, &QLineEdit::textChanged, this, &TF_User2::searchKeys);
    connect(grid_, &DataGrid::rowActivated, this, &TF_User2::btnOKClick);
    new QShortcut(QKeySequence(Qt::Key_F8), this, [this] { btnAddClick(); });
    new QShortcut(QKeySequence(Qt::Key_F9), this, [this] { btnModiClick(); });
}

void TF_User2::Activate() {
    // Reset at each opening, so that done reacts only to changes made in this one.
    listChanged_ = false;
    OpenUserList();
    searchKeys();
}

void TF_User2::done(int r) {
    F_DataModule->NamedQuery(QStringLiteral("Q_User"))->clear();
    // Closed without a choice after an employee was changed here: the caller's box must
    // not keep showing his old name (a posting reads the name by his code, but the clerk
    // reads the box).
    if (r != QDialog::Accepted && listChanged_) {
        try {
            FollowHandlerBox(callerTag);
        } catch (const DbError& e) {
            Prompt::Error(e.message(), this);
        }
    }
    BaseWindow::done(r);
}

void TF_User2::searchKeys() {
    grid_->setFilterText(UserSearchFilter(search_->text()));
}

void TF_User2::btnOKClick() {
    const int row = grid_->currentRow();
    // Without a current row an empty name is passed, and the picker still closes as accepted.
    const QString name =
        row >= 0 ? grid_->value(row, QStringLiteral("u_name")).toString() : QString();
    RefillHandlerBox(callerTag, name);
    accept();
}

void TF_User2::btnAddClick() {
    if (!F_User_Add) F_User_Add = new TF_User_Add();
    if (ShowModal(F_User_Add) == QDialog::Accepted) {
        listChanged_ = true;
        OpenUserList();
        grid_->locate(QStringLiteral("u_sn"), F_User_Add->savedCode());
    }
}

void TF_User2::btnModiClick() {
    const int row = grid_->currentRow();
    if (row < 0) return;
    if (!F_User_Modi) F_User_Modi = new TF_User_Modi();
    F_User_Modi->setRecordId(grid_->value(row, QStringLiteral("id")).toInt());
    if (ShowModal(F_User_Modi) == QDialog::Accepted) {
        listChanged_ = true;
        // The id must be read before OpenUserList, while row still points at the changed employee;
        // afterwards it finds him in the reloaded list.
        const QVariant id = grid_->value(row, QStringLiteral("id"));
        OpenUserList();
        grid_->locate(QStringLiteral("id"), id);
    }
}

// reject leads to done, which decides whether the caller's box has to follow.
void TF_User2::btnCancelClick() {
    reject();
}

}  // namespace jxc
