#pragma once
// ZDataInput: turns one line of a delimited price file, or one row of an HTML
// table, into one price record of the price document (stock, date, price and,
// for option rows, the option series with its volume). It is configured by a
// record-format string:
//   #name#<sep><stockCol><L|K><dateCol><N|J>#<date pattern>#<priceCol><N|J>
//        [<strike unit>#<option pattern>#<volumeCol>[#<underlyingCol>]]
// where <sep> is one character or "0x" and two hex digits. The HTML form holds
// only the tail from the strike unit on. Columns count from 1, 0 is none.
#include "date.h"
#include "option_series.h"
#include "stock.h"
#include "zlist.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CQuorinDoc;

namespace data_input {
// What a date text says by its pattern: a year of four or of two digits, a
// month and a day; -1 for what the pattern leaves out.
struct DateReading {
    int year4 = -1;
    int year2 = -1;
    int month = -1;
    int day = -1;
};
}  // namespace data_input

// Result codes of ParseLine.
enum ZDataResult : int {
    kRecord = 0,
    kNoDate = 1,
    kBadPrice = 2,
    kNoStockInfo = 3,
    kNoStock = 4,
    kNoOptionType = 5,
    kNoExpiry = 6,
    kNoStrike = 7,
    kZeroPrice = 8,
    kNoStrikeWithUnderlying = 9,
};

// The message of a result code, empty for the codes that are skipped silently.
std::string DataResultText(int code);

class ZDataInput {
public:
    // Asked when a line needs a stock that neither the line nor the file name
    // gives; null: no stock. The argument is the import file's path.
    using StockQuestion = std::function<ZStock*(const std::string& fileName)>;

    ZDataInput(CQuorinDoc* document, const std::string& fileName, const std::string& format, int htmlMode,
               StockQuestion askStock = {});
    virtual ~ZDataInput() = default;

    // Parses one line (a line end at its end is ignored). current carries the
    // stock from line to line; option receives a new series for option rows.
    int ParseLine(std::string_view line, const ZList<ZStock>* stocks, ZStock** current, int* optionType,
                  std::unique_ptr<ZOptionSeries>* option, ZDate* date, int* price, int* volume);
    // An HTML row: its cells joined with '|'.
    int ParseCells(const std::vector<std::string>& cells, const ZList<ZStock>* stocks, ZStock** current,
                   int* optionType, std::unique_ptr<ZOptionSeries>* option, ZDate* date, int* price, int* volume);

    // The date written by the date pattern, Dutch or (english 1) English months.
    std::string FormatDate(ZDate date, int english) const;

    // The date of a date-column text, the null date when there is none or it
    // lies before 1 March 1996: the last record's date or one of the three
    // days after it, else the latest day up to today written as the text.
    // Reads the text by its pattern; a pattern may leave the year, month or day out.
    ZDate FindDate(const std::string& text);

    // The date of the last dated record of any import of the process.
    static ZDate& LastDate();

    // Settings read from the record-format string.
    const std::string& Name() const { return m_name; }
    char Separator() const { return m_separator; }
    int StockColumn() const { return m_stockColumn; }
    bool ByAbbreviation() const { return m_byAbbreviation; }
    int DateColumn() const { return m_dateColumn; }
    bool DateInHeader() const { return m_dateInHeader; }
    const std::string& DateFormat() const { return m_dateFormat; }
    int PriceColumn() const { return m_priceColumn; }
    bool HasOptions() const { return m_hasOptions; }
    int StrikeUnit() const { return m_strikeUnit; }
    const std::string& OptionPattern() const { return m_optionPattern; }
    int VolumeColumn() const { return m_volumeColumn; }
    int UnderlyingColumn() const { return m_underlyingColumn; }
    ZStock* FileStock() const { return m_fileStock; }
    // The last line's kNoDate came from a date before 1 March 1996, not from a text that is no date.
    bool DateTooEarly() const { return m_dateTooEarly; }
    ZDate FileDate() const { return m_fileDate; }
    const std::vector<std::string>& Fields() const { return m_fields; }

    void SplitFields(std::string_view line);

private:
    void ReadFileName(const std::string& fileName);
    void ReadFormat(const std::string& format);
    void ReadOptionTail(const char* p);
    ZStock* AskStock();

    // Option pattern readers; abbreviation is the one being tried.
    struct ElementPlace {
        const std::string* field = nullptr;
        std::size_t offset = 0;
    };
    bool FindGroupField(std::size_t element, const std::string** field, std::size_t* groupStart) const;
    bool WalkTo(char element, const std::string& abbreviation, bool forType, ElementPlace* place) const;
    int ReadOptionType(const std::string& abbreviation) const;
    bool ReadExpiry(const std::string& abbreviation, ZDate* expiry) const;
    int ReadStrike(const std::string& abbreviation) const;
    int ReadPatternValue(const std::string& abbreviation) const;
    ZStock* FindPatternStock(const ZList<ZStock>* stocks) const;
    ZStock* FindColumnStock(const ZList<ZStock>* stocks, const std::string& field) const;
    int ParseDate(ZDate* out);

    CQuorinDoc* m_document;
    std::string m_fileName;
    StockQuestion m_askStock;
    ZStock* m_fileStock = nullptr;
    ZDate m_fileDate;
    std::vector<std::string> m_fields;
    std::string m_upper;  // scratch for the upper-cased date text

    std::string m_name;
    char m_separator = 0;
    int m_stockColumn = 0;
    bool m_byAbbreviation = false;
    int m_dateColumn = 0;
    bool m_dateInHeader = false;
    std::string m_dateFormat;
    std::vector<data_input::DateReading> m_readings;  // scratch of FindDate
    bool m_dateTooEarly = false;
    int m_priceColumn = 0;
    bool m_hasOptions = false;
    int m_strikeUnit = 0;
    std::string m_optionPattern;
    int m_volumeColumn = 0;
    int m_underlyingColumn = -1;
    bool m_htmlMode = false;
};
