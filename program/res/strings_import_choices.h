/*
 * Supplies the import wizard's captions and button texts and the messages of an import run, in
 * Dutch and English. Captions and buttons are keyed through a page's dialog number, run messages
 * through constants of their own, and kImportChoiceStrings brings both kinds together. Three of
 * the wizard's pages have their dialog numbers from the included headers.
 */
#pragma once
// The import wizard's frame (its pages' captions and its buttons) and the
// import run's texts about the stock a user names for a file, the lines it
// skips and its progress, Dutch and English.
#include "bilingual.h"
#include "resource_ids.h"
#include "strings_import_pages.h"

namespace res_ids {

// The wizard's pages; the first one's texts name the wizard's buttons.
inline constexpr unsigned IDD_IW_START = 269;
inline constexpr unsigned IDD_IW_FILE = 282;
inline constexpr unsigned IDD_IW_IMPORT = 283;
inline constexpr unsigned IDD_IW_FOLDER = 284;
inline constexpr unsigned IDD_IW_NOLOAD = 296;
// The import's questions.
inline constexpr unsigned IDD_ASKCURRENT = 193;
inline constexpr unsigned IDD_IMPORTQ = 279;
inline constexpr unsigned IDD_SELECTTYPE = 280;

inline constexpr unsigned IDS_IMP_ASK_MARK_AUTOMATIC = 21008100;
// %1 is the stock and %2 the file, as in IDS_IMP_ASK_MARK_AUTOMATIC, although this sentence names
// %2 first. One argument order therefore serves both the question and this report.
inline constexpr unsigned IDS_IMP_NOT_MARKED = 21008101;
inline constexpr unsigned IDS_IMP_UNDATED_LINE = 21008102;
// Here %1 is the count and %2 the first skipped line, whereas in IDS_IMP_UNDATED_LINE %1 is the
// line itself. With 3 for %1 it reads "3 lines without a date were skipped"; a single line takes
// the other text.
inline constexpr unsigned IDS_IMP_UNDATED_LINES = 21008103;
inline constexpr unsigned IDS_IMP_PROGRESS = 21008104;
// Says that prices read before the stop were stored, so it fits only if stopping does not undo
// them.
inline constexpr unsigned IDS_IMP_STOPPED = 21008105;

}  // namespace res_ids

namespace program_strings {

using namespace res_ids;

// Each page has a caption row of its own, because the key depends on the dialog number even though
// the words are the same. A page added to the wizard needs its own row too. The button rows are
// keyed under IDD_IW_START alone, with the button's control number as second argument.
inline constexpr std::array kImportChoiceStrings{
    BilingualString{DialogCaptionId(IDD_IW_START), "Import Wizard", "Import Wizard"},
    BilingualString{DialogCaptionId(IDD_IW_FILE), "Import Wizard", "Import Wizard"},
    BilingualString{DialogCaptionId(IDD_IW_IMPORT), "Import Wizard", "Import Wizard"},
    BilingualString{DialogCaptionId(IDD_IW_FOLDER), "Import Wizard", "Import Wizard"},
    BilingualString{DialogCaptionId(IDD_IW_NOLOAD), "Import Wizard", "Import Wizard"},
    BilingualString{DialogCaptionId(IDD_IW_ANALYSE), "Import Wizard", "Import Wizard"},
    BilingualString{DialogCaptionId(IDD_IW_SPREADSHEET), "Import Wizard", "Import Wizard"},
    BilingualString{DialogCaptionId(IDD_IW_HTML), "Import Wizard", "Import Wizard"},
    BilingualString{DialogTextId(IDD_IW_START, 12323), "< V&orige", "< &Back"},
    BilingualString{DialogTextId(IDD_IW_START, 12324), "&Volgende >", "&Next >"},
    BilingualString{DialogTextId(IDD_IW_START, 12325), "&Voltooien", "&Finish"},
    BilingualString{DialogTextId(IDD_IW_START, 2), "Annuleren", "Cancel"},
    BilingualString{IDS_IMP_ASK_MARK_AUTOMATIC,
                    "Fonds %1 moet gemarkeerd zijn voor automatisch invoeren om koersen uit %2 te ontvangen. Nu markeren?",
                    "Stock %1 must be marked for automatic import to receive the prices of %2. Mark it now?"},
    BilingualString{IDS_IMP_NOT_MARKED,
                    "%2 is niet ingevoerd: fonds %1 is niet gemarkeerd voor automatisch invoeren",
                    "%2 was not imported: stock %1 is not marked for automatic import"},
    BilingualString{IDS_IMP_UNDATED_LINE, "Een regel zonder datum is overgeslagen: %1",
                    "A line without a date was skipped: %1"},
    BilingualString{IDS_IMP_UNDATED_LINES, "%1 regels zonder datum zijn overgeslagen, de eerste: %2",
                    "%1 lines without a date were skipped, the first: %2"},
    BilingualString{IDS_IMP_PROGRESS, "Koersen importeren", "Importing prices"},
    BilingualString{IDS_IMP_STOPPED, "Het importeren is gestopt; de koersen tot dan zijn ingevoerd",
                    "The import was stopped; the prices read until then were stored"},
};

}  // namespace program_strings
