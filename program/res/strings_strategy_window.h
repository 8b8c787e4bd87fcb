#pragma once
// The texts of the strategy window and the strategy choice, Dutch and English.
// Dialog template ids of this area go here too, in namespace res_ids.
#include "bilingual.h"
#include "resource_ids.h"

namespace program_strings {

using namespace res_ids;

inline constexpr std::array<BilingualString, 0> kStrategyWindowStrings{};

}  // namespace program_strings
