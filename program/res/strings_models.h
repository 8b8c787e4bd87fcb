/*
 * Builds a compile-time table, kModelStrings, that ties numeric ids to a Dutch and an English text
 * for three dialogs. DialogCaptionId, DialogTextId and DialogLabelId make an id from a dialog id
 * and, for the last two, a second number, so the dialogs can reuse each other's numbers. Money
 * Generator and the straddle draw their common texts from one macro, expanded once per dialog;
 * Dogs of the Dow lists its own. The enums supply the numbers for DialogLabelId and, like kHelpId,
 * must be declared before the table. The macro is undefined once the table is complete.
 */
#pragma once
// The texts of the model windows (Dogs of the Dow, Money Generator, the
// straddle), Dutch and English. Dialog template ids of this area go here too.
#include "bilingual.h"
#include "resource_ids.h"

namespace res_ids {

// Passed to the id helpers together with numbers that other dialogs use too: 1311 reads "Optimise"
// here but "Overview" under IDD_MONEYGEN. A text belongs to the pair of numbers, not to 1311
// alone.
inline constexpr unsigned IDD_DOGSDOW = 248;
// The macro supplies 21 entries for this dialog; number 1311 is the one entry added by hand.
inline constexpr unsigned IDD_MONEYGEN = 325;
// Has the wording of IDD_MONEYGEN apart from the title, but its Overview text is number 1669
// instead of 1311. Code that serves both windows needs that number per dialog.
inline constexpr unsigned IDD_STRADDLE = 327;

}  // namespace res_ids

