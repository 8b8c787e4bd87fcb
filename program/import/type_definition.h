#pragma once
// Defining a new import type from a sample file: the delimited or
// space-columned file read into rows, the HTML page's tables, the proposals
// for their columns, and the keys that the new section of import.ini gets.
// Plain C++; the wizard's definition pages show and edit what this proposes.
#include "import_ini.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ZHtmlTableReader;

using CellRows = std::vector<std::vector<std::string>>;

// A text file as the delimited-text page shows it.
struct DelimitedSample {
    bool opened = false;
    bool hasHeader = false;
    std::string header;         // the header line, when there is one
    std::vector<std::string> headerCells;  // the header line cut as the data lines are
    bool headerNamesColumns = false;  // a line of words above the data: column names, never a date
    CellRows rows;              // the data lines cut into fields
    int columns = 0;            // the widest row
    std::uintmax_t size = 0;    // bytes
};

// Reads the file's lines into fields: cut at separator, or at runs of spaces
// when it is 0. The first line is a header when it has another number of
// separators than the second, or when it holds words only and the second
// holds numbers or dates. progress(position, size) is asked before each line;
// false stops.
DelimitedSample ReadDelimitedSample(const std::string& path, char separator,
                                    const std::function<bool(std::uintmax_t, std::uintmax_t)>& progress = {});

// What the delimited-text page proposes; columns are 1-based, 0 = none.
struct DelimitedProposal {
    int stockColumn = 0;
    bool stockNames = false;     // names, not abbreviations
    int dateColumn = 0;
    std::string datePattern;
    bool headerDate = false;     // the date stands only in the header line
    int priceColumn = 0;
    bool options = false;
    bool history = false;
};
// Proposals from the first data line; a header naming "Close", "Slot" or
// "Slotkoers" gives the price column, and a date column of more than one date
// makes a history file.
DelimitedProposal ProposeDelimited(const DelimitedSample& sample);

// A delimited-text import type as the user defined it.
struct DelimitedDefinition {
    unsigned char separator = 0;
    int stockColumn = 0;
    bool stockNames = false;
    int dateColumn = 0;          // 0: none or in the header line
    bool headerDate = false;
    std::string datePattern;
    int priceColumn = 0;         // with options: the option price column
    bool options = false;
    int strikeUnit = 2;          // 0, 1, 2 for 1, 10, 100 cents
    std::string optionPattern;
    int volumeColumn = 0;
    int underlyingColumn = 0;    // with options: the underlying's price column
};
// The record-format string of the type: "#Wizard#0x091L2N#dd-mm-jjjj#5N".
std::string DelimitedFormat(const DelimitedDefinition& definition);
// The section's keys in their order.
ImportIni::KeyValues DelimitedKeys(const DelimitedDefinition& definition, const std::string& filePath, bool history,
                                   bool orderDependent);

// The HTML page: the table with the most cells (the lower number on equal
// counts), -1 when there are no tables.
int ProposeHtmlTable(const ZHtmlTableReader& page);
// The rows of a table in document order.
CellRows HtmlTableRows(const ZHtmlTableReader& page, int table);
// The longest cell that begins with a letter, 1-based; 0 when none.
int ProposeStockColumn(const std::vector<std::string>& row);

enum class HtmlRecognition { None, Filename, Title, FilenameTitle };

struct HtmlDefinition {
    int stockColumn = 0;
    bool stockNames = true;
    int dateColumn = 0;
    std::string datePattern;
    int priceColumn = 0;
    std::string callPattern;
    int callVolumeColumn = 0;
    std::string putPattern;
    int putVolumeColumn = 0;
    HtmlRecognition recognition = HtmlRecognition::None;
};
// The section's keys in their order; title is the page's title.
ImportIni::KeyValues HtmlKeys(const HtmlDefinition& definition, const std::string& filePath, const std::string& title);
// The file's name without folder, cut before its first '.': "koersen" for ".../koersen.2004.htm".
std::string FileBaseName(const std::string& path);
