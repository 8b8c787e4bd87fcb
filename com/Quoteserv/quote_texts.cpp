/*
 * Holds the component's built-in Dutch texts as one constant table and gives access to them in two
 * ways. The table as a whole goes out through quoteservBuiltinResources, which
 * quoteserv_server.cpp hands to MakeQtComponentApp as a template argument. A single text is looked
 * up by number in QuoteText, which asks LoadResString and not this table, so that the caller gets
 * the language in use. Messages and dialog texts share the one table and the one range of lookups.
 * Nothing here changes at run time.
 */
#include "quote_texts.h"

#include "resource_module.h"

#include <iterator>

namespace quoteserv {
namespace {

// Each entry pairs a number with a text: first messages, menu and settings texts, then the dialogs
// one by one, whose numbers are made from the dialog and, for texts and labels, a second number.
// Texts with %s or %d are format strings, so a changed text must keep the same conversions in the
// same order: IdsNoCell takes a string, then the line, table, row and column. A single & marks the
// access key. IdsVia and IdsMethodLine carry their own spaces or line break because they are
// pieces of a longer text.
constexpr StringResource kDutch[] = {
    {IdsAboutMenu, "&Over QuoteFetch..."},
    {IdsTestModeMenu, "Testmodus"},
    {IdsNotDownloaded, "Bestand is niet gedownload."},
    {IdsNoConnectionKind, "Kan soort verbinding niet vaststellen."},
    {IdsVia, " via "},
    {IdsEnterUrlFirst, "Vul eerst een URL in."},
    {IdsSelectToModify, "Selecteer eerst welke u wilt wijzigen."},
    {IdsAskModify, "U wilt de geselecteerde pagina wijzigen in:\n\nUrl="},
    {IdsYes, "Ja"},
    {IdsNo, "Nee"},
    {IdsMethodLine, "\nDownloadmethode="},
    {IdsFileNameLine, "\nBestandsnaam voor opslag="},
    {IdsSelectToDelete, "Selecteer eerst welke u wilt verwijderen."},
    {IdsAskDelete, "U wilt de geselecteerde pagina verwijderen:\n\nUrl="},
    {IdsCannotWrite, "Kan bestand\n%s\nniet openen om te schrijven."},
    {IdsSelectScript, "Selecteer script"},
    {IdsSelectUrlFirst, "Selecteer eerst een URL"},
    {IdsNoBrowser, "Kan Netserv/Browser niet starten."},
    {IdsNoDownload, "Kan Netserv/Download niet starten."},
    {IdsFetched, "Opgehaald"},
    {IdsAllProcessed, "Alle bestanden zijn verwerkt."},
    {IdsSettingsPage, "Instellingen"},
    {IdsSettingsTip, "Algemene instellingen"},
    {IdsResultLabel, "Uitvoermap:"},
    {IdsResultTitle, "Locatie gedownloade bestanden"},
    {IdsStartLabel, "Direct starten"},
    {IdsAutoDisconnectLabel, "Automatisch verbreken"},
    {IdsDateArchiveLabel, "Op datum archiveren"},
    {IdsVerboseLabel, "Meldingen"},
    {IdsStopLabel, "Stop na download"},
    {IdsRetryLabel, "Wachttijd opnieuw downloaden:"},
    {IdsMaxretryLabel, "Max. aantal malen opnieuw downloaden:"},
    {IdsConnections, "Er zijn %d verbindingen.\nAutomatisch verbreken is niet mogelijk."},
    {IdsDoneWord, "uitgevoerd"},
    {IdsScriptDone, "Script %s uitgevoerd."},
    {IdsPageMissing, "Bestand niet aanwezig."},
    {IdsNoControl, "Kan Netserv/Control niet starten."},
    {IdsCannotOpen, "Kan %s niet openen"},

    {IdsTimeout, "Timeout"},
    {IdsNoUrl, "Sectie [%s] van de lijst heeft geen URL en wordt overgeslagen."},
    {IdsBadMethod, "Sectie [%s] van de lijst heeft onbekende downloadmethode %d en wordt overgeslagen."},
    {IdsNoTable, "%s, regel %d: de pagina heeft geen tabel %d."},
    {IdsNoCell, "%s, regel %d: tabel %d heeft geen cel in rij %d, kolom %d."},
    {IdsNoValue, "%s, regel %d: de pagina bevat geen getal; er is niets geschreven."},
    {IdsBadDate, "%s, regel %d: \"%s\" is geen geldige datum voor formaat %s."},
    {IdsFormatMissing, "%s, regel %d: Format incorrectly specified"},
    {IdsBadCellRef, "%s, regel %d: TRC not correct"},
    {IdsCannotWriteOutput, "Kan %s niet schrijven: %s"},
    {IdsOnlyWebAddresses, "Alleen http- en https-adressen kunnen worden getest:\n%s"},
    {IdsResultMissing, "Er is nog geen resultaat: download eerst een pagina."},
    {IdsScriptCopied, "Het script is gekopieerd naar %s."},
    {IdsBadOptionKeys, "%s, regel %d: Options mist een sleutel (N=, T=, R=, C=, M=, Y=, S=, V=)."},
    {IdsMoreMenu, "&Meer"},
    {IdsMoreTip, "Testmodus en informatie over QuoteFetch"},
    {IdsBadDirectValue, "%s, regel %d: DirectValue verwacht bestand|naam of bestand|naam|w."},

    {DialogCaptionId(DlgMain), "QuoteFetch"},
    {DialogLabelId(DlgMain, 1), "Uitvoermap:"},
    {DialogTextId(DlgMain, 7001), "&Ophalen"},
    {DialogTextId(DlgMain, 7002), "&Bestanden"},
    {DialogTextId(DlgMain, 7003), "&Instellingen"},
    {DialogTextId(DlgMain, 7007), "&Scripts"},
    {DialogTextId(DlgMain, 2), "S&luiten"},

    {DialogCaptionId(DlgBlanks), "Onvolledige downloads"},
    {DialogTextId(DlgBlanks, 1), "&Opnieuw downloaden"},
    {DialogTextId(DlgBlanks, 2), "&Annuleren"},
    {DialogTextId(DlgBlanks, 7027), "&Stop timer"},
    {DialogLabelId(DlgBlanks, 1), "De volgende bestanden zijn mogelijk onvolledig:"},

    {DialogCaptionId(DlgDisconnect), "Verbinding verbreken"},
    {DialogTextId(DlgDisconnect, 2), "&Annuleren"},
    {DialogLabelId(DlgDisconnect, 1), "Huidige verbinding:"},
    {DialogLabelId(DlgDisconnect, 2), "Deze verbinding wordt verbroken na"},
    {DialogLabelId(DlgDisconnect, 3), "seconden."},

    {DialogCaptionId(DlgAbout), "Over Quotefetch"},
    {DialogTextId(DlgAbout, 1), "&OK"},
    {DialogLabelId(DlgAbout, 1), "QuoteFetch Versie 4.1"},

    {DialogCaptionId(DlgTestmode), "Testmodus"},
    {DialogTextId(DlgTestmode, 7011), "&Lanceer browser"},
    {DialogTextId(DlgTestmode, 7012), "Download &1"},
    {DialogTextId(DlgTestmode, 7013), "Download &2"},
    {DialogTextId(DlgTestmode, 7014), "Toon resultaat als &tekst"},
    {DialogTextId(DlgTestmode, 7015), "Toon resultaat als &html"},
    {DialogTextId(DlgTestmode, 2), "&Sluiten"},
    {DialogLabelId(DlgTestmode, 1), "&URL's:"},
    {DialogLabelId(DlgTestmode, 2), "&Meldingen:"},

    {DialogCaptionId(DlgFiles), "Bestanden"},
    {DialogTextId(DlgFiles, 7020), "&HTML"},
    {DialogTextId(DlgFiles, 7022), "&Toevoegen"},
    {DialogTextId(DlgFiles, 7023), "&Wijzigen"},
    {DialogTextId(DlgFiles, 7024), "&Verwijderen"},
    {DialogTextId(DlgFiles, 1), "&OK"},
    {DialogTextId(DlgFiles, 2), "&Annuleren"},
    {DialogLabelId(DlgFiles, 1), "&URL:"},
    {DialogLabelId(DlgFiles, 2), "Bestands&naam:"},
    {DialogLabelId(DlgFiles, 3), "&Downloadmethode:"},
    {DialogLabelId(DlgFiles, 4), "&Pagina's:"},

    {DialogCaptionId(DlgScripts), "Scripts"},
    {DialogTextId(DlgScripts, 7030), "&Toevoegen"},
    {DialogTextId(DlgScripts, 7032), "&Verwijderen"},
    {DialogTextId(DlgScripts, 1), "&OK"},
    {DialogTextId(DlgScripts, 2), "&Annuleren"},
};

// Taking the count from std::size keeps it in step with kDutch when an entry is added or removed.
// The two pairs of a null pointer and 0 leave the other lists of the table empty.
constexpr ResourceTable kBuiltin{kResourceTableVersion, kDutch, std::size(kDutch), nullptr, 0, nullptr, 0};

} // namespace

// The reference is to a constant with static storage, so it stays valid as long as the library is
// loaded and the caller has nothing to free. Keep the signature: quoteserv_server.cpp names this
// function as a template argument.
const ResourceTable& quoteservBuiltinResources()
{
    return kBuiltin;
}

// The same number can give a Dutch or an English text, depending on the resources in force at the
// moment of the call. The caller gets a string of its own, so a text fetched before a change of
// language keeps the old wording until it is asked for again.
std::string QuoteText(unsigned id)
{
    return LoadResString(id);
}

} // namespace quoteserv
