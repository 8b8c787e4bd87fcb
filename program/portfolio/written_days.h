#pragma once
// The days a portfolio engine wrote into its day series since they were last
// emptied, so that a replay over the same window empties only them: mostly
// one day a trade, kept as joined spans.
#include <algorithm>
#include <vector>

class ZWrittenDays {
public:
    struct Span {
        unsigned firstDay;
        unsigned lastDay;
    };

    void Note(unsigned firstDay, unsigned lastDay)
    {
        // Days are mostly written in ascending order: a span next to the last one joins it.
        if (!m_spans.empty()) {
            Span& last = m_spans.back();
            if (firstDay <= last.lastDay + 1 && lastDay + 1 >= last.firstDay) {
                last = {std::min(last.firstDay, firstDay), std::max(last.lastDay, lastDay)};
                return;
            }
        }
        m_spans.push_back({firstDay, lastDay});
    }
    // The realised result is written on transaction days only.
    void NoteRealised(unsigned day) { m_realisedDays.push_back(day); }
    void Forget()
    {
        m_spans.clear();
        m_realisedDays.clear();
    }

    const std::vector<Span>& Spans() const { return m_spans; }
    const std::vector<unsigned>& RealisedDays() const { return m_realisedDays; }

private:
    std::vector<Span> m_spans;
    std::vector<unsigned> m_realisedDays;
};
