#pragma once
// The transfer sale window as its line dialogs see it, and the doors through which it
// opens them: the bill kinds' registry (BillKindParts) for transfer sales.

#include "bill_host.h"

namespace jxc {

// The transfer window's hosts and doors: picker TF_Thxs_Add, quick goods
// TF_Cgjh_Goods_Add (openMode "thxs"), line edit TF_Thxs_Modi, entry dialog TF_Thxs_Sele
// (priceDialog, also for the barcode box in mode "thxstm").
struct ThxsDoors : BillKindParts<ThxsDoors> {
    // The copy of a posted purchase receipt into the transfer sale on screen
    // (callerParam "thxs"); empty until that dialog is part of the program, and the
    // window's menu entry stays off while it is.
    static inline std::function<void()> receiptCopy;
};

inline constexpr auto& TransferHost = ThxsDoors::host;

}  // namespace jxc
