/*
 * Holds a compile-time table that pairs an id with a Dutch and an English text for the analysis
 * windows, together with the dialog numbers from which those ids are built. A caller names a
 * dialog and, for a control or a label, a second number; DialogCaptionId, DialogTextId and
 * DialogLabelId turn these into the id stored beside the text. Code that wants a text must
 * therefore use the same helper with the same numbers as the table. Nothing here changes at run
 * time, so no order of calls is needed.
 */
#pragma once
// The texts of the analysis windows (Black & Scholes, statistics, correlation),
// Dutch and English. Dialog template ids of this area go here too.
#include "bilingual.h"
#include "resource_ids.h"

namespace res_ids {

// Keys the Black & Scholes entries, so it has to match the number of the dialog template and
// differ from the other dialogs. Labels 1 to 8 are field names and a hint; from 50 on come
// messages and further wording. Label 6 doubles its ampersand because Windows static text reads a
// single & as the mark of an access key. The caption keeps a single one, since a title bar draws
// it as it stands.
inline constexpr unsigned IDD_BLACKSCHOLES = 150;
// Two stocks are compared, so several texts come in pairs. "Fonds&1:" and "Fonds&2:" take the
// digits as access keys, the same in both languages, while labels 11 and 12 repeat the names
// without the mark. Label 57 has the numbered places %1 and %2: filled with A and B, its English
// text ends in "A and B". A translation may put the numbered places in another order but must keep
// both.
inline constexpr unsigned IDD_CORRELATION = 152;
// Labels 60 to 70 are short lower-case words for the statistics. Label 66 ends in a bare percent
// sign, so it is plain text and not a pattern to fill in. Label 53 supplies the "*." itself: the
// value for %1 is an extension without a dot, so "abc" gives "(*.abc)". In label 55, %1 is the
// file and %2 is set apart by an empty line.
inline constexpr unsigned IDD_STAT = 208;
// This dialog has a caption and control texts but no labels. Its column choices use the control
// ids 1648 to 1664 without a gap, listed in the table in another order, so a choice must be found
// by id and not by its place. The access keys are unique within each language; for that reason
// Dutch leaves three texts without a key and English five. Check the letters in use before adding
// one.
inline constexpr unsigned IDD_STATCOL = 324;
// "Dialogbox start niet.": a dialog of the price window that cannot start.
inline constexpr unsigned IDS_DIALOG_DID_NOT_START = 21005200;

}  // namespace res_ids

