#pragma once
// The file of the program or shared library that holds a piece of code.
#include <filesystem>

// The absolute path of the module whose code or data holds address; a
// component library passes the address of one of its own objects.
std::filesystem::path LibraryPathOfAddress(const void* address);
