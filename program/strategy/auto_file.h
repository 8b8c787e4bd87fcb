#pragma once
// The bytes of the automatic optimisation file strategy.aut, which the
// automatic rounds and the automatic-optimisation overview share:
// counted strategy name, counted stock name, int16 round, per parameter
// (money first) int32 lower and upper bound, int16 K, then K rows of the
// result table's layout (evaluation, money values, strategy values).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct AutoState {
    // As the file names them; filled also when the file belongs to another.
    std::string strategyName;
    std::string stockName;
    std::int16_t round = 0;
    std::vector<std::int32_t> bounds;               // lower, upper per parameter
    std::vector<std::vector<std::int32_t>> rows;    // the kept rows
};

enum class AutoFile { Missing, OtherOwner, Damaged, Usable };

// The most rows a file keeps.
inline constexpr int kMaxAutoRows = 5;
// From this round on the kept rows count.
inline constexpr int kAutoRoundsBeforeKeeping = 5;

// Reads the whole file for a strategy with paramCount parameters. Nothing is
// taken from a file that is short, too long for those parameters, or states
// kept rows that do not fit its round. A file of another strategy or stock
// (or without a strategy name) is OtherOwner, with the names it holds.
AutoFile ReadAutoFile(const std::string& path, const std::string& strategyName, const std::string& stockName,
                      int paramCount, AutoState* state);
// The same for the file's bytes in memory.
AutoFile ReadAutoBytes(std::span<const std::uint8_t> bytes, const std::string& strategyName,
                       const std::string& stockName, int paramCount, AutoState* state);

std::vector<std::uint8_t> EncodeAutoFile(const std::string& strategyName, const std::string& stockName,
                                         const AutoState& state);
