#include "quorin_doc_host.h"

namespace {
QuorinDocHost* g_host = nullptr;
}

ZDate QuorinDocHost::GetWorkingDate()
{
    if (m_workingDate.IsNull())
        m_workingDate = ZCalendar::Today();
    return m_workingDate;
}

void QuorinDocHost::SetWorkingDate(const ZDate& date)
{
    m_workingDate = date;
}

QuorinDocHost* SetQuorinDocHost(QuorinDocHost* host)
{
    QuorinDocHost* previous = g_host;
    g_host = host;
    return previous;
}

QuorinDocHost& GetQuorinDocHost()
{
    static QuorinDocHost defaults;
    return g_host ? *g_host : defaults;
}
