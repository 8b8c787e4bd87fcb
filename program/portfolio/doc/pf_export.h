#pragma once
// The portfolio window's export: three text files for a spreadsheet (the
// current positions, the summary and the history) built from the views'
// models without any widget, and written in the bytes that spreadsheets of
// the old program read: CRLF line ends and Windows-1252.
#include "date.h"
#include "pf_current_model.h"
#include "pf_grid_model.h"

#include <string>
#include <vector>

class ZExportFormat;

// A grid as the window shows it: the header row and the rows' cell texts.
struct ZPfExportGrid {
    std::vector<std::string> headers;
    std::vector<ZPfRow> rows;
};

struct ZPfExportContent {
    ZPfExportGrid current;
    ZPfCurrentTotals totals;
    ZPfExportGrid history;
};

// The portfolio's name in file names and headings: the file name of path
// without its extension; unsavedName when path names no file yet.
std::string PfExportName(const std::string& path, const std::string& unsavedName);

// Every row, header first, cells through the format's decimal sign and
// separated by its separator; each row ends with '\n'.
std::string PfGridFileBody(const ZPfExportGrid& grid, const ZExportFormat& format);

// The totals in four lines, with the percentages of the invested and the
// maximum committed amounts; the file ends without a line end.
std::string PfSummaryFileBody(const ZPfCurrentTotals& totals, const ZExportFormat& format, const ZLanguageLookup& text);

// text (UTF-8, '\n' line ends) as the file holds it.
std::string PfExportFileBytes(const std::string& text);

struct ZPfExportFile {
    std::string path;
    std::string bytes;
};

// The three text files in folder (with or without a final '/'), named after
// the portfolio name and the format's extension, dated workingDate.
std::vector<ZPfExportFile> PfExportTextFiles(const std::string& folder, const std::string& name, ZDate workingDate,
                                             const ZPfExportContent& content, const ZExportFormat& format,
                                             const ZLanguageLookup& text);

// The chart's bitmap beside the text files.
std::string PfExportBitmapPath(const std::string& folder, const std::string& name);

// Writes each file through the safe save; a message for each file that could
// not be written (the others are written all the same).
std::vector<std::string> WritePfExportFiles(const std::vector<ZPfExportFile>& files);
