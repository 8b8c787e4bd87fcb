// A library whose version ends in two zeros and which names no title.
#include "version_block.h"

QUORIN_VERSION_BLOCK("FileVersion=7.1.0.0\nInternalName=rond\n");

extern "C" int roundVersionHostMarker() { return 1; }
