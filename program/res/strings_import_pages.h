#pragma once
// The texts of the import type-definition and analysis pages, import management, per-stock import settings, Dutch and English.
// Dialog template ids of this area go here too, in namespace res_ids.
#include "bilingual.h"
#include "resource_ids.h"

namespace program_strings {

using namespace res_ids;

inline constexpr std::array<BilingualString, 0> kImportPageStrings{};

}  // namespace program_strings
