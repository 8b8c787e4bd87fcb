#pragma once
// A message of the construction from the one text lookup, its %1..%9 filled
// in; the built-in Dutch text stands in while no resource module is current.
#include <initializer_list>
#include <string>
#include <string_view>

std::string ConstructionText(unsigned id, std::initializer_list<std::string_view> args = {});
