#pragma once
// The texts of manual price entry, dividends, option series, expiration days, Dutch and English.
// Dialog template ids of this area go here too, in namespace res_ids.
#include "bilingual.h"
#include "resource_ids.h"

namespace program_strings {

using namespace res_ids;

inline constexpr std::array<BilingualString, 0> kPriceEntryStrings{};

}  // namespace program_strings
