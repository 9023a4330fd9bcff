#pragma once
// The customer return window as its line dialogs and partner card see it, and the doors
// through which it opens them and the sales bill query: the bill kinds' registry
// (BillKindParts) for customer returns.

#include <QString>

#include "bill_host.h"

namespace jxc {

// The return window's hosts and doors: picker TF_Xsth_Add, line edit TF_Spxs_Modi in
// mode "xsth", the partner card TF_Cgth_Ghs; and the parts of the sales bill query,
// each empty until the query is part of the program.
struct XsthDoors : BillKindParts<XsthDoors> {
    // The sales bill query TF_Xsdjcx, shown modally; the caller sets callerTag,
    // callerParam and openMode ("xsth") before and clears them after.
    static inline std::function<void()> billQuery;
    // Whether the sales bill query is shown already (it opened the return window).
    static inline std::function<bool()> billQueryShown;
    // The second tab "退货查询", made once with the window.
    static inline std::function<QWidget*(QWidget* parent)> makeQueryTab;
    // The query tab's set-up (the bill view over the default period), run with the
    // window's set-up.
    static inline std::function<void(QWidget* tab)> setUpQueryTab;
    // The query tab queried on the customer handed over: its code and name (see
    // TakeHandedOver; a name alone stands as a typed key).
    static inline std::function<void(QWidget* tab, const QString& code, const QString& key)>
        queryTabKey;
};

}  // namespace jxc
