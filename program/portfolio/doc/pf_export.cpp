/*
 * Builds the export in memory first and writes it to disk in a separate step. PfExportTextFiles
 * has the grid and summary bodies made as UTF-8 with '\n' line ends, puts a heading above each and
 * passes the whole through PfExportFileBytes. WritePfExportFiles then saves those bytes unchanged.
 * The conversion must happen exactly once: a second pass would put another '\r' before each line
 * end and treat Windows-1252 bytes as UTF-8.
 */
#include "pf_export.h"

#include "codepage.h"
#include "export_format.h"
#include "safe_save.h"
#include "text_format.h"

#include <filesystem>

namespace {

std::string Fixed(double value, int decimals, const ZExportFormat& exportFormat)
{
    // Rounds to text first; the export format then only has to adapt the decimal sign.
    return exportFormat.FormatNumber(FormatFixed(value, decimals));
}

std::string Amount(double value, const ZExportFormat& format)
{
    return Fixed(value, 2, format);
}

// The share of amount in the invested and the maximum committed amounts.
std::string PercentagePair(double amount, const ZPfCurrentTotals& totals, const ZExportFormat& format)
{
    // Both divisors are tested before any division, and a zero one shows as '*'. An amount of 50
    // with 200 invested and 400 committed gives " (25.00%; 12.50%)" with a decimal point; with
    // both zero nothing is added.
    const double invested = totals.invested;
    const double committed = totals.maxCommitted;
    if (invested == 0 && committed == 0)
        return {};
    if (invested == 0)
        return " (*; " + Amount(amount * 100 / committed, format) + "%)";
    if (committed == 0)
        return " (" + Amount(amount * 100 / invested, format) + "%; *)";
    return " (" + Amount(amount * 100 / invested, format) + "%; " + Amount(amount * 100 / committed, format) + "%)";
}

// Adds '/' only where it is missing, so "out" and "out/" lead to the same paths.
std::string WithFolderSeparator(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

}  // namespace

std::string PfExportName(const std::string& path, const std::string& unsavedName)
{
    // A path without '/' counts as not saved yet. Otherwise only the last extension goes:
    // "/data/my.fund.pfd" gives "my.fund".
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return unsavedName;
    std::string name = path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

std::string PfGridFileBody(const ZPfExportGrid& grid, const ZExportFormat& format)
{
    std::string body;
    // Shared by the header and the data rows, so both get the same separator and number treatment.
    // The separator goes before each cell but the first, which leaves none at the end of a line.
    const auto appendRow = [&](const auto& cells, const auto& textOf) {
        for (std::size_t col = 0; col < cells.size(); ++col) {
            if (col > 0)
                body += format.fieldSeparator;
            body += format.FormatNumber(textOf(cells[col]));
        }
        body += '\n';
    };
    appendRow(grid.headers, [](const std::string& header) { return header; });
    const std::size_t columns = grid.headers.size();
    for (const ZPfRow& row : grid.rows) {
        // The header fixes the width of each row. With 3 headers a row of 2 cells gets an empty
        // third field, and a row of 5 loses its last two.
        std::vector<std::string> cells(columns);
        for (std::size_t col = 0; col < columns && col < row.cells.size(); ++col)
            cells[col] = row.cells[col].text;
        appendRow(cells, [](const std::string& cell) { return cell; });
    }
    return body;
}

std::string PfSummaryFileBody(const ZPfCurrentTotals& totals, const ZExportFormat& format, const ZLanguageLookup& text)
{
    const std::string separator(1, format.fieldSeparator);
    const auto field = [&](const char* key, double amount) { return text(key) + ": " + Amount(amount, format); };
    std::string body;
    body += field("Liquide", totals.cash) + separator + field("Fondswaarde", totals.stockValue) + separator +
            field("Totaal", totals.total) + "\n";
    body += field("Geïnvesteerd", totals.invested) + separator + field("MaxBelegd", totals.maxCommitted) + separator +
            field("Resultaat", totals.result) + PercentagePair(totals.result, totals, format) + "\n";
    // A zero margin is written as a single blank, so the line keeps its third field. On the line
    // after it returnRisk is kept in thousandths: 1234 appears as 1.234.
    body += field("Gerealiseerd", totals.realised) + PercentagePair(totals.realised, totals, format) + separator +
            field("Ongerealiseerd", totals.unrealised) + PercentagePair(totals.unrealised, totals, format) +
            separator + (totals.margin != 0 ? field("Margin", totals.margin) : std::string(" "));
    // Fields kept apart by ',' whatever the decimal sign: readers rely on it.
    body += "\nPerformance: " + std::to_string(totals.performance) +
            ",Rend/Risc: " + Fixed(totals.returnRisk / 1000.0, 3, format) +
            ",Gelijkmatigheid:" + std::to_string(totals.evenness);
    return body;
}

std::string PfExportFileBytes(const std::string& text)
{
    std::string crlf;
    // Room for one added '\r' per 16 characters, an estimate only; a text with shorter lines makes
    // the string grow.
    crlf.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return utf8ToCp1252(crlf);
}

std::vector<ZPfExportFile> PfExportTextFiles(const std::string& folder, const std::string& name, ZDate workingDate,
                                             const ZPfExportContent& content, const ZExportFormat& format,
                                             const ZLanguageLookup& text)
{
    const std::string base = WithFolderSeparator(folder);
    const std::string date = workingDate.Format();
    const std::string extension = format.GetExtension();
    // The kind letter goes before the name and keeps the three files apart in one folder: with
    // name "test" and extension "txt" they are ctest.txt, stest.txt and htest.txt. The heading is
    // joined to the body before the conversion, so it gets the same line ends and encoding.
    const auto file = [&](char kind, const char* title, const std::string& body) {
        return ZPfExportFile{base + kind + name + "." + extension,
                             PfExportFileBytes("Quorin: " + std::string(title) + " overzicht van " + name + " op " +
                                               date + "\n" + body)};
    };
    return {file('c', "huidig", PfGridFileBody(content.current, format)),
            file('s', "samenvattend", PfSummaryFileBody(content.totals, format, text)),
            file('h', "historisch", PfGridFileBody(content.history, format))};
}

std::string PfExportBitmapPath(const std::string& folder, const std::string& name)
{
    return WithFolderSeparator(folder) + name + ".bmp";
}

std::vector<std::string> WritePfExportFiles(const std::vector<ZPfExportFile>& files)
{
    std::vector<std::string> problems;
    for (const ZPfExportFile& file : files) {
        // Only a view of the string's bytes, valid while files is; nothing is copied for the save.
        const auto* data = reinterpret_cast<const std::uint8_t*>(file.bytes.data());
        const SafeSaveResult saved = SaveFileSafely(file.path, {data, file.bytes.size()});
        // The path comes first so that the user can tell which file failed; an empty result means
        // that each save succeeded.
        if (!saved)
            problems.push_back(file.path + ": " + saved.error);
    }
    return problems;
}
