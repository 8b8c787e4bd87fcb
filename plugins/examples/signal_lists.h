#pragma once
// Fills the day and code lists that the host hands to SySignals: both keep the
// same size, and neither is written past its capacity.
#include "sy_plugin.h"

class SignalLists {
public:
    SignalLists(ZSyIntList* days, ZSyIntList* codes) : m_days(days), m_codes(codes)
    {
        m_days->size = 0;
        m_codes->size = 0;
    }

    bool full() const { return m_days->size >= m_days->capacity || m_codes->size >= m_codes->capacity; }

    // A signal beyond the lists' capacity is dropped.
    void add(int32_t day, int32_t code)
    {
        if (full())
            return;
        m_days->data[m_days->size++] = day;
        m_codes->data[m_codes->size++] = code;
    }

private:
    ZSyIntList* m_days;
    ZSyIntList* m_codes;
};
