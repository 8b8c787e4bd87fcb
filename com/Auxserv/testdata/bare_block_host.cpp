// A library whose version block has no file version.
#include "version_block.h"

QUORIN_VERSION_BLOCK("LegalCopyright=none\n");

extern "C" int bareBlockHostMarker() { return 1; }
