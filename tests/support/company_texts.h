#pragma once
// Keeps the company's texts (globals that LoadSystemSettings fills) for the scope of a test
// that loads others, so that the next test finds them as this one did.

#include <QString>

#include "globals.h"

namespace jxc::test {

class KeepCompanyTexts {
public:
    KeepCompanyTexts()
        : name_(companyName),
          tele_(companyTele),
          address_(companyAddress),
          shortName_(companyShortName) {}
    ~KeepCompanyTexts() {
        companyName = name_;
        companyTele = tele_;
        companyAddress = address_;
        companyShortName = shortName_;
    }
    KeepCompanyTexts(const KeepCompanyTexts&) = delete;
    KeepCompanyTexts& operator=(const KeepCompanyTexts&) = delete;

private:
    QString name_, tele_, address_, shortName_;
};

}  // namespace jxc::test
