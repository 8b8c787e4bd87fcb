#pragma once
// The portfolio documents the running application has open, in the order of
// its templates; none when no application runs.
#include <string>
#include <vector>

class CPfDoc;

std::vector<CPfDoc*> OpenPortfolioDocuments();

// Work that reads portfolio files straight from disk needs them closed:
// when any of paths is open, asks the user, saves the modified ones and
// closes them. False when the user declines or a save fails (that one and
// the rest stay open, nothing is lost).
bool ClosePortfolioDocuments(const std::vector<std::string>& paths);
