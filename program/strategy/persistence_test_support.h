/*
 * Runs persistence tests against a temporary data directory and feeds them exact bytes.
 * PersistenceTest installs its own host in SetUp and puts the previous one back in TearDown, so
 * code that asks for the strategy host reaches the fixture between those calls. The host answers
 * from public fields that a test sets beforehand and counts calls for the test to check
 * afterwards. Bytes builds binary input without going through the archive code.
 */
#pragma once
// Fixtures of the persistence tests: a strategy host with its own data
// directory, a stock chooser and a progress that can stop, and a builder for
// handmade binary fixtures.
#include "engine_test_support.h"
#include "strategy_host.h"
#include "test_support.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class PersistenceHost : public ZStrategyHost {
public:
    explicit PersistenceHost(std::filesystem::path directory) : dir(std::move(directory)) {}

    std::string GetDataPath(const std::string& name) override { return (dir / name).string(); }
    std::string ChooseStock(CQuorinDoc*) override
    {
        ++chooserShown;
        return chosenStock;
    }
    void ShowTotals(ZStrategy&) override { ++totalsShown; }
    std::string FindStrategyDescriptor(const std::string& key) override
    {
        // Failed lookups count too; an unknown key yields an empty string, which
        // ZStratInfo::ComputeSignals takes as not found.
        ++descriptorsAsked;
        const auto it = descriptors.find(key);
        return it == descriptors.end() ? std::string() : it->second;
    }
    // With stopAt 5, positions 0 to 4 return false and 5 onward return true.
    bool StepProgress(std::size_t position, std::size_t) override { return stopAt && position >= stopAt; }

    std::filesystem::path dir;
    std::string chosenStock;
    std::map<std::string, std::string> descriptors;
    std::size_t stopAt = 0;  // 0: never stop
    int chooserShown = 0;
    int totalsShown = 0;
    int descriptorsAsked = 0;
};

// Little-endian bytes written by hand.
class Bytes {
public:
    // The shift works on the unsigned form, so -2 gives FE FF.
    Bytes& i16(std::int16_t v) { return raw({std::uint8_t(v), std::uint8_t(std::uint16_t(v) >> 8)}); }
    Bytes& i32(std::int32_t v)
    {
        const auto u = std::uint32_t(v);
        return raw({std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16), std::uint8_t(u >> 24)});
    }
    // A counted string: int16 length with the NUL, the bytes, the NUL.
    Bytes& counted(const std::string& text)
    {
        // The length includes the NUL, so "ab" becomes 03 00 61 62 00; text longer than 32766
        // characters would not fit the int16.
        i16(static_cast<std::int16_t>(text.size() + 1));
        m_bytes.append(text);
        m_bytes.push_back('\0');
        return *this;
    }
    Bytes& raw(std::initializer_list<std::uint8_t> bytes)
    {
        for (const std::uint8_t b : bytes)
            m_bytes.push_back(static_cast<char>(b));
        return *this;
    }
    Bytes& text(const std::string& t)
    {
        m_bytes += t;
        return *this;
    }
    const std::string& str() const { return m_bytes; }
    std::size_t size() const { return m_bytes.size(); }

private:
    std::string m_bytes;
};

class PersistenceTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_previous = SetStrategyHost(&host);
    }
    void TearDown() override { SetStrategyHost(m_previous); }

    std::filesystem::path DataFile(const std::string& name) const { return host.dir / name; }
    std::size_t FilesInDataDir() const
    {
        // Counts direct entries only, a subdirectory as one.
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(host.dir), {}));
    }

    PersistenceHost host{quorin::testing::makeTempDir("strategy-files")};

private:
    ZStrategyHost* m_previous = nullptr;
};
