/*
 * Holds the dialog ids and the bilingual texts for entering prices, option series, dividends and
 * expiration days by hand. Unlike the download texts, there are no separate string ids here: a row
 * is keyed by a dialog id plus a small number, through DialogCaptionId, DialogTextId or
 * DialogLabelId. The helper is part of the key, because the same number occurs under more than one
 * of them; in IDD_ADDDATA, number 1 is both the Save button and the label "Options". Code that
 * asks for a text must therefore use the same helper, dialog and number as the row.
 */
#pragma once
// The texts of manual price entry, dividends, option series, expiration days, Dutch and English.
// Dialog template ids of this area go here too, in namespace res_ids.
#include "bilingual.h"
#include "resource_ids.h"

namespace res_ids {

// Six arrow buttons, 1454 to 1459, carry only four different captions: "<" and ">" appear once for
// stocks and once for trading days. Labels 10 to 15 spell out the six actions in the same order,
// so 1455 goes with "Previous stock" and 1458 with "Previous trading day". Labels 50 to 54 are
// messages. The minimum of 0.05 is written into label 50 itself, so a change of that limit has to
// be made in both languages as well as in the check.
inline constexpr unsigned IDD_ADDDATA = 139;
// The English Cancel is marked as "C&ancel" because "&Call" already uses the C in this dialog; in
// Dutch "&Annuleren" and "&Call" do not collide. When changing a text here, check the marked
// letters of both languages separately, as a letter that is free in one may be taken in the other.
inline constexpr unsigned IDD_NEWOPTION = 140;
// Controls 1850 and 1854 both read "...", so their caption does not tell them apart; labels 4 and
// 5 word the two choices, the stock to show and the stock of a new dividend. Dates are typed as
// eight digits, year first: 5 March 2024 is 20240305. Labels 54 and 55 ask the same question for
// one and for several dividends, so the caller has to choose by the number selected. Label 56 is a
// line built from three values.
inline constexpr unsigned IDD_DIVIDEND = 179;
// The text of button 1313 is itself a template: "&Add %1" has to be filled in before it is shown,
// and again whenever the value it names changes, or the user sees a bare %1. The value comes first
// in Dutch and last in English, so build the caption from the whole template and do not append to
// it. Labels 1 and 2 describe the "<" and ">" buttons.
inline constexpr unsigned IDD_EXPDAYS = 182;
// This dialog has a text for OK but none for Cancel, unlike the other dialogs with buttons here.
// Its question in label 50 names one series, yet says that calls and puts both go, so the deletion
// behind it must cover the two kinds together, whatever the Call and Put filters show.
inline constexpr unsigned IDD_OPTIONS = 399;
// There are only labels for this id, no caption and no control texts. Weekdays are 1 to 7 starting
// on Monday, and month m is label 10 + m, so March is 13 and December 22. Numbers 8 to 10 are
// unused, which keeps the two ranges apart. A weekday count that starts on Sunday at 0 must be
// converted first: Sunday becomes 7, not 0.
inline constexpr unsigned IDD_CALMONTH = 401;

}  // namespace res_ids

