#pragma once
// The document header at the start of a file written through an archive: the
// five magic bytes 41 CC 10 00 56 and the format version as int32.
#include "archive.h"

#include <cstdint>

void WriteFileHeader(Archive& archive, std::int32_t version);

// The stored version, or -1 when fewer than five bytes come or they are not
// the magic (a stored version of -1 reads the same). A file that ends inside
// the version raises the archive's ArchiveException(EndOfFile).
std::int32_t ReadFileHeader(Archive& archive);

// The check that a file starts with the magic bytes, for Archive::fromFile.
FileTypeCheck DocumentFileType();
