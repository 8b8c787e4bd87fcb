#pragma once
// Installs the bulk rewrites on their commands: merge, split, delete prices,
// options and stocks on the price window, consolidation on the portfolio
// window. dataDirectory tells where portfolio files are looked for; an empty
// function removes the commands again.
#include <functional>
#include <string>

void InstallBulkRewriteCommands(std::function<std::string()> dataDirectory);
