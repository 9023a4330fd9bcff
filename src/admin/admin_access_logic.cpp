/*
 * Answers whether the operator logged in may use a function and words the refusal when he may not.
 * The refusal tests share one convention: an empty string means allowed, other text is the message
 * to show. XtwhRefusal applies the test named in a row of the button table.
 */
#include "admin_access_logic.h"

#include "globals.h"
#include "rights.h"

namespace jxc {

QString RightRefusal(const QString& operation) {
    return QStringLiteral("您没有权限进行") + operation;
}

bool IsAdministrator() {
    return curRoleSn == kAdministratorRole;
}

QString RightRefusalUnlessGranted(const QString& module, int position, const QString& operation) {
    return HasRight(module, position) ? QString() : RightRefusal(operation);
}

// Built on the first call and shared afterwards, so the reference stays valid. Only rows with
// T::Right need a position and a refusal text. windowClass also serves as a key: restoreRefusal in
// backup_logic.cpp looks up "TF_Backup".
const QList<XtwhButton>& XtwhButtons() {
    using T = XtwhTest;
    static const QList<XtwhButton> buttons = {
        {"btnBackup", "备份/恢复数据", T::Right, 8, "备份/恢复数据库！", "TF_Backup"},
        {"btnSjql", "软件数据清理", T::Administrator, 0, {}, "TF_Sjql"},
        {"btnPwdModi", "修改密码", T::None, 0, {}, "TF_PwdModi"},
        {"btnViewLog", "查看日志", T::Right, 9, "查看日志！", "TF_ViewLog"},
        {"btnNzjs", "年终结算", T::Administrator, 0, {}, "TF_Nzjs"},
        {"btnQcjz", "期初建账", T::Right, 11, "期初建账！", "TF_Qcjz"},
        {"btnZtgl", "帐套管理", T::Right, 13, "帐套管理！", "TF_Ztgl"},
        {"btnTmdy", "条码打印", T::Right, 14, "条码打印！", "TF_Tmdy"},
        {"mnuFdsz", "分店名设置(&Y)", T::Administrator, 0, {}, "TF_Fdsz"},
        {"mnuFdExport", "本店数据导出(&Z)", T::Administrator, 0, {}, "TF_FdExport"},
        {"btnSkin", "更换皮肤", T::Right, 15, "更换皮肤！", "TF_Skin"},
        {"btnRole", "角色管理", T::Administrator, 0, {}, "TF_Role"},
    };
    return buttons;
}

QString XtwhRefusal(const XtwhButton& button) {
    switch (button.test) {
        case XtwhTest::None:
            return {};
        case XtwhTest::Right:
            // For btnBackup this tests right 8 and, when it is missing, gives "您没有权限进行备份/恢复数据库！".
            return RightRefusalUnlessGranted(QStringLiteral("qtcz"), button.position,
                                             button.refusal);
        case XtwhTest::Administrator:
            return IsAdministrator() ? QString() : kAdministratorOnly;
    }
    return {};
}

}  // namespace jxc
