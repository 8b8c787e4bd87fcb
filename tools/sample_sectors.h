#pragma once
// The bundled sample sector file on the sample prices: the twenty stocks in
// five sectors, each sector with the two example strategies, one schema and
// one sector-rotation system over both. Fixed GUIDs, so that the same end
// date always gives the same bytes.
#include "date.h"

#include <filesystem>

class ZSectorDoc;

namespace sample_sectors {

// Fills an empty sector document (no price document is needed).
void Build(ZSectorDoc& doc, ZDate end);

// Writes folder/sample.asr; 0, or 1 after a message on stderr.
int Write(const std::filesystem::path& folder, ZDate end);

}  // namespace sample_sectors
