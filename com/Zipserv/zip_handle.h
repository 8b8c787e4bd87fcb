#pragma once
// What an IZipfile handle holds: a reader or a writer.
#include "zip_reader.h"
#include "zip_writer.h"

#include <memory>

struct ZZipHandle {
    enum Kind { Reader = 1, Writer = 2 };

    Kind kind;
    std::unique_ptr<ZZipReader> reader; // kind Reader
    std::unique_ptr<ZZipWriter> writer; // kind Writer
};
