#pragma once
// Embeds a version block in the program or library that includes this in one
// of its sources, for the about box and the system report to read from the
// file: "Name=value" lines, FileVersion as four numbers, for example
//   QUORIN_VERSION_BLOCK("FileVersion=7.1.0.3\nTitle=Quorin\nInternalName=quorin\n"
//                        "LegalCopyright=Copyright (C) Vendrel\n");
#define QUORIN_VERSION_BLOCK(text) \
    [[gnu::used, gnu::section(".qversion")]] static const char quorinVersionBlock[] = text
