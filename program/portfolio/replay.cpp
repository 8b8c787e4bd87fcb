#include "replay.h"

#include "quorin_doc.h"

void ZReplay::Feed(const ZTransaction& t, const char* retryFormat)
{
    if (!m_pending.empty() && m_pending.back().date < t.date)
        Finish(retryFormat);
    if (m_engine.AddTransaction(new ZTransaction(t)) != 0)
        m_pending.push_back(t);
}

void ZReplay::Finish(const char* retryFormat)
{
    for (const ZTransaction& pending : m_pending) {
        const int result = m_engine.AddTransaction(new ZTransaction(pending));
        if (result == 0)
            continue;
        m_engine.ReportError(retryFormat, pending.GetText().c_str(), ZPortfolio::GetErrorText(result).c_str());
        if (m_firstError == 0)
            m_firstError = result;
    }
    m_pending.clear();
}

ZMarginBlockHold::ZMarginBlockHold(CQuorinDoc* document) : m_document(document)
{
    if (m_document) {
        m_block = m_document->marginSettings.block;
        m_document->marginSettings.block = false;
    }
}

ZMarginBlockHold::~ZMarginBlockHold()
{
    if (m_document)
        m_document->marginSettings.block = m_block;
}
