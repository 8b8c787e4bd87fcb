/*
 * Gives the option construction window its texts in Dutch and English, together with the numbers
 * they are keyed by. The constants in res_ids come first; program_strings then pairs them with
 * texts in two arrays, one for the menu and one for the forms, construction names and messages.
 * Form texts get their key from a dialog number combined with a label or control number,
 * construction names from a base plus an index, and messages from a constant of their own. The
 * arrays are compile-time constants, and the placeholders %1 and %2 stay in the text for the
 * caller to fill.
 */
#pragma once
// The texts of the option construction window: its forms, its context menu,
// the names of the constructions and its messages, Dutch and English.
// Dialog template and message ids of this area go here too, in namespace res_ids.
#include "bilingual.h"
#include "resource_ids.h"

namespace res_ids {

// Besides naming the dialog template, this number is the first argument of the DialogLabelId calls
// for the control form. Changing it therefore moves the keys of that form's sixteen labels too,
// and it still has to match the template.
inline constexpr unsigned IDD_CNSTR_CONTROL = 315;
inline constexpr unsigned IDD_CNSTR_POSITIONS = 316;
inline constexpr unsigned IDR_CNSTRPF = 318;
inline constexpr unsigned IDD_CNSTR_CHOICE = 321;

// Messages of the construction, one block of a hundred.
inline constexpr unsigned IDS_CN_SELECT_STOCK_FIRST = 21004600;
// For a stock that was chosen but has no options. IDS_CN_SELECT_STOCK_FIRST covers no choice at
// all, and IDS_CN_SELECT_RECENT_STOCK a stock whose prices are too old.
inline constexpr unsigned IDS_CN_SELECT_OPTION_STOCK = 21004601;
inline constexpr unsigned IDS_CN_SELECT_RECENT_STOCK = 21004602;
// The text quotes the command "Wijzig fonds..." or "Edit Stock...", so its wording has to follow
// that command when it is renamed. It also tells the user to choose the construction again, which
// fits only when none was built.
inline constexpr unsigned IDS_CN_NO_STRIKE_STEP = 21004603;
// %1 is the list of positions left out and starts on a line of its own, so it may itself run over
// several lines. The limit includes zero: a strike of 0 is dropped just like a negative one.
inline constexpr unsigned IDS_CN_LEGS_SKIPPED = 21004604;
inline constexpr unsigned IDS_CN_NO_POSITION = 21004605;
inline constexpr unsigned IDS_CN_SELECT_ONE_STOCK = 21004606;
inline constexpr unsigned IDS_CN_CANNOT_OPEN = 21004607;
// The text promises that the construction has not been changed. The caller has to read the whole
// portfolio before it replaces any position, or the message would be untrue after a failure
// halfway.
inline constexpr unsigned IDS_CN_DAMAGED = 21004608;
inline constexpr unsigned IDS_CN_NO_FRAME = 21004609;
inline constexpr unsigned IDS_CN_CHOOSE_PORTFOLIO = 21004610;
// Holds only the label a user sees. The "(*.pfd)" is part of that label, and no separate pattern
// follows it.
inline constexpr unsigned IDS_CN_PORTFOLIO_FILTER = 21004611;
inline constexpr unsigned IDS_CN_PRINT_HEADER = 21004612;
// Same words as IDS_CN_SELECT_STOCK_FIRST, but with a full stop. The two need separate numbers
// because a number stands for one pair of texts.
inline constexpr unsigned IDS_CN_SELECT_STOCK_FIRST_FORM = 21004613;
// The last message number before the construction names. New messages can take 21004615 up to
// 21004649; the next number, 21004650, already belongs to the first name.
inline constexpr unsigned IDS_CN_TITLE = 21004614;
// The names of the constructions in the choice list: this base plus the entry's index.
inline constexpr unsigned IDS_CN_ENTRY_BASE = 21004650;

}  // namespace res_ids

