#pragma once
// The portfolio files a bulk rewrite may change: every file ending in ".pfd"
// (any case) in the data directory and its sub-folders.
#include <string>
#include <vector>

// Full paths, sorted. Names beginning with '.' (hidden files and folders) are
// skipped, as are files whose permission bits allow no writing (whoever runs
// the program, root included) and links to folders, which could lead outside
// the data directory or round in a circle. An empty directory scans nothing.
std::vector<std::string> ScanPortfolioFiles(const std::string& dataDirectory);
