#pragma once
// Who may use the administration: the rights tests and the administrator test, as the
// windows show them and as the logic routines repeat them before they change anything.

#include <QList>
#include <QString>

#include "guide_logic.h"

namespace jxc {

// The built-in administrator role is kAdministratorRole (guide_logic.h); only it may use
// the functions reserved to it.
// The fixed operator that cannot be changed or deleted in the list.
inline const QString kAdministratorName = QStringLiteral("admin");

inline const QString kAdministratorOnly = QStringLiteral("只有系统管理员才能使用此功能！");

// "您没有权限进行" + the operation text.
QString RightRefusal(const QString& operation);

// True when the operator logged in has the administrator role.
bool IsAdministrator();

// Empty when the current role holds right `position` of `module`; otherwise the refusal
// "您没有权限进行" + operation.
QString RightRefusalUnlessGranted(const QString& module, int position, const QString& operation);

// The buttons of the maintenance window and the test each one makes.
enum class XtwhTest { None, Right, Administrator };
struct XtwhButton {
    QString control;  // object name of the button or menu item
    QString caption;  // its text
    XtwhTest test = XtwhTest::None;
    int position = 0;     // right of the qtcz module, for XtwhTest::Right
    QString refusal;      // operation text after "您没有权限进行"
    QString windowClass;  // the window it opens
};
const QList<XtwhButton>& XtwhButtons();
// Empty when the current operator may use the button; otherwise the message shown.
QString XtwhRefusal(const XtwhButton& button);

}  // namespace jxc
