#pragma once
// Undoes RegisterXsthDialogs in a test's tear-down: the customer return window's doors and
// the sales bill query's doors back into the return window.

#include "xsdjcx.h"
#include "xsth.h"

namespace jxc::test {

inline void ClearXsthDoors() {
    XsthDoors::picker = nullptr;
    XsthDoors::lineEdit = nullptr;
    XsthDoors::partnerCard = nullptr;
    XsthDoors::billQuery = nullptr;
    XsthDoors::billQueryShown = nullptr;
    XsthDoors::makeQueryTab = nullptr;
    XsthDoors::setUpQueryTab = nullptr;
    XsthDoors::queryTabKey = nullptr;
    SalesQueryDoors::returnSale = nullptr;
    SalesQueryDoors::showReturnWindow = nullptr;
}

}  // namespace jxc::test
