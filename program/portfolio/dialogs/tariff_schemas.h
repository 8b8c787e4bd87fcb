#pragma once
// The fee schemas as the tariff dialogs edit them, without widgets: the
// fifteen fields and their text forms, the broker presets, and putting an
// edited set of schemas back into a price document.
#include "tariff.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CQuorinDoc;

namespace tariff_schemas {

enum class FieldKind { Money, Amount, Rate };

struct Field {
    std::int32_t ZTariff::*member;
    FieldKind kind;
    unsigned editControl;  // in the schema editor
    unsigned showControl;  // in the schema list
};

// The fifteen values in the order of the editor's fields.
const std::array<Field, 15>& Fields();

// "%1.2f" of cents, "%d" of an amount, "%1.2f%%" of a rate.
std::string ShowText(const Field& field, std::int32_t value);
// The editor's text of a value: as shown, without the percent sign.
std::string EditText(const Field& field, std::int32_t value);
// The number at the start of text (trailing text such as '%' is ignored) in
// the field's unit; empty gives 0.
std::int32_t ParseField(const Field& field, const std::string& text);

// A broker's preset: the schema name and the texts of the fifteen fields.
struct Preset {
    const char* broker;
    std::array<const char*, 15> texts;
};
const std::array<Preset, 5>& Presets();

// A working copy of a schema: origin is the name it had in the document
// (empty for a new one), so that stocks follow a renamed schema.
struct WorkingSchema {
    ZTariff schema;
    std::string origin;
};

// Puts schemas into document: its schema list and default (empty name:
// none), the stocks' references renamed with their schemas, and its fee
// table rebuilt. Returns the stocks that name a schema the document no
// longer has (their trades would cost nothing).
std::vector<std::string> ApplySchemas(CQuorinDoc& document, const std::vector<WorkingSchema>& schemas,
                                      const std::string& defaultName);

}  // namespace tariff_schemas
