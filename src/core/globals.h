#pragma once
// The program-wide values that the windows share instead of passing arguments:
// the login values, the settings loaded by LoadSystemSettings, the values an opener
// hands to the window it opens, and the partner totals. Only the user-interface
// thread reads and writes them. Texts start empty, integers 0, flags false.

#include <QString>

namespace jxc {

// --- login values (set only by the login window) ----------------------------------
inline QString curAdminName;  // operator's login name, written into every a_name column
inline QString curRoleSn;     // operator's role code; "100001" is the system administrator
inline QString curDbName;     // file of the open account set below data/ ("jxc.mdb")
inline QString curZtName;     // name of the open account set ("系统默认帐套")
inline QString ztChosen;      // "1" when the set was chosen from the list, "0" otherwise

// --- settings (filled by LoadSystemSettings) --------------------------------------
// jxc_company
inline QString companyName;
inline QString companyTele;
inline QString companyAddress;
inline QString companyShortName;
// jxc_xtcs: modes as their decimal text, flags as "1"/"0" (see FlagOn)
inline QString purchasePriceMode;   // cs_cgdj: "1" last purchase, "2" preset, else average
inline QString salePriceMode;       // cs_xsdj: "1" last sale price, else preset sale price
inline QString salePriceEditable;   // cs_xgdj
inline QString allowZeroStock;      // cs_kc
inline QString originalBillNoOn;    // cs_ysdh
inline QString autoGoodsCode;       // cs_spbh
inline QString returnSuppliedOnly;  // cs_ct
inline QString returnSoldOnly;      // cs_xt
inline QString billApprovalOn;      // cs_shdj
inline QString cashBankOn;          // cs_xjyh
inline QString costMethod;          // cs_cbjs: "0" moving average, "1" first in, first out
inline QString posPriceEditable;    // cs_posdj
inline QString autoPrintOn;         // cs_djzddy
inline QString autoPrintCopies;     // cs_djzddysl
inline QString autoBarcodeOn;       // cs_tmzdsc
inline QString barcodeMethod;       // cs_tmscff: "0" goods code, "1" class key + goods code
// jxc_backup
inline QString backAuto;  // "1" when the timed backup is on
inline QString backExit;  // "1" when the backup on exit is on
inline int backHours = 0;

// --- values handed between windows -------------------------------------------------
inline QString callerTag;     // which window, mode or tab opens a shared window
inline QString openMode;      // mode of the opened window; "OK" from confirmations
inline QString billMode;      // purchase/sales window mode, or a warehouse name
inline QString lineEditMode;  // which line list the line dialogs work on
inline QString callerParam;   // a second value (search text, "all", ...)
inline QString presetText;    // text preset for the opened window
inline QString currentSupplierCode;
inline QString currentCustomerCode;
inline QString currentGoodsCode;
inline QString currentBillNo;
inline QString dialogResult;  // "1" confirmed, "yfk", "yh", "qk", empty when cancelled
inline int saveChoice = 0;    // 1 save approved, 0 save as pending, 2 cancelled
inline bool closeAllowed = false;
inline QString copyTarget;              // goods copy target, then the copy's class code
inline QString collectionReminderDate;  // reminder date from the sales difference dialog

// --- partner totals, copied here by the windows from LoadGhsBalance / LoadKhBalance -
inline QString payableAmount;
inline QString paidAmount;
inline QString openAmount;

}  // namespace jxc