namespace program_strings {

using namespace res_ids;

// The first number in a row is its depth: 0 for the menu itself, 1 for the lines under it. The row
// with command 0 has null for both texts, so code that walks the array must test for null before
// it reads a text. Command numbers skip 32905, so they cannot be worked out from a row's position.
inline constexpr std::array kConstructionMenu{
    BilingualMenuLine{0, 0, "CnstrPf", "CnstrPf"},
    BilingualMenuLine{1, 32903, "&Toevoegen", "&Add"},
    BilingualMenuLine{1, 32904, "&Verwijderen", "&Delete"},
    BilingualMenuLine{1, 0, nullptr, nullptr},
    BilingualMenuLine{1, 32906, "&Portefeuille", "&Portfolio"},
};

inline constexpr std::array kConstructionStrings{
    // The control form.
    BilingualString{DialogLabelId(IDD_CNSTR_CONTROL, 1), "Fonds", "Stock"},
    BilingualString{DialogLabelId(IDD_CNSTR_CONTROL, 2), "Koers:", "Price:"},
    BilingualString{DialogLabelId(IDD_CNSTR_CONTROL, 3), "Volatiliteit:", "Volatility:"},
    BilingualString{DialogLabelId(IDD_CNSTR_CONTROL, 4), "Grafiek", "Graph"},
    BilingualString{DialogLabelId(IDD_CNSTR_CONTROL, 5), "&Horizontaal:", "&Horizontal:"},
    BilingualString{DialogLabelId(IDD_CNSTR_CONTROL, 6), "Aandelenkoers", "Share price"},
    BilingualString{DialogLabelId(IDD_CNSTR_CONTROL, 7), "Datum", "Date"},
    BilingualString{DialogLabelId(IDD_CNSTR_CONTROL, 8), "Scenario", "Scenario"},
    BilingualString{DialogLabelId(IDD_CNSTR_CONTROL, 9), "op:", "on:"},
    BilingualString{DialogLabelId(IDD_CNSTR_CONTROL, 10), "Lijnen", "Lines"},
    BilingualString{DialogLabelId(IDD_CNSTR_CONTROL, 11), "Datum:", "Date:"},
    BilingualString{DialogLabelId(IDD_CNSTR_CONTROL, 12), "K-Datum:", "P-Date:"},
    BilingualString{DialogLabelId(IDD_CNSTR_CONTROL, 13), "V-Datum:", "V-Date:"},
    BilingualString{DialogLabelId(IDD_CNSTR_CONTROL, 14), "Lijn %1 tonen", "Show line %1"},
    BilingualString{DialogLabelId(IDD_CNSTR_CONTROL, 15), "Schuif", "Slider"},
    BilingualString{DialogLabelId(IDD_CNSTR_CONTROL, 16), "Lijn %1 kiezen (Alt+%1)", "Choose line %1 (Alt+%1)"},
    // The positions form.
    BilingualString{DialogLabelId(IDD_CNSTR_POSITIONS, 1), "Datum", "Date"},
    BilingualString{DialogLabelId(IDD_CNSTR_POSITIONS, 2), "Fonds", "Stock"},
    BilingualString{DialogLabelId(IDD_CNSTR_POSITIONS, 3), "Actie", "Action"},
    BilingualString{DialogLabelId(IDD_CNSTR_POSITIONS, 4), "Aantal", "Quantity"},
    BilingualString{DialogLabelId(IDD_CNSTR_POSITIONS, 5), "Koers", "Price"},
    BilingualString{DialogLabelId(IDD_CNSTR_POSITIONS, 6), "Kosten", "Costs"},
    // The choice form.
    BilingualString{DialogLabelId(IDD_CNSTR_CHOICE, 1), "&Constructie:", "&Construction:"},
    BilingualString{DialogTextId(IDD_CNSTR_CHOICE, 1640), "&long", "&long"},
    BilingualString{DialogTextId(IDD_CNSTR_CHOICE, 1641), "&short", "&short"},
    // The names of the constructions, in the order of the construction table.
    BilingualString{IDS_CN_ENTRY_BASE + 0, "Call", "Call"},
    BilingualString{IDS_CN_ENTRY_BASE + 1, "Aandelen", "Shares"},
    BilingualString{IDS_CN_ENTRY_BASE + 2, "Aandelen beschermd", "Shares protected"},
    BilingualString{IDS_CN_ENTRY_BASE + 3, "Aandelen Hausse-spread", "Shares bull spread"},
    BilingualString{IDS_CN_ENTRY_BASE + 4, "Aandelen Baisse-spread", "Shares bear spread"},
    BilingualString{IDS_CN_ENTRY_BASE + 5, "Aandelen Hedge", "Shares hedge"},
    BilingualString{IDS_CN_ENTRY_BASE + 6, "Gedekt schrijven", "Covered call"},
    BilingualString{IDS_CN_ENTRY_BASE + 7, "Put", "Put"},
    BilingualString{IDS_CN_ENTRY_BASE + 8, "Call-spread", "Call spread"},
    BilingualString{IDS_CN_ENTRY_BASE + 9, "Put-spread", "Put spread"},
    BilingualString{IDS_CN_ENTRY_BASE + 10, "Variabele Call-spread", "Ratio call spread"},
    BilingualString{IDS_CN_ENTRY_BASE + 11, "Variabele Put-spread", "Ratio put spread"},
    BilingualString{IDS_CN_ENTRY_BASE + 12, "Variabele Call-backspread", "Ratio call backspread"},
    BilingualString{IDS_CN_ENTRY_BASE + 13, "Variabele Put-backspread", "Ratio put backspread"},
    BilingualString{IDS_CN_ENTRY_BASE + 14, "Straddle", "Straddle"},
    BilingualString{IDS_CN_ENTRY_BASE + 15, "Straddle-spread", "Straddle spread"},
    BilingualString{IDS_CN_ENTRY_BASE + 16, "Strangle", "Strangle"},
    BilingualString{IDS_CN_ENTRY_BASE + 17, "Strangle-spread", "Strangle spread"},
    BilingualString{IDS_CN_ENTRY_BASE + 18, "Call-Butterfly", "Call butterfly"},
    BilingualString{IDS_CN_ENTRY_BASE + 19, "Put-Butterfly", "Put butterfly"},
    BilingualString{IDS_CN_ENTRY_BASE + 20, "Optie-future", "Option future"},
    BilingualString{IDS_CN_ENTRY_BASE + 21, "Portefeuille", "Portfolio"},
    BilingualString{IDS_CN_ENTRY_BASE + 22, "Calender Hausse-spread", "Calendar bull spread"},
    BilingualString{IDS_CN_ENTRY_BASE + 23, "Calender Baisse-spread", "Calendar bear spread"},
    BilingualString{IDS_CN_ENTRY_BASE + 24, "Strap", "Strap"},
    BilingualString{IDS_CN_ENTRY_BASE + 25, "Strip", "Strip"},
    BilingualString{IDS_CN_ENTRY_BASE + 26, "Diagonal Hausse-spread", "Diagonal bull spread"},
    BilingualString{IDS_CN_ENTRY_BASE + 27, "Diagonal Baisse-spread", "Diagonal bear spread"},
    BilingualString{IDS_CN_ENTRY_BASE + 28, "Condor", "Condor"},
    // Messages.
    BilingualString{IDS_CN_SELECT_STOCK_FIRST, "Selecteer eerst een fonds", "Select a stock first"},
    BilingualString{IDS_CN_SELECT_STOCK_FIRST_FORM, "Selecteer eerst een fonds.", "Select a stock first."},
    BilingualString{IDS_CN_SELECT_OPTION_STOCK, "Selecteer een optie-fonds.", "Select a stock with options."},
    BilingualString{IDS_CN_SELECT_RECENT_STOCK, "Selecteer een fonds met recente koersen.",
                    "Select a stock with recent prices."},
    BilingualString{IDS_CN_NO_STRIKE_STEP,
                    "Het fonds %1 heeft geen stap tussen de uitoefenprijzen.\n"
                    "Stel die in met \"Wijzig fonds...\" en kies de constructie opnieuw.",
                    "The stock %1 has no step between its strikes.\n"
                    "Set it with \"Edit Stock...\" and choose the construction again."},
    BilingualString{IDS_CN_LEGS_SKIPPED,
                    "De koers ligt te dicht bij 0: deze posities zijn weggelaten, hun uitoefenprijs zou 0 of lager "
                    "zijn:\n%1",
                    "The price is too close to 0: these positions were left out, their strike would be 0 or "
                    "less:\n%1"},
    BilingualString{IDS_CN_NO_POSITION, "Geen huidige positie in portefeuille.",
                    "No current position in the portfolio."},
    BilingualString{IDS_CN_SELECT_ONE_STOCK, "Selecteer een enkel fonds", "Select a single stock"},
    BilingualString{IDS_CN_CANNOT_OPEN, "Kan %1 niet openen", "Cannot open %1"},
    BilingualString{IDS_CN_DAMAGED,
                    "De portefeuille %1 is beschadigd of onvolledig.\nDe constructie is niet gewijzigd.",
                    "The portfolio %1 is damaged or incomplete.\nThe construction has not been changed."},
    BilingualString{IDS_CN_NO_FRAME, "Kan geen Constructie Frame aanmaken", "Cannot make a construction window"},
    BilingualString{IDS_CN_CHOOSE_PORTFOLIO, "Selecteer portefeuille", "Select a portfolio"},
    BilingualString{IDS_CN_PORTFOLIO_FILTER, "Portefeuille Bestanden (*.pfd)", "Portfolio files (*.pfd)"},
    BilingualString{IDS_CN_PRINT_HEADER, "|Constructie %1|", "|Construction %1|"},
    BilingualString{IDS_CN_TITLE, "%1 (%2)", "%1 (%2)"},
};

}  // namespace program_strings