namespace program_strings {

using namespace res_ids;

// The texts that Money Generator and the straddle share, by label number.
enum OptionModelLabel : unsigned {
    // Numbers rise by one from here, so kLabelResultTitle is 18. A name inserted halfway shifts
    // the later ones: code that uses the names follows after a rebuild, a bare number does not.
    // Text number 1 is in use as well, for "Show", so DialogLabelId and DialogTextId must yield
    // different ids for the same number.
    kLabelStock = 1,
    kLabelStartCapital,
    kLabelPeriod,
    kLabelStopLoss,
    // The access key differs per language to stay unique within the dialog: English uses P because
    // S already belongs to "Show", while Dutch can use S because "Toon" takes T.
    kLabelStop,
    kLabelPickStock,
    kLabelSelectFirst,
    // %1 takes the stock. It stands in mid-sentence in Dutch and at the end in English, so the
    // message cannot be built by appending the stock to a fixed text.
    kLabelNotFound,
    // The compiler joins the adjacent literals of this text without adding anything, so a piece
    // that breaks off within a sentence needs its own trailing space.
    kLabelNoStrikeStep,
    kLabelProgress,
    // The six column headings run from 11 to 16 without a gap, so counting columns from 0, column
    // 2 is 11 + 2 = 13, kLabelColValue. Reordering them breaks code that counts this way.
    kLabelColStock,
    kLabelColPeriod,
    kLabelColValue,
    kLabelColPerformance,
    kLabelColReturnRisk,
    kLabelColEvenness,
    // The line break before %1 is part of the text, so the inserted list starts on a line of its
    // own without the caller adding one.
    kLabelUnfinanced,
    // Gets the same TITLE as the dialog caption but under its own id, so either can be reworded
    // without the other.
    kLabelResultTitle,
};

// Expands to 21 entries for the dialog IDD. TITLE fills both languages, so a title that needs
// translating does not fit this macro. No comma follows the last entry, because the place of use
// writes it. kHelpId is declared further down, which works because names are looked up where the
// macro is expanded. A text changed here changes in both windows.
#define QUORIN_OPTION_MODEL_STRINGS(IDD, TITLE)                                                                       \
    BilingualString{DialogCaptionId(IDD), TITLE, TITLE},                                                              \
        BilingualString{DialogLabelId(IDD, kLabelResultTitle), TITLE, TITLE},                                         \
        BilingualString{DialogTextId(IDD, 1), "&Toon", "&Show"},                                                      \
        BilingualString{DialogTextId(IDD, kHelpId), "&Help", "&Help"},                                                \
        BilingualString{DialogLabelId(IDD, kLabelStock), "&Fonds:", "S&tock:"},                                       \
        BilingualString{DialogLabelId(IDD, kLabelStartCapital), "Start&kapitaal:", "Start &capital:"},                \
        BilingualString{DialogLabelId(IDD, kLabelPeriod), "Optieperiode (maanden):", "Option period (months):"},      \
        BilingualString{DialogLabelId(IDD, kLabelStopLoss), "Stop &loss:", "Stop &loss:"},                            \
        BilingualString{DialogLabelId(IDD, kLabelStop), "&Stop", "Sto&p"},                                            \
        BilingualString{DialogLabelId(IDD, kLabelPickStock), "Kies een fonds uit de lijst van alle fondsen",          \
                        "Choose a stock from the list of all stocks"},                                                \
        BilingualString{DialogLabelId(IDD, kLabelSelectFirst), "Selecteer eerst een fonds.",                          \
                        "Select a stock first."},                                                                     \
        BilingualString{DialogLabelId(IDD, kLabelNotFound), "Kan het fonds %1 niet vinden.",                          \
                        "Cannot find the stock %1."},                                                                 \
        BilingualString{DialogLabelId(IDD, kLabelNoStrikeStep),                                                       \
                        "Het fonds %1 heeft een optie-increment van 0 cent: er zijn geen optieseries te "             \
                        "simuleren.\nGeef het fonds een optie-increment in zijn optie-instellingen.",                 \
                        "The stock %1 has an option increment of 0 cents: no option series can be "                  \
                        "simulated.\nGive the stock an option increment in its option settings."},                    \
        BilingualString{DialogLabelId(IDD, kLabelProgress), "Berekenen overzicht", "Computing overview"},             \
        BilingualString{DialogLabelId(IDD, kLabelColStock), "Fonds", "Stock"},                                        \
        BilingualString{DialogLabelId(IDD, kLabelColPeriod), "Per.", "Per."},                                         \
        BilingualString{DialogLabelId(IDD, kLabelColValue), "Waarde", "Value"},                                       \
        BilingualString{DialogLabelId(IDD, kLabelColPerformance), "Perf.", "Perf."},                                  \
        BilingualString{DialogLabelId(IDD, kLabelColReturnRisk), "R/R", "R/R"},                                       \
        BilingualString{DialogLabelId(IDD, kLabelColEvenness), "Gelijkm.", "Evenness"},                               \
        BilingualString{DialogLabelId(IDD, kLabelUnfinanced),                                                         \
                        "Deze uitoefeningen konden niet gefinancierd worden en zijn niet geboekt:\n%1",               \
                        "These exercises could not be financed and were not booked:\n%1"}

// One number for the Help text of all three dialogs; the dialog id keeps the entries apart. It
// must stay above kModelStrings, where the macro is expanded.
inline constexpr unsigned kHelpId = 57670;

// Dogs of the Dow, by label number.
enum DogsDowLabel : unsigned {
    // A numbering of its own from 1 to 39 that overlaps OptionModelLabel: kDogsDay and
    // kLabelStartCapital are both 2. Use these names only with IDD_DOGSDOW, or the id points to
    // another text.
    kDogsPeriodGroup = 1,
    kDogsDay,
    kDogsDayOfMonth,
    kDogsDays,
    kDogsWhichGroup,
    // First half of a sentence that kDogsWorstIs ends. The second half lacks its number, which has
    // to be shown between the two: with 30 stocks, "1 is the best stock, 30 is the worst stock."
    kDogsBestIs,
    kDogsWorstIs,
    kDogsFirst,
    kDogsLast,
    kDogsStart,
    // The per cent sign in this label is literal and not a placeholder, as no digit follows it.
    kDogsMin,
    kDogsBestGroup,
    kDogsStableGroup,
    kDogsValue,
    kDogsFoundAt,
    kDogsStability,
    kDogsCriterion,
    kDogsMinimumStocks,
    kDogsStartedAt,
    kDogsSteps,
    kDogsSpeed,
    // Shares access key S with kDogsStopOptimising in both languages, so with both texts on screen
    // at once, S would not select one of them uniquely.
    kDogsStartOptimising,
    kDogsStopOptimising,
    // The four names from here to kDogsEvenness are consecutive, 24 to 27, so an index from 0 to 3
    // can be added to this one.
    kDogsProfit,
    kDogsPerformance,
    kDogsReturnRisk,
    kDogsEvenness,
    // Monday to Friday are consecutive, 28 to 32: kDogsMonday + 2 is 30, kDogsWednesday. There are
    // no weekend names, so an offset of 5 already lands on kDogsErrDayOfMonth.
    kDogsMonday,
    kDogsTuesday,
    kDogsWednesday,
    kDogsThursday,
    kDogsFriday,
    // The text names 28 as the upper bound, the last day that every month has, February included.
    kDogsErrDayOfMonth,
    kDogsErrDays,
    kDogsErrFirstAfterLast,
    // Ranks count from 1, the best stock, so a first stock of 0 points at nothing.
    kDogsErrFirstBelowOne,
    kDogsErrStart,
    kDogsErrMin,
    kDogsResultTitle,
};

// The array size is deduced from the entries, so adding one needs no count to be updated. Each
// entry holds the id, then Dutch, then English; swapping the two texts still compiles and shows up
// only on screen. The two "Place above" entries share their words but not their access keys: 1312
// uses P, 1313 uses R in Dutch and B in English.
inline constexpr std::array kModelStrings{
    QUORIN_OPTION_MODEL_STRINGS(IDD_MONEYGEN, "Money Generator"),
    BilingualString{DialogTextId(IDD_MONEYGEN, 1311), "&Overzicht", "&Overview"},
    QUORIN_OPTION_MODEL_STRINGS(IDD_STRADDLE, "Straddle"),
    BilingualString{DialogTextId(IDD_STRADDLE, 1669), "&Overzicht", "&Overview"},

    BilingualString{DialogCaptionId(IDD_DOGSDOW), "Dogs of Dow", "Dogs of Dow"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsResultTitle), "Dogs of Dow", "Dogs of Dow"},
    BilingualString{DialogTextId(IDD_DOGSDOW, 1403), "&Week", "&Week"},
    BilingualString{DialogTextId(IDD_DOGSDOW, 1404), "&Maand", "&Month"},
    BilingualString{DialogTextId(IDD_DOGSDOW, 1405), "&Kwartaal", "&Quarter"},
    BilingualString{DialogTextId(IDD_DOGSDOW, 1406), "&Jaar", "&Year"},
    BilingualString{DialogTextId(IDD_DOGSDOW, 1407), "&Dagen", "&Days"},
    BilingualString{DialogTextId(IDD_DOGSDOW, 1), "&OK", "&OK"},
    BilingualString{DialogTextId(IDD_DOGSDOW, 2), "&Annuleren", "&Cancel"},
    BilingualString{DialogTextId(IDD_DOGSDOW, 1311), "Op&timaliseren", "Op&timise"},
    BilingualString{DialogTextId(IDD_DOGSDOW, kHelpId), "&Help", "&Help"},
    BilingualString{DialogTextId(IDD_DOGSDOW, 1312), "&Plaats hierboven", "&Place above"},
    BilingualString{DialogTextId(IDD_DOGSDOW, 1313), "Plaats hie&rboven", "Place a&bove"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsPeriodGroup), "Periode", "Period"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsDay), "Dag:", "Day:"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsDayOfMonth), "Dag van de maand:", "Day of the month:"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsDays), "Aantal dagen:", "Number of days:"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsWhichGroup), "Welke fondsen", "Which stocks"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsBestIs), "1 is beste fonds,", "1 is the best stock,"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsWorstIs), "is slechtste fonds.", "is the worst stock."},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsFirst), "1e fonds:", "First stock:"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsLast), "Laatste fonds:", "Last stock:"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsStart), "Startkapitaal:", "Start capital:"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsMin), "Minimum verschil (%):", "Minimum difference (%):"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsBestGroup), "Beste tot nu toe", "Best so far"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsStableGroup), "Beste stabiele maximum tot nu toe",
                    "Best stable maximum so far"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsValue), "Waarde:", "Value:"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsFoundAt), "Gevonden om:", "Found at:"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsStability), "Stabiliteit:", "Stability:"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsCriterion), "Optimaliseer op:", "Optimise on:"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsMinimumStocks), "Minimum aantal fondsen:",
                    "Minimum number of stocks:"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsStartedAt), "Gestart om:", "Started at:"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsSteps), "Aantal optimalisaties:", "Optimisations:"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsSpeed), "Gemiddelde snelheid (opt./s.):",
                    "Average speed (opt./s):"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsStartOptimising), "&Start optimalisatie", "&Start optimising"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsStopOptimising), "&Stop optimalisatie", "&Stop optimising"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsProfit), "Winst", "Profit"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsPerformance), "Performance", "Performance"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsReturnRisk), "Rendement/Risico", "Return/Risk"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsEvenness), "Gelijkmatigheid", "Evenness"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsMonday), "Maandag", "Monday"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsTuesday), "Dinsdag", "Tuesday"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsWednesday), "Woensdag", "Wednesday"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsThursday), "Donderdag", "Thursday"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsFriday), "Vrijdag", "Friday"},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsErrDayOfMonth), "Dag van de maand moet tussen 1 en 28 liggen.",
                    "The day of the month must lie between 1 and 28."},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsErrDays), "Aantal dagen is incorrect.",
                    "The number of days is incorrect."},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsErrFirstAfterLast), "1e fonds moet kleiner zijn dan laatste fonds.",
                    "The first stock must not come after the last stock."},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsErrFirstBelowOne), "1e fonds moet minstens 1 zijn.",
                    "The first stock must be at least 1."},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsErrStart), "Startkapitaal is te klein.",
                    "The start capital is too small."},
    BilingualString{DialogLabelId(IDD_DOGSDOW, kDogsErrMin), "Minimum verschil moet tussen 0 en 100 liggen.",
                    "The minimum difference must lie between 0 and 100."},
};

#undef QUORIN_OPTION_MODEL_STRINGS

}  // namespace program_strings