namespace program_strings {

using namespace res_ids;

// The order of the rows follows the dialogs and carries no meaning of its own; the key does the
// identifying, so two rows with the same helper, dialog and number would compete. Some texts
// contain letters outside ASCII, such as the first word of label 54 of IDD_ADDDATA, so saving the
// file in another encoding would change what is displayed. The "\n" sequences are deliberate line
// breaks inside messages, and a template such as "Cannot find %1" needs its placeholder in both
// languages.
inline constexpr std::array kPriceEntryStrings{
    // Manual price entry.
    BilingualString{DialogCaptionId(IDD_ADDDATA), "Invoer koersgegevens", "Price entry"},
    BilingualString{DialogTextId(IDD_ADDDATA, 1), "&Sla op", "&Save"},
    BilingualString{DialogTextId(IDD_ADDDATA, 2), "&Annuleer", "&Cancel"},
    BilingualString{DialogTextId(IDD_ADDDATA, 1006), "Slotkoers:", "Close:"},
    BilingualString{DialogTextId(IDD_ADDDATA, 1007), "Call", "Call"},
    BilingualString{DialogTextId(IDD_ADDDATA, 1008), "Put", "Put"},
    BilingualString{DialogTextId(IDD_ADDDATA, 1009), "Toon ook oude o&pties", "Show e&xpired options too"},
    BilingualString{DialogTextId(IDD_ADDDATA, 1010), "&Nieuwe optie", "&New option"},
    BilingualString{DialogTextId(IDD_ADDDATA, 1012), "Optie waarde:", "Option value:"},
    BilingualString{DialogTextId(IDD_ADDDATA, 1013), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_ADDDATA, 1454), "|<", "|<"},
    BilingualString{DialogTextId(IDD_ADDDATA, 1455), "<", "<"},
    BilingualString{DialogTextId(IDD_ADDDATA, 1456), ">", ">"},
    BilingualString{DialogTextId(IDD_ADDDATA, 1457), ">|", ">|"},
    BilingualString{DialogTextId(IDD_ADDDATA, 1458), "<", "<"},
    BilingualString{DialogTextId(IDD_ADDDATA, 1459), ">", ">"},
    BilingualString{DialogLabelId(IDD_ADDDATA, 1), "Opties", "Options"},
    BilingualString{DialogLabelId(IDD_ADDDATA, 10), "Eerste fonds", "First stock"},
    BilingualString{DialogLabelId(IDD_ADDDATA, 11), "Vorig fonds", "Previous stock"},
    BilingualString{DialogLabelId(IDD_ADDDATA, 12), "Volgend fonds", "Next stock"},
    BilingualString{DialogLabelId(IDD_ADDDATA, 13), "Laatste fonds", "Last stock"},
    BilingualString{DialogLabelId(IDD_ADDDATA, 14), "Vorige handelsdag", "Previous trading day"},
    BilingualString{DialogLabelId(IDD_ADDDATA, 15), "Volgende handelsdag", "Next trading day"},
    BilingualString{DialogLabelId(IDD_ADDDATA, 16), "Kies de werkdatum", "Choose the working date"},
    BilingualString{DialogLabelId(IDD_ADDDATA, 50), "Opties hebben een minimale waarde van 0.05",
                    "Options have a minimum value of 0.05"},
    BilingualString{DialogLabelId(IDD_ADDDATA, 51), "Kies eerst een optie", "First choose an option"},
    BilingualString{DialogLabelId(IDD_ADDDATA, 52), "Kan %1 niet vinden", "Cannot find %1"},
    BilingualString{DialogLabelId(IDD_ADDDATA, 53), "Optie bestaat al", "The option already exists"},
    BilingualString{DialogLabelId(IDD_ADDDATA, 54),
                    "Eén van de optiekoersen\n%1\nwijkt sterk af van de theoretische waarde.\nWilt u dit herstellen?",
                    "One of the option prices\n%1\ndiffers strongly from its theoretical value.\nDo you want to correct it?"},

    // A new option series.
    BilingualString{DialogCaptionId(IDD_NEWOPTION), "Nieuwe optie", "New option"},
    BilingualString{DialogTextId(IDD_NEWOPTION, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_NEWOPTION, 2), "&Annuleren", "C&ancel"},
    BilingualString{DialogTextId(IDD_NEWOPTION, 1015), "&Call", "&Call"},
    BilingualString{DialogTextId(IDD_NEWOPTION, 1016), "&Put", "&Put"},
    BilingualString{DialogTextId(IDD_NEWOPTION, 1020), "Expiratie waarde:", "Strike price:"},
    BilingualString{DialogLabelId(IDD_NEWOPTION, 1), "Expiratie datum:", "Expiry date:"},
    BilingualString{DialogLabelId(IDD_NEWOPTION, 50), "Voer de expiratiewaarde in", "Enter the strike price"},

