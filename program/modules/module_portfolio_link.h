#pragma once
// Linking a portfolio to a sub-module for advice: the rules of the
// module-portfolio wizard without its pages. The sub-module gets the logical
// name as its read-only "Portefeuille", and a new portfolio node below the
// portfolio container gives advice under that name for the portfolio file,
// which is made first when it is new (one Deposit of the start capital).
#include "date.h"

#include <cstdint>
#include <optional>
#include <string>

class CQuorinDoc;
class ZModule;
class ZModuleDoc;

// "<root> --> ... --> <target>" by their names.
std::string ModulePath(const ZModuleDoc& doc, const ZModule& target);

// The start capital in cents; empty when it is not above 0 or too large.
std::optional<std::int32_t> StartCapitalCents(const std::string& text);

// A portfolio file's full path: inside the data directory unless absolute.
std::string PortfolioPath(const std::string& name);
// A new portfolio's file: the name with the extension "pfd", as PortfolioPath.
std::string NewPortfolioPath(std::string name);

// Whether an existing portfolio's path may be chosen: it ends in ".pfd" in any case.
bool HasPortfolioExtension(const std::string& path);

// The logical name offered first: the target's "Portefeuille", else its name.
std::string InitialLogicalName(const ZModule& target);
// Not empty, and the target's own "Portefeuille" or used by no module of the tree.
bool IsLogicalNameValid(const ZModuleDoc& doc, const ZModule& target, const std::string& name);

// The name of a new portfolio node for file, unique among the container's children.
std::string UniquePortfolioNodeName(const ZModule& container, const std::string& file);

// Makes path, which must not exist yet, as a portfolio holding one Deposit of
// cents on date; false (after a message) when it cannot.
bool CreatePortfolioFile(const std::string& path, std::int32_t cents, ZDate date, CQuorinDoc* prices);

struct ZPortfolioLink {
    std::string file;  // the portfolio file's full path
    std::optional<std::int32_t> newCapitalCents;  // set: the file is new, made with this Deposit
    std::string logicalName;
    bool advice = true;  // advice portfolio, else automatic
};

// Links as described above; false (after a message, tree unchanged) when
// the tree has no portfolio container or a new file cannot be made.
bool LinkPortfolio(ZModuleDoc& doc, ZModule& target, const ZPortfolioLink& link);
