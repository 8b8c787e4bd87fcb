#pragma once
// The portfolio documents the running application has open, in the order of
// its templates; none when no application runs.
#include <vector>

class CPfDoc;

std::vector<CPfDoc*> OpenPortfolioDocuments();
