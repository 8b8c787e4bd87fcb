#pragma once
// The bundled sample module over the sample prices and the example
// strategies: a schema, two sub-modules of stock modules (moving averages and
// breakout) and a portfolio node that takes the advice for the sample
// portfolio. The stock modules have no result yet: "Herberekening" or
// "Optimaliseer" fills it. Always the same bytes.
#include <filesystem>

namespace sample_module {

// Writes "sample.mdl" into folder; its portfolio node names "sample.pfd"
// there. False, with a message on stderr, when it cannot be written.
bool Write(const std::filesystem::path& folder);

}  // namespace sample_module
