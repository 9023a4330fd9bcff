#pragma once
// System settings: the company row (jxc_company) and the one row of system parameters
// (jxc_xtcs) as the settings window shows and saves them.

#include <QString>

namespace jxc {

struct SystemSettingsForm {
    // jxc_company
    QString companyName;       // c_name
    QString companyShortName;  // c_jc
    QString companyTele;       // c_tele
    QString companyAddress;    // c_address
    // jxc_xtcs: list positions from 0 and flags
    int cgdj = 0;  // cs_cgdj: 0 平均进价, 1 最近进价, 2 预设进价
    int xsdj = 0;  // cs_xsdj: 0 预设售价, 1 该客户上次售价
    bool xgdj = false;
    bool kc = false;
    bool ysdh = false;
    bool spbh = false;
    bool ct = false;
    bool xt = false;
    bool shdj = false;
    bool xjyh = false;
    int cbjs = 0;  // cs_cbjs: 0 加权平均法, 1 先进先出法
    bool posdj = false;
    bool djzddy = false;
    int djzddysl = 0;  // copies printed on save
    bool tmzdsc = false;
    int tmscff = 0;  // cs_tmscff: 0 商品编号, 1 自动生成
};

// The first company row and the first parameter row (empty or 0 where there is none).
SystemSettingsForm ReadSystemSettingsForm();

// Saves in one transaction, under right qtcz/7 ("系统设置！"): the company row from the
// four texts (trimmed, cleaned; a row is inserted when there is none), and the parameters
// as the only row of jxc_xtcs (the columns not shown come back empty). Reloads the
// settings globals afterwards. Returns the refusal, or empty when saved.
QString SaveSystemSettings(const SystemSettingsForm& form);

}  // namespace jxc
