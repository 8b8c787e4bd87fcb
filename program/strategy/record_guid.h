#pragma once
// The GUIDs that name strategy records and schemas: new ones, and their
// 16-byte stored form (Data1, Data2, Data3 little-endian, then Data4).
#include "com_types.h"

class Archive;

// A new random GUID (version 4).
GUID NewGuid();
void WriteGuid(Archive& ar, const GUID& guid);
// Throws ArchiveException when fewer than 16 bytes remain.
GUID ReadGuid(Archive& ar);