namespace program_strings {

using namespace res_ids;

// The array's length follows from the number of entries, so a text can be added without adjusting
// a count; each entry must be a BilingualString. The order is by dialog and not by id, so a binary
// search would need a sorted copy. Control numbers repeat: 1311 is "..." for Black & Scholes,
// "&Kolommen" for the statistics and "&Selecteer alles" for its columns. Only the dialog number
// passed along keeps these apart. Control 1 and label 1 also differ, through their helpers. Being
// constexpr, the table requires helpers that can run at compile time.
inline constexpr std::array kAnalysisStudyStrings{
    BilingualString{IDS_DIALOG_DID_NOT_START, "Dialogbox start niet.", "The dialog box does not start."},

    // Black & Scholes.
    BilingualString{DialogCaptionId(IDD_BLACKSCHOLES), "Black & Scholes berekening", "Black & Scholes calculation"},
    BilingualString{DialogTextId(IDD_BLACKSCHOLES, 1078), "&Bereken", "&Calculate"},
    BilingualString{DialogTextId(IDD_BLACKSCHOLES, 2), "&Annuleren", "Ca&ncel"},
    BilingualString{DialogTextId(IDD_BLACKSCHOLES, 1080), "&Call", "C&all"},
    BilingualString{DialogTextId(IDD_BLACKSCHOLES, 1081), "&Put", "&Put"},
    BilingualString{DialogTextId(IDD_BLACKSCHOLES, 1859), "&Grafiek", "C&hart"},
    BilingualString{DialogTextId(IDD_BLACKSCHOLES, 1311), "...", "..."},
    BilingualString{DialogLabelId(IDD_BLACKSCHOLES, 1), "&Fonds:", "&Stock:"},
    BilingualString{DialogLabelId(IDD_BLACKSCHOLES, 2), "&Waarde:", "&Value:"},
    BilingualString{DialogLabelId(IDD_BLACKSCHOLES, 3), "&Maand:", "&Month:"},
    BilingualString{DialogLabelId(IDD_BLACKSCHOLES, 4), "&Uitoefenprijs:", "S&trike:"},
    BilingualString{DialogLabelId(IDD_BLACKSCHOLES, 5), "&Datum:", "&Date:"},
    BilingualString{DialogLabelId(IDD_BLACKSCHOLES, 6), "Black && Scholes waarde:", "Black && Scholes value:"},
    BilingualString{DialogLabelId(IDD_BLACKSCHOLES, 7), "Volatility:", "Volatility:"},
    BilingualString{DialogLabelId(IDD_BLACKSCHOLES, 8), "Kies een fonds uit de lijst", "Choose a stock from the list"},
    BilingualString{DialogLabelId(IDD_BLACKSCHOLES, 50), "Datum is incorrect", "The date is not correct"},
    BilingualString{DialogLabelId(IDD_BLACKSCHOLES, 51), "Fonds niet gevonden", "Stock not found"},
    BilingualString{DialogLabelId(IDD_BLACKSCHOLES, 52), "Vul een waarde voor het fonds in",
                    "Fill in a value for the stock"},
    BilingualString{DialogLabelId(IDD_BLACKSCHOLES, 53), "Ongeldige maand", "Invalid month"},
    BilingualString{DialogLabelId(IDD_BLACKSCHOLES, 54), "Vul de uitoefenprijs in", "Fill in the strike"},
    BilingualString{DialogLabelId(IDD_BLACKSCHOLES, 55), "Volatiliteitsberekening", "Volatility calculation"},
    BilingualString{DialogLabelId(IDD_BLACKSCHOLES, 56), "Datum", "Date"},
    BilingualString{DialogLabelId(IDD_BLACKSCHOLES, 57), "Volatiliteit", "Volatility"},
    BilingualString{DialogLabelId(IDD_BLACKSCHOLES, 58), "&Afdrukken", "&Print"},
    BilingualString{DialogLabelId(IDD_BLACKSCHOLES, 59), "Datum    %1", "Date    %1"},
    BilingualString{DialogLabelId(IDD_BLACKSCHOLES, 60), "|Volatiliteit|", "|Volatility|"},

    // Correlation.
    BilingualString{DialogCaptionId(IDD_CORRELATION), "Correlatie", "Correlation"},
    BilingualString{DialogTextId(IDD_CORRELATION, 1191), "&Bereken", "&Calculate"},
    BilingualString{DialogTextId(IDD_CORRELATION, 1086), "Bereken &alle", "Calculate a&ll"},
    BilingualString{DialogTextId(IDD_CORRELATION, 1087), "&Wis", "Cl&ear"},
    BilingualString{DialogTextId(IDD_CORRELATION, 1857), "&Grafiek", "C&hart"},
    BilingualString{DialogTextId(IDD_CORRELATION, 1594), "...", "..."},
    BilingualString{DialogTextId(IDD_CORRELATION, 1312), "...", "..."},
    BilingualString{DialogTextId(IDD_CORRELATION, 2), "&Sluiten", "Cl&ose"},
    BilingualString{DialogLabelId(IDD_CORRELATION, 1), "Fonds&1:", "Stock &1:"},
    BilingualString{DialogLabelId(IDD_CORRELATION, 2), "Fonds&2:", "Stock &2:"},
    BilingualString{DialogLabelId(IDD_CORRELATION, 3), "&Tijdsverschuiving in dagen:", "&Time shift in days:"},
    BilingualString{DialogLabelId(IDD_CORRELATION, 4), "Kies een fonds uit de lijst", "Choose a stock from the list"},
    BilingualString{DialogLabelId(IDD_CORRELATION, 5), "Kleur van de lijn van dit fonds",
                    "Colour of this stock's line"},
    BilingualString{DialogLabelId(IDD_CORRELATION, 10), "Chi", "Chi"},
    BilingualString{DialogLabelId(IDD_CORRELATION, 11), "Fonds1", "Stock1"},
    BilingualString{DialogLabelId(IDD_CORRELATION, 12), "Fonds2", "Stock2"},
    BilingualString{DialogLabelId(IDD_CORRELATION, 13), "T->", "T->"},
    BilingualString{DialogLabelId(IDD_CORRELATION, 50), "Selecteer eerst de fondsen", "First select the stocks"},
    BilingualString{DialogLabelId(IDD_CORRELATION, 51), "Selecteer twee verschillende fondsen !!",
                    "Select two different stocks !!"},
    BilingualString{DialogLabelId(IDD_CORRELATION, 52), "Niet alle correlaties berekend",
                    "Not all correlations were calculated"},
    BilingualString{DialogLabelId(IDD_CORRELATION, 53), "Correlatie tussen fondsen", "Correlation between stocks"},
    BilingualString{DialogLabelId(IDD_CORRELATION, 54), "Datum", "Date"},
    BilingualString{DialogLabelId(IDD_CORRELATION, 55), "Koers", "Price"},
    BilingualString{DialogLabelId(IDD_CORRELATION, 56), "&Afdrukken", "&Print"},
    BilingualString{DialogLabelId(IDD_CORRELATION, 57), "Datum    %1 en %2", "Date    %1 and %2"},
    BilingualString{DialogLabelId(IDD_CORRELATION, 58), "|Correlatie|", "|Correlation|"},
    BilingualString{DialogLabelId(IDD_CORRELATION, 59), "Tijdsverschuiving is geen geheel getal",
                    "The time shift is not a whole number"},

    // Statistics.
    BilingualString{DialogCaptionId(IDD_STAT), "Statistiek", "Statistics"},
    BilingualString{DialogTextId(IDD_STAT, 1293), "&Druk af", "&Print"},
    BilingualString{DialogTextId(IDD_STAT, 1295), "&Exporteer", "&Export"},
    BilingualString{DialogTextId(IDD_STAT, 1311), "&Kolommen", "&Columns"},
    BilingualString{DialogTextId(IDD_STAT, 2), "&Sluiten", "Cl&ose"},
    BilingualString{DialogLabelId(IDD_STAT, 50),
                    "Er zijn geen koersen voor de huidige datum.\nZet de werkdatum bovenin anders.",
                    "There are no prices for the current date.\nSet another working date at the top."},
    BilingualString{DialogLabelId(IDD_STAT, 51), "Informatie verzamelen", "Gathering information"},
    BilingualString{DialogLabelId(IDD_STAT, 52), "Locatie statistiekbestand", "Location of the statistics file"},
    BilingualString{DialogLabelId(IDD_STAT, 53), "Statistiekbestanden (*.%1)", "Statistics files (*.%1)"},
    BilingualString{DialogLabelId(IDD_STAT, 54), "|Statistiek|", "|Statistics|"},
    BilingualString{DialogLabelId(IDD_STAT, 55), "Het statistiekbestand %1 is niet geschreven.\n\n%2",
                    "The statistics file %1 was not written.\n\n%2"},
    BilingualString{DialogLabelId(IDD_STAT, 60), "hoog", "high"},
    BilingualString{DialogLabelId(IDD_STAT, 61), "laag", "low"},
    BilingualString{DialogLabelId(IDD_STAT, 62), "koers", "price"},
    BilingualString{DialogLabelId(IDD_STAT, 63), "datum", "date"},
    BilingualString{DialogLabelId(IDD_STAT, 64), "ultimo", "year end"},
    BilingualString{DialogLabelId(IDD_STAT, 65), "fonds", "stock"},
    BilingualString{DialogLabelId(IDD_STAT, 66), "verschil in %", "change in %"},
    BilingualString{DialogLabelId(IDD_STAT, 67), "jaar", "year"},
    BilingualString{DialogLabelId(IDD_STAT, 68), "maand", "month"},
    BilingualString{DialogLabelId(IDD_STAT, 69), "week", "week"},
    BilingualString{DialogLabelId(IDD_STAT, 70), "dag", "day"},

    // The statistics' columns.
    BilingualString{DialogCaptionId(IDD_STATCOL), "Statistiek kolommen", "Statistics columns"},
    BilingualString{DialogTextId(IDD_STATCOL, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_STATCOL, 2), "&Annuleren", "C&ancel"},
    BilingualString{DialogTextId(IDD_STATCOL, 1311), "&Selecteer alles", "&Select all"},
    BilingualString{DialogTextId(IDD_STATCOL, 1664), "Verschilpercentage &dag", "Change in percent: &day"},
    BilingualString{DialogTextId(IDD_STATCOL, 1662), "Verschilpercentage &maand", "Change in percent: &month"},
    BilingualString{DialogTextId(IDD_STATCOL, 1661), "Verschilpercentage &ultimo", "Change in percent: &year end"},
    BilingualString{DialogTextId(IDD_STATCOL, 1663), "Verschilpercentage &week", "Change in percent: &week"},
    BilingualString{DialogTextId(IDD_STATCOL, 1660), "Verschilpercentage &jaar", "Change in percent: one yea&r"},
    BilingualString{DialogTextId(IDD_STATCOL, 1649), "Hoogste koers vorig jaar: da&tum", "Highest price last year: da&te"},
    BilingualString{DialogTextId(IDD_STATCOL, 1648), "&Hoogste koers vorig jaar: koers", "&Highest price last year: price"},
    BilingualString{DialogTextId(IDD_STATCOL, 1652), "Hoogste koers dit jaar: &koers", "Highest price this year: &price"},
    BilingualString{DialogTextId(IDD_STATCOL, 1653), "Hoogste koers d&it jaar: datum", "Highest price th&is year: date"},
    BilingualString{DialogTextId(IDD_STATCOL, 1651), "Laagste koers vo&rig jaar: datum", "Lowest price last year: dat&e"},
    BilingualString{DialogTextId(IDD_STATCOL, 1650), "&Laagste koers vorig jaar: koers", "&Lowest price last year: price"},
    BilingualString{DialogTextId(IDD_STATCOL, 1654), "Laagste koers dit jaar: ko&ers", "Lowest price this year: pri&ce"},
    BilingualString{DialogTextId(IDD_STATCOL, 1655), "Laa&gste koers dit jaar: datum", "Lowest price this year: date"},
    BilingualString{DialogTextId(IDD_STATCOL, 1659), "Laatste koers", "Last price"},
    BilingualString{DialogTextId(IDD_STATCOL, 1656), "Koers ultimo &vorig jaar", "Price at the end of last year"},
    BilingualString{DialogTextId(IDD_STATCOL, 1657), "Koers vorige week", "Price last week"},
    BilingualString{DialogTextId(IDD_STATCOL, 1658), "Vorige koers", "Previous price"},
};

}  // namespace program_strings
