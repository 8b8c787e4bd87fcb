/*
 * Turns a stored period into a start date and carries the dialog's texts to and from the settings.
 * An absolute period parses its date text, a relative one counts back from the working date. Write
 * does no check of its own, so Check must have passed first.
 */
#include "period_setting.h"

#include "message_text.h"
#include "profile.h"

#include <cstdlib>

ZPeriodSetting ZPeriodSetting::Read(const char* section, int defaultCount, const char* defaultScale)
{
    ZPeriodSetting setting;
    setting.absolute = GetProfileInt(section, "Absolute", 0) != 0;
    setting.date = GetProfileString(section, "Date", "");
    setting.count = GetProfileInt(section, "Count", defaultCount);
    setting.scale = GetProfileString(section, "Scale", defaultScale);
    return setting;
}

ZDate ZPeriodSetting::StartDate(ZDate workingDate) const
{
    if (absolute)
        return ZDate().Parse(date.c_str());
    return RelativeStart(workingDate);
}

ZDate ZPeriodSetting::RelativeStart(ZDate workingDate) const
{
    ZDate start = workingDate;
    if (scale == "dagen") {
        for (int i = 0; i < count; ++i)
            if (start.PrevDay() != 0)
                break;
        return start;
    }
    int year = workingDate.Year();
    int month = workingDate.Month();
    // Wide enough for any stored count: the result is clamped below.
    long long months = static_cast<long long>(year) * 12 + (month - 1);
    // Counting months from year 0, with January as 0, makes borrowing across years plain
    // arithmetic: January 2004 less 3 months is 24048 - 3 = 24045, which gives year 2003 and
    // remainder 9, so October.
    months -= scale == "maanden" ? static_cast<long long>(count) : static_cast<long long>(count) * 12;
    if (months < 1996LL * 12 + 2)
        return ZDate().Set(1996, 3, 1, false);
    year = static_cast<int>(months / 12);
    month = static_cast<int>(months % 12) + 1;
    if (year > 2100)
        return workingDate;
    return ZDate().Set(year, month, workingDate.Day(), true);
}

ZPeriodEntry ZPeriodEntry::Read(const char* section)
{
    const ZPeriodSetting setting = ZPeriodSetting::Read(section, 100, "jaren");
    ZPeriodEntry entry;
    entry.absolute = setting.absolute;
    entry.dateText = setting.date;
    entry.countText = std::to_string(setting.count);
    entry.scaleText = setting.scale;
    return entry;
}

std::string ZPeriodEntry::Check() const
{
    if (absolute) {
        // Formatting the parsed date must give back the typed text, which rejects other notations
        // such as 2004-02-29 as well as impossible dates.
        if (ZDate().Parse(dateText.c_str()).Format() != dateText)
            return MessageText(res_ids::IDS_PF_PERIOD_BAD_DATE);
    } else if (std::atoi(countText.c_str()) <= 0) {
        return MessageText(res_ids::IDS_PF_PERIOD_BAD_COUNT);
    }
    return {};
}

void ZPeriodEntry::Write(const char* section) const
{
    WriteProfileInt(section, "Absolute", absolute ? 1 : 0);
    if (absolute) {
        WriteProfileString(section, "Date", dateText.c_str());
    } else {
        // The same conversion as in Check, so 12abc passes there and is stored as 12.
        WriteProfileInt(section, "Count", std::atoi(countText.c_str()));
        WriteProfileString(section, "Scale", scaleText.c_str());
    }
}
