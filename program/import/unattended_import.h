#pragma once
// The import nobody watches (the batch script's /IMPORT=): the import engine
// run directly on a file or a folder, without the wizard or any window, so
// that nothing can wait for a click. Whatever the wizard would ask becomes a
// line in the import log, and the file it concerns is skipped.
#include <string>
#include <vector>

class CQuorinDoc;

// Imports path (a relative name is taken in dataFolder) into document: a file
// by the one import type that recognises it, a folder by its files changed in
// the last hour. Appends every message to quorinlog.txt in dataFolder and
// returns them; the number of prices stored goes to *stored when given.
std::vector<std::string> ImportUnattended(CQuorinDoc* document, const std::string& path,
                                          const std::string& dataFolder, int* stored = nullptr);
