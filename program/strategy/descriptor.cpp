/*
 * Splits a descriptor at its first bar and joins the three parts again.
 */
#include "descriptor.h"

ZStrategyDescriptor ZStrategyDescriptor::Parse(const std::string& descriptor)
{
    ZStrategyDescriptor result;
    const std::size_t bar = descriptor.find('|');
    if (bar == std::string::npos) {
        result.path = descriptor;
        return result;
    }
    result.path = descriptor.substr(0, bar);
    // A text that ends at the bar gives the letter '\0', not the default 'A'.
    result.letter = bar + 1 < descriptor.size() ? descriptor[bar + 1] : '\0';
    // In "a.sy|S|Opties" the bar is at 4, so the specification starts at 7.
    if (bar + 3 < descriptor.size())
        result.specification = descriptor.substr(bar + 3);
    return result;
}

std::string ZStrategyDescriptor::ToString() const
{
    return path + '|' + letter + '|' + specification;
}
