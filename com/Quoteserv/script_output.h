#pragma once
// What download scripts write into the output folder of a fetch: dated
// price lines (DirectValue) and option quotes from a page table (Options),
// each file appended to or replaced whole along the safe-save road.
#include <ctime>
#include <string>
#include <vector>

struct IControl;

namespace quoteserv {

// A date and time as its parts read, without a time zone.
struct ZQuoteDate {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // The local parts of t.
    static ZQuoteDate Local(std::time_t t);
    // The UTC parts of t.
    static ZQuoteDate Utc(std::time_t t);
    // 0 Sunday to 6 Saturday.
    int Weekday() const;
    // The same time of day, days later (negative: earlier).
    ZQuoteDate AddDays(int days) const;
    bool IsValid() const;
};

// Where a script line's messages point.
struct ZScriptLine {
    std::string script; // the script's file name
    int number = 0;     // from 1
};

// One option quote of an Options line.
class ZOption {
public:
    explicit ZOption(const ZQuoteDate& quoteDate) : m_quoteDate(quoteDate) {}
    virtual ~ZOption() = default;

    std::string underlying;
    bool call = false;
    int expiryYear = 2000;
    int expiryMonth = 1;
    double strike = 0;
    double price = 0;

    // "AEX MAR10 C 300.00,AEX MAR10 C 300.00,04/09/10,0.00,0.00,0.00,12.50,1,1"
    std::string ToLine() const;

private:
    ZQuoteDate m_quoteDate;
};

// "%02d%02d%02do.csv" of the quote date's year, month and day.
std::string OptionFileName(const ZQuoteDate& quoteDate);

// Appends text to path, or replaces the file with it; empty when done, else why not.
std::string WriteOutput(const std::string& path, const std::string& text, bool replace);

// 1 to 12 for a Dutch or English three-letter month abbreviation (case
// counts), else 13.
int MonthNumber(std::string_view text);

// The script commands. Each returns its messages for the dialog's list
// (empty when all went well).
struct ZOutputContext {
    IControl* control = nullptr;
    std::string outputFolder; // ending in '/'
    ZScriptLine line;
};
// "file|name" appends a price line to file.csv, "file|name|w" replaces
// the file with it. The quote date becomes the trading day at nowUtc.
std::vector<std::string> WriteDirectValue(const ZOutputContext& context, const std::string& argument,
                                          std::time_t nowUtc, ZQuoteDate* quoteDate);
// "N=AEX T=2 R=1 C=C M=0,0,3 Y=0,4,2 S=0,7 V=3"
std::vector<std::string> ExtractOptions(const ZOutputContext& context, const std::string& argument,
                                        const ZQuoteDate& quoteDate);
void RemoveOptionFile(const std::string& outputFolder, const ZQuoteDate& quoteDate);

} // namespace quoteserv
