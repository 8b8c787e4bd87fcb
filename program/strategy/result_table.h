#pragma once
// The optimiser's result table: at most 1000 rows, each the evaluation
// followed by the money-parameter and strategy-parameter values. Row 0 is
// the best row once there is one; the other rows keep no order.
#include <cstdint>
#include <span>
#include <vector>

class StrategyResultTable {
public:
    static constexpr int kRows = 1000;

    explicit StrategyResultTable(int parameterCount)
        : m_width(1 + parameterCount), m_values(static_cast<std::size_t>(kRows * m_width))
    {
    }

    int Width() const { return m_width; }
    int RowsInUse() const { return m_rowsInUse; }
    void SetRowsInUse(int rows) { m_rowsInUse = rows; }
    bool IsFull() const { return m_rowsInUse >= kRows; }

    std::span<std::int32_t> Row(int index)
    {
        return {m_values.data() + static_cast<std::ptrdiff_t>(index) * m_width, static_cast<std::size_t>(m_width)};
    }
    std::span<const std::int32_t> Row(int index) const
    {
        return {m_values.data() + static_cast<std::ptrdiff_t>(index) * m_width, static_cast<std::size_t>(m_width)};
    }

private:
    int m_width;
    int m_rowsInUse = 0;
    std::vector<std::int32_t> m_values;
};
