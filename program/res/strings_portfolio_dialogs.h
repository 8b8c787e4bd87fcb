#pragma once
// The texts of the portfolio dialogs: transactions, delete, split, missing prices, tariffs, Dutch and English.
// Dialog template ids of this area go here too, in namespace res_ids.
#include "bilingual.h"
#include "resource_ids.h"

namespace program_strings {

using namespace res_ids;

inline constexpr std::array<BilingualString, 0> kPortfolioDialogStrings{};

}  // namespace program_strings
