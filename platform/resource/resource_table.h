#pragma once
// Resources as plain data: string tables, menus and named binary resources.
// The built-in (Dutch) resources and every language module describe
// themselves with one ResourceTable; a language module is a shared library
// that exports a C function returning its table.
#include <cstddef>
#include <cstdint>

struct StringResource {
    unsigned id;
    const char* text;  // UTF-8
};

// One line of a menu. depth 0 is the menu bar. A line with id 0 and a text
// opens a pop-up whose items follow at depth + 1; a line without text is a separator.
struct MenuLine {
    unsigned char depth;
    unsigned id;
    const char* text;
};

struct MenuResource {
    unsigned id;
    const MenuLine* lines;
    std::size_t count;
};

struct CustomResource {
    const char* type;
    const char* name;
    const char* data;
    std::size_t size;
};

inline constexpr std::uint32_t kResourceTableVersion = 1;

struct ResourceTable {
    std::uint32_t version;  // kResourceTableVersion
    const StringResource* strings;
    std::size_t stringCount;
    const MenuResource* menus;
    std::size_t menuCount;
    const CustomResource* customs;
    std::size_t customCount;
};

// A dialog's own texts (caption, control texts, unnumbered labels) are string
// ids made from its template number, so a language module replaces them as
// any other string: template x 1000 is the caption, template x 1000 + control
// id a control's text, template x 1000 + 900 + n the n-th unnumbered label.
constexpr unsigned DialogCaptionId(unsigned templateId) { return templateId * 1000; }
constexpr unsigned DialogTextId(unsigned templateId, unsigned controlId) { return templateId * 1000 + controlId; }
constexpr unsigned DialogLabelId(unsigned templateId, unsigned n) { return templateId * 1000 + 900 + n; }

// The symbol a language module exports: extern "C" const ResourceTable* QuorinResourceTable();
#define QUORIN_RESOURCE_TABLE_SYMBOL "QuorinResourceTable"
using ResourceTableFunction = const ResourceTable* (*)();
