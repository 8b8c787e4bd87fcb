#pragma once
#include <filesystem>
#include <string>

namespace quorin::testing {

// The throwaway folder that HOME and XDG_CONFIG_HOME point at for this run.
std::filesystem::path testHome();

// A new empty folder under the test home; removed with it at exit.
std::filesystem::path makeTempDir(const std::string& prefix = "t");

// A copy of the bundled sample data folder under the test home, made once per
// run: documents opened from it claim their files, so test processes running
// side by side must not share one folder, nor write beside the sources.
std::filesystem::path sampleData();

// Points XDG_CONFIG_HOME at a new empty folder: the settings (registry)
// that earlier tests of the same run wrote are gone, as when a test runs alone.
void freshSettings();

// Points HOME and XDG_CONFIG_HOME at a fresh folder (called once by the test main).
void isolateUserFolders();

// For its lifetime the C runtime formats and reads numbers with a decimal
// comma, as under a Dutch or German desktop; Available() is false when no such
// locale is installed (the test then skips).
class CommaDecimalLocale {
public:
    CommaDecimalLocale();
    ~CommaDecimalLocale();
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;
    bool Available() const { return m_available; }

private:
    std::string m_previous;
    bool m_available = false;
};

// Source tree and build output folder, as CTest passes them.
std::filesystem::path sourceDir();
std::filesystem::path binDir();

} // namespace quorin::testing
