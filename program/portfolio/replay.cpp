/*
 * Offers records to the engine and queues the refused ones, which Finish offers again in the order
 * they came. A separate scope object clears the document's margin block and puts the old value
 * back.
 */
#include "replay.h"

#include "message_text.h"
#include "quorin_doc.h"

void ZReplay::Feed(const ZTransaction& t, unsigned message)
{
    // Fed in date order, the list holds one date at a time, so its last entry speaks for all.
    if (!m_pending.empty() && m_pending.back().date < t.date)
        Finish(message);
    if (m_engine.AddTransaction(new ZTransaction(t)) != 0)
        m_pending.push_back(t);
}

void ZReplay::Finish(unsigned message)
{
    for (const ZTransaction& pending : m_pending) {
        const int result = m_engine.AddTransaction(new ZTransaction(pending));
        if (result == 0)
            continue;
        m_engine.ReportError("%s", MessageText(message, {pending.GetShownText(), ZPortfolio::GetErrorText(result)}).c_str());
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
