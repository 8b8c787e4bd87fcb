#pragma once
// Fixture of the overview tests: four stocks over the last year and a half,
// the example strategy bound on them, the committed fixture files and a
// window host that records what the windows asked of it.
#include "persistence_test_support.h"

#include "com_runtime.h"
#include "flex_grid.h"
#include "modal_test_helper.h"
#include "program_resources.h"
#include "strategy_window_host.h"
#include "test_support.h"

#include <QProcess>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>
#include <filesystem>
#include <memory>

class RecordingWindowHost : public ZStrategyWindowHost {
public:
    void ShowHelpText(const std::string& text, int helpId) override { helpTexts.emplace_back(text, helpId); }
    std::vector<std::pair<std::string, int>> helpTexts;
};

// Prints through the print component's dialog into pdf (print is the
// window's print command); the text pdftotext reads from it.
inline QString PrintToPdf(const std::function<void()>& print, const std::filesystem::path& pdf)
{
    std::string error;
    EXPECT_EQ(RegisterServerLibrary(quorin::testing::binDir() / "libPrintserv.so", &error), S_OK) << error;
    whenModal([&pdf](QWidget* dialog) {
        auto* grid = dialog->findChild<QTableWidget*>("ctl_2002");
        ASSERT_NE(grid, nullptr);
        grid->item(grid->rowCount() - 1, 1)->setText(QString::fromStdString(pdf.string()));
        dialog->findChild<QPushButton*>("ctl_2003")->click();
        dialog->findChild<QPushButton*>("ctl_2")->click();
    });
    print();
    UnregisterServerLibrary(quorin::testing::binDir() / "libPrintserv.so");
    QProcess process;
    process.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

class OverviewTest : public PersistenceTest {
protected:
    void SetUp() override
    {
        PersistenceTest::SetUp();
        quorin::testing::freshSettings();
        LanguageResources().UseDutch();
        m_previousWindowHost = SetStrategyWindowHost(&windowHost);
        int wave = 0;
        for (const char* name : {"Delta", "alfa", "Bravo", "charlie"}) {
            ++wave;
            AddStock(name, MakeDate(2025, 6, 2), pricedata_testing::FixedToday(), [wave](ZDate d) {
                return 2000 + int(400 * std::sin(d.GetDayNumber() / (6.0 + wave)));
            });
        }
        strategy = std::make_unique<ZSy>(&doc, Descriptor('A'));
        ASSERT_TRUE(strategy->IsBound());
    }
    void TearDown() override
    {
        strategy.reset();
        SetStrategyWindowHost(m_previousWindowHost);
        PersistenceTest::TearDown();
    }

    static std::string Descriptor(char letter)
    {
        return examplePlugin("ma_crossover").string() + "|" + letter + "|Aandelen";
    }

    // A committed fixture file copied into the data directory under its own name.
    std::filesystem::path UseFixture(const std::string& name)
    {
        const auto target = DataFile(name);
        std::filesystem::copy_file(std::filesystem::path(OVERVIEW_TESTDATA_DIR) / name, target,
                                   std::filesystem::copy_options::overwrite_existing);
        return target;
    }

    static std::vector<std::string> RowTexts(const CvsFlexGrid& grid, int row)
    {
        std::vector<std::string> texts;
        for (int col = 0; col < grid.GetCols(); ++col)
            texts.push_back(grid.GetTextMatrix(row, col));
        return texts;
    }

    static QPushButton* ButtonOf(QWidget& window, unsigned id)
    {
        return window.findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(id));
    }

    RecordingWindowHost windowHost;
    std::unique_ptr<ZSy> strategy;

private:
    ZStrategyWindowHost* m_previousWindowHost = nullptr;
};
