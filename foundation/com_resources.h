#pragma once
// The resource handle of the component framework: the resource module
// (platform/docview) whose texts, menus and dialogs are current. Every
// deliverable (the program and each component library) links its own copy of
// the foundation and docview layers, so the handle is per deliverable, as a
// module state is: a component switching to English does not touch its host.
//
// A component library lib<Name>.so carries its Dutch resources built in; its
// English resources are the resource module lib<Name>English.so beside it (a
// shared library exporting QuorinResourceTable, as the program's is).
#include "resource_module.h"

#include <filesystem>

using HINSTANCE = ResourceModule*;

HINSTANCE GetResourceHandle();
// Makes handle current and returns the one it replaces.
HINSTANCE SetResourceHandle(HINSTANCE handle);

// The English resource module of a library: its path without ".so",
// followed by "English.so".
std::filesystem::path EnglishLibraryFor(const std::filesystem::path& library);
