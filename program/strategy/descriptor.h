#pragma once
// A strategy descriptor: "<plug-in path>|<classification letter>|<specification>".
#include <string>

struct ZStrategyDescriptor {
    std::string path;
    char letter = 'A';
    std::string specification;

    // A descriptor without "|" names a plug-in file alone, as a share strategy.
    static ZStrategyDescriptor Parse(const std::string& descriptor);
    std::string ToString() const;
};
