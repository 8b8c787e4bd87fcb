#pragma once
// The texts of merge, delete prices and options, split and delete-stocks wizards, consolidation, Dutch and English.
// Dialog template ids of this area go here too, in namespace res_ids.
#include "bilingual.h"
#include "resource_ids.h"

namespace program_strings {

using namespace res_ids;

inline constexpr std::array<BilingualString, 0> kBulkRewriteStrings{};

}  // namespace program_strings
