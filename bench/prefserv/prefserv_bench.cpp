// The program's settings dialog declares about 80 items, and "&OK" writes
// every one of them. Declaring 80 items of the common kinds on eight pages,
// and pressing "&OK" with every value changed, against the targets of 100 ms
// and 200 ms; the ratios to the targets are printed at the end (at most 1).
#include "co_settings.h"
#include "dlg_settings.h"
#include "pref_texts.h"
#include "resource_module.h"
#include "registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace prefserv;

namespace {

constexpr int kItems = 80;
constexpr double kDeclareTargetMs = 100;
constexpr double kOkTargetMs = 200;

double g_declareMs = 0;
double g_okMs = 0;

// One settings object as the program declares it: checks, edit fields,
// drop-down lists and radio groups, ten to a page.
class Declared {
public:
    Declared()
    {
        m_object = new CoSettings(nullptr, &m_module);
        m_object->AddRef();
        m_object->Init();
        ISettings* s = m_object->Settings();
        s->SetRoot("HKCU|Software|Vendrel|Quorin");
        s->SetSizes(225, 300, 370);
        for (int id = 1; id <= kItems; ++id) {
            const int kind = (id % 4 == 0) ? 2 : (id % 4 == 1) ? 1 : (id % 4 == 2) ? 4 : 5;
            const std::string page = "Pagina " + std::to_string((id - 1) / 10 + 1);
            const std::string name = "Group" + std::to_string(id % 5) + "|Value" + std::to_string(id);
            s->AddItem(name.c_str(), page.c_str(), kind, id, "Uitleg", 1);
            s->SetLabel(id, ("Instelling " + std::to_string(id)).c_str());
            if (kind == 2 || kind == 5) {
                s->SetItemOption(id, "Eerste", 0);
                s->SetItemOption(id, "Tweede", 1);
            }
            s->SetDefaultInt(id, 0);
        }
    }
    ~Declared() { m_object->Release(); }
    CoSettings* object() const { return m_object; }

private:
    ZComModule m_module;
    CoSettings* m_object;
};

// Visits every page and changes every value, as a user would before "&OK".
void changeEveryValue(ZDlgSettings& dialog, int round)
{
    QTreeWidget* tree = dialog.tree();
    for (int page = 0; page < tree->topLevelItemCount(); ++page) {
        tree->setCurrentItem(tree->topLevelItem(page));
        for (QCheckBox* check : dialog.findChildren<QCheckBox*>())
            check->setChecked(round % 2 == 0);
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
            edit->setText(QString::number(round));
        for (QComboBox* combo : dialog.findChildren<QComboBox*>())
            combo->setCurrentIndex(round % 2);
        for (QRadioButton* radio : dialog.findChildren<QRadioButton*>())
            radio->setChecked(radio->objectName() == QStringLiteral("ctl_%1").arg(5800 + round % 2));
    }
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_Declare80Items(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Declared declared;
        total += millisecondsSince(start);
        benchmark::DoNotOptimize(declared.object());
    }
    g_declareMs = total / static_cast<double>(state.iterations());
    state.counters["ms"] = g_declareMs;
    state.counters["target_ratio"] = g_declareMs / kDeclareTargetMs;
}

void BM_OkWith80ChangedValues(benchmark::State& state)
{
    double total = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Declared declared;
        auto dialog = std::make_unique<ZDlgSettings>(declared.object(), nullptr);
        changeEveryValue(*dialog, ++round);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        dialog->findChild<QPushButton*>("ctl_1")->click();
        total += millisecondsSince(start);
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
    g_okMs = total / static_cast<double>(state.iterations());
    state.counters["ms"] = g_okMs;
    state.counters["target_ratio"] = g_okMs / kOkTargetMs;
}

BENCHMARK(BM_Declare80Items)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OkWith80ChangedValues)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    // A registry of its own, filled as a user's is after the first run.
    const auto config = std::filesystem::temp_directory_path() / ("prefserv-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(config);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The dialog runs in this program, so it takes the component's own texts.
    ResourceModule builtin("Prefserv", prefserv::prefservBuiltinResources());
    SetResourceModule(&builtin);
    { Declared first; }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("declaring %d items: %.1f ms, ratio to the %.0f ms target %.2f\n", kItems, g_declareMs,
                kDeclareTargetMs, g_declareMs / kDeclareTargetMs);
    std::printf("OK with %d changed values: %.1f ms, ratio to the %.0f ms target %.2f\n", kItems, g_okMs,
                kOkTargetMs, g_okMs / kOkTargetMs);
    std::filesystem::remove_all(config);
    return 0;
}
