/*
 * Supplies the Dutch and English wording for two dialogs, the strategy window and the dialog where
 * a strategy is chosen, as a table built at compile time. The dialog numbers feed the id functions
 * for captions, control texts and labels, and the resulting ids tie an entry to its place on the
 * screen. Being inline, the constants can be included by several source files and still be one
 * definition.
 */
#pragma once
// The texts of the strategy window and the strategy choice, Dutch and English.
// Dialog template ids of this area go here too, in namespace res_ids.
#include "bilingual.h"
#include "resource_ids.h"

namespace res_ids {

// The access keys of this dialog are chosen per language. Dutch marks the r in "Sch&rijven"
// because "&Systeemparameters" has the S; in English "&Shares" has the S, so "S&ystem parameters"
// moves to the y. "Annuleren" carries no key, though "&Cancel" does.
inline constexpr unsigned IDD_SELSTRATEGY = 153;
// Control text 1102, "Toon a&lles" or "Show a&ll", is quoted by label 6 of both the today and the
// future overview, without the ampersand. Rename the button and those two messages have to follow.
inline constexpr unsigned IDD_STRATEGY = 158;

}  // namespace res_ids

namespace program_strings {

using namespace res_ids;

// With twelve lettered buttons in the strategy window, a new or changed text needs its access key
// checked in both languages. In English "&Calculate" has the C, so Consistency uses its o, and
// Optimise then moves on to its t. Control texts and labels are numbered apart: in the strategy
// choice, control 1 is "OK" and label 1 is "Classificatie".
inline constexpr std::array kStrategyWindowStrings{
    // The strategy window.
    BilingualString{DialogCaptionId(IDD_STRATEGY), "Strategie", "Strategy"},
    BilingualString{DialogTextId(IDD_STRATEGY, 1093), "Para&meters", "Para&meters"},
    BilingualString{DialogTextId(IDD_STRATEGY, 1094), "&Bereken", "&Calculate"},
    BilingualString{DialogTextId(IDD_STRATEGY, 1095), "Po&rtefeuille", "Po&rtfolio"},
    BilingualString{DialogTextId(IDD_STRATEGY, 1096), "&Grafiek", "&Graph"},
    BilingualString{DialogTextId(IDD_STRATEGY, 1097), "&Toon", "&Show"},
    BilingualString{DialogTextId(IDD_STRATEGY, 1098), "Toe&komst", "F&uture"},
    BilingualString{DialogTextId(IDD_STRATEGY, 1099), "&Consistentie", "C&onsistency"},
    BilingualString{DialogTextId(IDD_STRATEGY, 1100), "&Optimaliseer", "Op&timise"},
    BilingualString{DialogTextId(IDD_STRATEGY, 1101), "&Auto", "&Auto"},
    BilingualString{DialogTextId(IDD_STRATEGY, 1102), "Toon a&lles", "Show a&ll"},
    BilingualString{DialogTextId(IDD_STRATEGY, 1104), "&Herberekening", "R&ecalculation"},
    BilingualString{DialogTextId(IDD_STRATEGY, 1143), ">", ">"},
    BilingualString{DialogTextId(IDD_STRATEGY, 1144), "<", "<"},
    BilingualString{DialogTextId(IDD_STRATEGY, 1233), "Static", "Static"},
    BilingualString{DialogTextId(IDD_STRATEGY, 1283), "&Vandaag", "To&day"},
    BilingualString{DialogLabelId(IDD_STRATEGY, 1), "Performance", "Performance"},
    BilingualString{DialogLabelId(IDD_STRATEGY, 2), "Rendement/Risico", "Return/Risk"},
    BilingualString{DialogLabelId(IDD_STRATEGY, 3), "Gelijkmatigheid", "Evenness"},
    BilingualString{DialogLabelId(IDD_STRATEGY, 4), "Performance is %1", "Performance is %1"},
    BilingualString{DialogLabelId(IDD_STRATEGY, 5), "Kan %1 niet vinden", "Cannot find %1"},
    BilingualString{DialogLabelId(IDD_STRATEGY, 6), "Strategie: %1", "Strategy: %1"},
    BilingualString{DialogLabelId(IDD_STRATEGY, 7), "Kies een fonds", "Choose a stock"},
    BilingualString{DialogLabelId(IDD_STRATEGY, 8), "Vorig fonds met opgeslagen parameters",
                    "Previous stock with stored parameters"},
    BilingualString{DialogLabelId(IDD_STRATEGY, 9), "Volgend fonds met opgeslagen parameters",
                    "Next stock with stored parameters"},
    BilingualString{DialogLabelId(IDD_STRATEGY, 10), "Fonds", "Stock"},
    BilingualString{DialogLabelId(IDD_STRATEGY, 11), "Strategie-%1", "Strategy-%1"},
    BilingualString{DialogLabelId(IDD_STRATEGY, 12), "Dialogbox start niet.", "The dialog box does not start."},
    BilingualString{DialogLabelId(IDD_STRATEGY, 13), "Frame kon niet aangemaakt worden",
                    "The window could not be made"},
    // The strategy choice.
    BilingualString{DialogCaptionId(IDD_SELSTRATEGY), "Selecteer strategie", "Select strategy"},
    BilingualString{DialogTextId(IDD_SELSTRATEGY, 1), "OK", "OK"},
    BilingualString{DialogTextId(IDD_SELSTRATEGY, 2), "Annuleren", "&Cancel"},
    BilingualString{DialogTextId(IDD_SELSTRATEGY, 1331), "&Opties", "&Options"},
    BilingualString{DialogTextId(IDD_SELSTRATEGY, 1333), "&Aandelen", "&Shares"},
    BilingualString{DialogTextId(IDD_SELSTRATEGY, 1335), "Sch&rijven", "&Writing"},
    BilingualString{DialogTextId(IDD_SELSTRATEGY, 1550), "&Systeemparameters", "S&ystem parameters"},
    BilingualString{DialogTextId(IDD_SELSTRATEGY, 57670), "&Help", "&Help"},
    BilingualString{DialogLabelId(IDD_SELSTRATEGY, 1), "Classificatie", "Classification"},
    BilingualString{DialogLabelId(IDD_SELSTRATEGY, 2), "Specificatie", "Specification"},
    BilingualString{DialogLabelId(IDD_SELSTRATEGY, 3), "Selecteer eerst een strategie.", "Select a strategy first."},
    BilingualString{DialogLabelId(IDD_SELSTRATEGY, 4), "Er staan geen strategieën in de strategiemap.",
                    "The strategy folder holds no strategies."},
};

}  // namespace program_strings
