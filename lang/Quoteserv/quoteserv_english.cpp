// The English texts of the quote download component, numbered as its built-in Dutch ones.
#include "quote_text_ids.h"
#include "resource_table.h"
#include "version_block.h"

#include <iterator>

using namespace quoteserv;

QUORIN_VERSION_BLOCK("FileVersion=4.1.0.0\nInternalName=QuoteservEnglish\n"
                     "LegalCopyright=Copyright (C) Vendrel\n");

namespace {

// Unlike numbered places, the %s and %d here are printf-style and are filled in order, so their
// kinds and sequence must stay: IdsNoCell takes a string and then four integers, for line, table,
// row and column. Some texts are pieces to be joined, which is why IdsVia has a space at both ends
// and IdsMethodLine begins with a newline and ends in an equals sign. The key letters in
// IdsBadOptionKeys and the forms in IdsBadDirectValue are input syntax and not words to translate.
// In DlgFiles "De&lete" marks the l, since D belongs to "&Download method:".
constexpr StringResource kEnglish[] = {
    {IdsAboutMenu, "&About QuoteFetch..."},
    {IdsTestModeMenu, "Test mode"},
    {IdsNotDownloaded, "The file has not been downloaded."},
    {IdsNoConnectionKind, "Cannot determine the kind of connection."},
    {IdsVia, " via "},
    {IdsEnterUrlFirst, "Enter a URL first."},
    {IdsSelectToModify, "First select the page to change."},
    {IdsAskModify, "You want to change the selected page into:\n\nUrl="},
    {IdsYes, "Yes"},
    {IdsNo, "No"},
    {IdsMethodLine, "\nDownload method="},
    {IdsFileNameLine, "\nFile name to save as="},
    {IdsSelectToDelete, "First select the page to delete."},
    {IdsAskDelete, "You want to delete the selected page:\n\nUrl="},
    {IdsCannotWrite, "Cannot open the file\n%s\nfor writing."},
    {IdsSelectScript, "Select script"},
    {IdsSelectUrlFirst, "Select a URL first"},
    {IdsNoBrowser, "Cannot start Netserv/Browser."},
    {IdsNoDownload, "Cannot start Netserv/Download."},
    {IdsFetched, "Fetched"},
    {IdsAllProcessed, "All files have been processed."},
    {IdsSettingsPage, "Settings"},
    {IdsSettingsTip, "General settings"},
    {IdsResultLabel, "Output folder:"},
    {IdsResultTitle, "Location of downloaded files"},
    {IdsStartLabel, "Start at once"},
    {IdsAutoDisconnectLabel, "Disconnect automatically"},
    {IdsDateArchiveLabel, "Archive by date"},
    {IdsVerboseLabel, "Notices"},
    {IdsStopLabel, "Stop after download"},
    {IdsRetryLabel, "Wait before downloading again:"},
    {IdsMaxretryLabel, "Max. number of downloads again:"},
    {IdsConnections, "There are %d connections.\nDisconnecting automatically is not possible."},
    {IdsDoneWord, "executed"},
    {IdsScriptDone, "Script %s executed."},
    {IdsPageMissing, "File not present."},
    {IdsNoControl, "Cannot start Netserv/Control."},
    {IdsCannotOpen, "Cannot open %s"},

    {IdsTimeout, "Timeout"},
    {IdsNoUrl, "Section [%s] of the list has no URL and is skipped."},
    {IdsBadMethod, "Section [%s] of the list has unknown download method %d and is skipped."},
    {IdsNoTable, "%s, line %d: the page has no table %d."},
    {IdsNoCell, "%s, line %d: table %d has no cell in row %d, column %d."},
    {IdsNoValue, "%s, line %d: the page holds no number; nothing was written."},
    {IdsBadDate, "%s, line %d: \"%s\" is no valid date for format %s."},
    {IdsFormatMissing, "%s, line %d: Format incorrectly specified"},
    {IdsBadCellRef, "%s, line %d: TRC not correct"},
    {IdsCannotWriteOutput, "Cannot write %s: %s"},
    {IdsOnlyWebAddresses, "Only http and https addresses can be tested:\n%s"},
    {IdsResultMissing, "There is no result yet: download a page first."},
    {IdsScriptCopied, "The script has been copied to %s."},
    {IdsBadOptionKeys, "%s, line %d: Options lacks a key (N=, T=, R=, C=, M=, Y=, S=, V=)."},
    {IdsMoreMenu, "&More"},
    {IdsMoreTip, "Test mode and information about QuoteFetch"},
    {IdsBadDirectValue, "%s, line %d: DirectValue expects file|name or file|name|w."},

    {DialogCaptionId(DlgMain), "QuoteFetch"},
    {DialogLabelId(DlgMain, 1), "Output folder:"},
    {DialogTextId(DlgMain, 7001), "&Fetch"},
    {DialogTextId(DlgMain, 7002), "F&iles"},
    {DialogTextId(DlgMain, 7003), "S&ettings"},
    {DialogTextId(DlgMain, 7007), "&Scripts"},
    {DialogTextId(DlgMain, 2), "&Close"},

    {DialogCaptionId(DlgBlanks), "Incomplete downloads"},
    {DialogTextId(DlgBlanks, 1), "&Download again"},
    {DialogTextId(DlgBlanks, 2), "&Cancel"},
    {DialogTextId(DlgBlanks, 7027), "&Stop timer"},
    {DialogLabelId(DlgBlanks, 1), "The following files may be incomplete:"},

    {DialogCaptionId(DlgDisconnect), "Disconnect"},
    {DialogTextId(DlgDisconnect, 2), "&Cancel"},
    {DialogLabelId(DlgDisconnect, 1), "Current connection:"},
    {DialogLabelId(DlgDisconnect, 2), "This connection will be closed in"},
    {DialogLabelId(DlgDisconnect, 3), "seconds."},

    {DialogCaptionId(DlgAbout), "About Quotefetch"},
    {DialogTextId(DlgAbout, 1), "&OK"},
    {DialogLabelId(DlgAbout, 1), "QuoteFetch Version 4.1"},

    {DialogCaptionId(DlgTestmode), "Test mode"},
    {DialogTextId(DlgTestmode, 7011), "&Launch browser"},
    {DialogTextId(DlgTestmode, 7012), "Download &1"},
    {DialogTextId(DlgTestmode, 7013), "Download &2"},
    {DialogTextId(DlgTestmode, 7014), "Show result as &text"},
    {DialogTextId(DlgTestmode, 7015), "Show result as &html"},
    {DialogTextId(DlgTestmode, 2), "&Close"},
    {DialogLabelId(DlgTestmode, 1), "&URLs:"},
    {DialogLabelId(DlgTestmode, 2), "&Notices:"},

    {DialogCaptionId(DlgFiles), "Files"},
    {DialogTextId(DlgFiles, 7020), "&HTML"},
    {DialogTextId(DlgFiles, 7022), "&Add"},
    {DialogTextId(DlgFiles, 7023), "&Modify"},
    {DialogTextId(DlgFiles, 7024), "De&lete"},
    {DialogTextId(DlgFiles, 1), "&OK"},
    {DialogTextId(DlgFiles, 2), "&Cancel"},
    {DialogLabelId(DlgFiles, 1), "&URL:"},
    {DialogLabelId(DlgFiles, 2), "File &name:"},
    {DialogLabelId(DlgFiles, 3), "&Download method:"},
    {DialogLabelId(DlgFiles, 4), "&Pages:"},

    {DialogCaptionId(DlgScripts), "Scripts"},
    {DialogTextId(DlgScripts, 7030), "&Add"},
    {DialogTextId(DlgScripts, 7032), "&Delete"},
    {DialogTextId(DlgScripts, 1), "&OK"},
    {DialogTextId(DlgScripts, 2), "&Cancel"},
};

// The fields are positional: the version constant of the shared header, then a pointer and a count
// for the strings, then two further pairs that are empty here. A pointer and its count must change
// together. The table keeps the address of kEnglish, so that array has to stay static.
constexpr ResourceTable kTable{kResourceTableVersion, kEnglish, std::size(kEnglish), nullptr, 0, nullptr, 0};

} // namespace

// Whoever loads this library finds the table through this one name, which C linkage leaves
// unmangled. Everything else above has internal linkage through the unnamed namespace, so the
// names kEnglish and kTable can recur in the other language files without a clash.
extern "C" __attribute__((visibility("default"))) const ResourceTable* QuorinResourceTable()
{
    // The table lives as long as the library stays loaded. Texts that are needed after an unload
    // must be copied first.
    return &kTable;
}
