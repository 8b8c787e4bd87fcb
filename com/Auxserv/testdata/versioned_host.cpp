// A library with a full version block, for the version readers' tests.
#include "version_block.h"

QUORIN_VERSION_BLOCK("FileVersion=7.1.0.3\nTitle=Quorin Test\nInternalName=quorin\n"
                     "LegalCopyright=Copyright (C) 2024 Vendrel\n");

extern "C" int versionedHostMarker() { return 1; }
