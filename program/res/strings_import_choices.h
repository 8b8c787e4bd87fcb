#pragma once
// The import run's texts about the stock a user names for a file, the lines
// it skips and its progress, Dutch and English.
#include "bilingual.h"
#include "resource_ids.h"

namespace res_ids {

inline constexpr unsigned IDS_IMP_ASK_MARK_AUTOMATIC = 21008100;
inline constexpr unsigned IDS_IMP_NOT_MARKED = 21008101;
inline constexpr unsigned IDS_IMP_UNDATED_LINE = 21008102;
inline constexpr unsigned IDS_IMP_UNDATED_LINES = 21008103;
inline constexpr unsigned IDS_IMP_PROGRESS = 21008104;
inline constexpr unsigned IDS_IMP_STOPPED = 21008105;

}  // namespace res_ids

namespace program_strings {

using namespace res_ids;

inline constexpr std::array kImportChoiceStrings{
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
