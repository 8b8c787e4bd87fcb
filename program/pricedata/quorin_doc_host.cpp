/*
 * Keeps the process-wide host pointer and a fallback host for when it is null; the fallback's
 * working date is taken from the calendar on first read and then holds until it is set or stepped.
 */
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

void QuorinDocHost::StepWorkingDate(int direction)
{
    // Stepping a copy means SetWorkingDate runs once, not for each skipped day.
    ZDate date = GetWorkingDate();
    if (direction == 0)
        return;
    // PrevDay and NextDay return non-zero when they cannot move.
    do {
        if ((direction < 0 ? date.PrevDay() : date.NextDay()) != 0)
            break;
    } while (!date.IsTradingDay());
    SetWorkingDate(date);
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