    // The dividends of all stocks.
    BilingualString{DialogCaptionId(IDD_DIVIDEND), "Dividenden", "Dividends"},
    BilingualString{DialogTextId(IDD_DIVIDEND, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_DIVIDEND, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogTextId(IDD_DIVIDEND, 1311), "&Toevoegen", "&Add"},
    BilingualString{DialogTextId(IDD_DIVIDEND, 1312), "&Verwijderen", "Re&move"},
    BilingualString{DialogTextId(IDD_DIVIDEND, 1849), "Alle &fondsen", "All &stocks"},
    BilingualString{DialogTextId(IDD_DIVIDEND, 1850), "...", "..."},
    BilingualString{DialogTextId(IDD_DIVIDEND, 1852), "&Datum:", "&Date:"},
    BilingualString{DialogTextId(IDD_DIVIDEND, 1853), "Fonds:", "Stock:"},
    BilingualString{DialogTextId(IDD_DIVIDEND, 1854), "...", "..."},
    BilingualString{DialogTextId(IDD_DIVIDEND, 1855), "&Bedrag:", "Amoun&t:"},
    BilingualString{DialogLabelId(IDD_DIVIDEND, 1), "Fonds", "Stock"},
    BilingualString{DialogLabelId(IDD_DIVIDEND, 2), "Datum", "Date"},
    BilingualString{DialogLabelId(IDD_DIVIDEND, 3), "Waarde", "Value"},
    BilingualString{DialogLabelId(IDD_DIVIDEND, 4), "Kies het fonds waarvan de dividenden getoond worden",
                    "Choose the stock whose dividends are shown"},
    BilingualString{DialogLabelId(IDD_DIVIDEND, 5), "Kies het fonds van het nieuwe dividend",
                    "Choose the stock of the new dividend"},
    BilingualString{DialogLabelId(IDD_DIVIDEND, 6), "Nieuw dividend", "New dividend"},
    BilingualString{DialogLabelId(IDD_DIVIDEND, 50), "Datum incorrect.\nGebruik format jjjjmmdd",
                    "Incorrect date.\nUse the format yyyymmdd"},
    BilingualString{DialogLabelId(IDD_DIVIDEND, 51), "Geef aan voor welk fonds het dividend is.",
                    "Say which stock the dividend is for."},
    BilingualString{DialogLabelId(IDD_DIVIDEND, 52), "Ongeldig waarde voor dividend.", "Invalid value for a dividend."},
    BilingualString{DialogLabelId(IDD_DIVIDEND, 53), "Selecteer eerst welke dividenden u wilt verwijderen.",
                    "First select the dividends to delete."},
    BilingualString{DialogLabelId(IDD_DIVIDEND, 54), "Weet u zeker, dat u het geselecteerde dividend wilt verwijderen?",
                    "Are you sure you want to delete the selected dividend?"},
    BilingualString{DialogLabelId(IDD_DIVIDEND, 55), "Weet u zeker, dat u de geselecteerde dividenden wilt verwijderen?",
                    "Are you sure you want to delete the selected dividends?"},
    BilingualString{DialogLabelId(IDD_DIVIDEND, 56), "%1 op %2: %3", "%1 on %2: %3"},

    // The option series of a stock.
    BilingualString{DialogCaptionId(IDD_OPTIONS), "Opties", "Options"},
    BilingualString{DialogTextId(IDD_OPTIONS, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_OPTIONS, 1839), "Fonds:", "Stock:"},
    BilingualString{DialogTextId(IDD_OPTIONS, 1840), "Optie&serie:", "Option &series:"},
    BilingualString{DialogTextId(IDD_OPTIONS, 1841), "&Filters:", "&Filters:"},
    BilingualString{DialogTextId(IDD_OPTIONS, 1843), "&Call", "&Call"},
    BilingualString{DialogTextId(IDD_OPTIONS, 1844), "&Put", "&Put"},
    BilingualString{DialogTextId(IDD_OPTIONS, 1845), "Koersinformatie:", "Price information:"},
    BilingualString{DialogTextId(IDD_OPTIONS, 1846), "Eerste koers:", "First price:"},
    BilingualString{DialogTextId(IDD_OPTIONS, 1847), "Laatste koers:", "Last price:"},
    BilingualString{DialogTextId(IDD_OPTIONS, 1848), "&Verwijder optieserie", "&Delete option series"},
    BilingualString{DialogLabelId(IDD_OPTIONS, 1), "Aanwezig", "Present"},
    BilingualString{DialogLabelId(IDD_OPTIONS, 2), "Afwezig", "Absent"},
    BilingualString{DialogLabelId(IDD_OPTIONS, 3), "Datum", "Date"},
    BilingualString{DialogLabelId(IDD_OPTIONS, 4), "Koers", "Price"},
    BilingualString{DialogLabelId(IDD_OPTIONS, 50), "Weet u zeker dat u optieserie\n%1\n(Calls en Puts)\nwilt verwijderen?",
                    "Are you sure you want to delete option series\n%1\n(calls and puts)?"},

    // The expiration days.
    BilingualString{DialogCaptionId(IDD_EXPDAYS), "Expiratiedata", "Expiration days"},
    BilingualString{DialogTextId(IDD_EXPDAYS, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_EXPDAYS, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogTextId(IDD_EXPDAYS, 1311), "<", "<"},
    BilingualString{DialogTextId(IDD_EXPDAYS, 1312), ">", ">"},
    BilingualString{DialogTextId(IDD_EXPDAYS, 1313), "%1 &toevoegen", "&Add %1"},
    BilingualString{DialogLabelId(IDD_EXPDAYS, 1), "Vorig jaar", "Previous year"},
    BilingualString{DialogLabelId(IDD_EXPDAYS, 2), "Volgend jaar", "Next year"},
    BilingualString{DialogLabelId(IDD_EXPDAYS, 3), "Dubbelklik op de expiratiedag van een maand.",
                    "Double-click the expiration day of a month."},
    BilingualString{DialogLabelId(IDD_CALMONTH, 1), "ma", "Mo"},
    BilingualString{DialogLabelId(IDD_CALMONTH, 2), "di", "Tu"},
    BilingualString{DialogLabelId(IDD_CALMONTH, 3), "wo", "We"},
    BilingualString{DialogLabelId(IDD_CALMONTH, 4), "do", "Th"},
    BilingualString{DialogLabelId(IDD_CALMONTH, 5), "vr", "Fr"},
    BilingualString{DialogLabelId(IDD_CALMONTH, 6), "za", "Sa"},
    BilingualString{DialogLabelId(IDD_CALMONTH, 7), "zo", "Su"},
    BilingualString{DialogLabelId(IDD_CALMONTH, 11), "Januari", "January"},
    BilingualString{DialogLabelId(IDD_CALMONTH, 12), "Februari", "February"},
    BilingualString{DialogLabelId(IDD_CALMONTH, 13), "Maart", "March"},
    BilingualString{DialogLabelId(IDD_CALMONTH, 14), "April", "April"},
    BilingualString{DialogLabelId(IDD_CALMONTH, 15), "Mei", "May"},
    BilingualString{DialogLabelId(IDD_CALMONTH, 16), "Juni", "June"},
    BilingualString{DialogLabelId(IDD_CALMONTH, 17), "Juli", "July"},
    BilingualString{DialogLabelId(IDD_CALMONTH, 18), "Augustus", "August"},
    BilingualString{DialogLabelId(IDD_CALMONTH, 19), "September", "September"},
    BilingualString{DialogLabelId(IDD_CALMONTH, 20), "Oktober", "October"},
    BilingualString{DialogLabelId(IDD_CALMONTH, 21), "November", "November"},
    BilingualString{DialogLabelId(IDD_CALMONTH, 22), "December", "December"},
};

}  // namespace program_strings
