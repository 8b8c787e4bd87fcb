/*
 * Walks a list of stock modules for an optimiser and writes results back to them. A cursor marks
 * the current row: strategy, stock, result and schema are looked up for that row until Next moves
 * on, and past the end Row gives null. GetStratInfo and GetSchema return pointers to members, so a
 * later call overwrites what an earlier one handed out. StoreResult saves the record that
 * GetStratInfo filled, so that call must come first, for the same row.
 */
#include "module_optimize.h"

#include "module_doc.h"
#include "quorin_doc.h"
#include "text_format.h"

#include <charconv>

namespace {

namespace props = module_props;

// Other texts, an empty one included, give 0.
int EvaluationCode(const std::string& text)
{
    if (text == "Rendement/Risico")
        return 1;
    if (text == "Gelijkmatigheid")
        return 2;
    return 0;
}

}  // namespace

// Blanks and a plus sign are skipped by hand because from_chars accepts neither. So " +42x" gives
// 42, while text without digits or a number out of range leaves the 0.
long ReadStoredLong(const std::string& text)
{
    std::size_t at = text.find_first_not_of(" \t\n\r\f\v");
    if (at == std::string::npos)
        return 0;
    if (text[at] == '+')
        ++at;
    long value = 0;
    std::from_chars(text.data() + at, text.data() + text.size(), value);
    return value;
}

// The row pointers are not owned: the document and these modules must outlive this object.
ZCBModuleOptimize::ZCBModuleOptimize(ZModuleDoc& doc, std::vector<ZStockModule*> rows)
    : m_doc(doc), m_rows(std::move(rows))
{
}

ZStockModule* ZCBModuleOptimize::Row() const
{
    return m_cursor < m_rows.size() ? m_rows[m_cursor] : nullptr;
}

CQuorinDoc* ZCBModuleOptimize::GetDocument()
{
    return m_doc.PriceDocument();
}

std::string ZCBModuleOptimize::GetStrategy()
{
    const ZStockModule* row = Row();
    return row ? m_doc.ResolveStrategy(m_doc.GetEffectiveProperty(row, props::kStrategy)) : std::string();
}

int ZCBModuleOptimize::GetCount()
{
    return static_cast<int>(m_rows.size());
}

ZStock* ZCBModuleOptimize::GetStock()
{
    const ZStockModule* row = Row();
    CQuorinDoc* prices = m_doc.PriceDocument();
    return row && prices ? prices->FindStock(m_doc.GetEffectiveProperty(row, props::kStock)) : nullptr;
}

ZStratInfo* ZCBModuleOptimize::GetStratInfo()
{
    const ZStockModule* row = Row();
    // Starting from an empty record keeps the parameters of the previous row from staying in the
    // lists.
    m_info = ZStratInfo();
    if (!row)
        return &m_info;
    m_info.date = static_cast<std::int32_t>(ReadStoredLong(m_doc.GetEffectiveProperty(row, props::kDate)));
    m_info.key = m_doc.GetEffectiveProperty(row, props::kStrategy);
    m_info.value = static_cast<std::int32_t>(ReadStoredLong(m_doc.GetEffectiveProperty(row, props::kValue)));
    for (const ZModuleParam& parameter : row->Parameters()) {
        m_info.paramNames.push_back(parameter.name);
        m_info.paramValues.push_back(parameter.value);
    }
    return &m_info;
}

ZStratSchema* ZCBModuleOptimize::GetSchema()
{
    const ZStockModule* row = Row();
    const std::string name = row ? m_doc.GetEffectiveProperty(row, props::kSchema) : std::string();
    const ZModule* schema = m_doc.FindSchema(name);
    if (!schema)
        return nullptr;
    const auto value = [&](const char* property) { return m_doc.GetEffectiveProperty(schema, property); };
    m_schema.name = name;
    m_schema.maxTransaction = ParseNumber(value(props::kMaxTransaction));
    m_schema.initialDeposit = static_cast<int>(ReadStoredLong(value(props::kDeposit)));
    m_schema.period = static_cast<int>(ReadStoredLong(value(props::kPeriod)));
    m_schema.consistency = static_cast<int>(ReadStoredLong(value(props::kConsistency)));
    m_schema.evaluation = EvaluationCode(value(props::kEvaluation));
    return &m_schema;
}

void ZCBModuleOptimize::Next()
{
    ++m_cursor;
}

bool ZCBModuleOptimize::StoreResult()
{
    ZStockModule* row = Row();
    if (!row)
        return false;
    // Values that the caller changed through the pointer from GetStratInfo reach the module here.
    row->SetProperty(props::kDate, std::to_string(m_info.date));
    row->SetProperty(props::kValue, std::to_string(m_info.value));
    // Parameters are matched by name, not by position; a name the module lacks is skipped, and the
    // shorter list sets the end.
    for (std::size_t i = 0; i < m_info.paramNames.size() && i < m_info.paramValues.size(); ++i)
        if (ZModuleParam* parameter = row->FindParameter(m_info.paramNames[i]))
            parameter->value = m_info.paramValues[i];
    m_doc.SetModifiedFlag(true);
    // The module has already changed at this point, so false after a failed save does not mean
    // that the old values are back.
    return m_doc.DoFileSave();
}
