#pragma once
// A period of the portfolio window, stored in a settings section: a fixed
// start date, or the last so many days, months or years before the working
// date. The history and chart start at the "PfShowPeriod" period, the
// current positions' result since at the "PfPeriod" one.
#include "date.h"

#include <string>

struct ZPeriodSetting {
    bool absolute = false;
    std::string date;  // yyyymmdd
    int count = 100;
    std::string scale = "jaren";  // "dagen", "maanden", any other text years

    // The section's values; count and scale default as given.
    static ZPeriodSetting Read(const char* section, int defaultCount, const char* defaultScale);

    // The fixed date (null when it does not parse), or the relative start
    // counted back from workingDate: never before 1996-03-01.
    ZDate StartDate(ZDate workingDate) const;
    // The relative start alone.
    ZDate RelativeStart(ZDate workingDate) const;
};

// What the period dialog holds: the texts as the user typed them.
struct ZPeriodEntry {
    bool absolute = false;
    std::string dateText;
    std::string countText;
    std::string scaleText;

    // The dialog's starting values of the section.
    static ZPeriodEntry Read(const char* section);
    // Empty when the entry is valid, else the message that says what is wrong.
    std::string Check() const;
    // Writes a valid entry: Absolute always, then Date, or Count and Scale.
    void Write(const char* section) const;
};
