/*
 * Lets the user choose a strategy plug-in, a classification and a specification, and writes them
 * to the caller's string as path|letter|specification. The constructor fills the list from the
 * catalog, builds the controls and ends with Initialise, which restores the last choice from the
 * profile. Selecting a strategy reloads the specifications from its file, and each change passes
 * through UpdateOkButton. accept checks the choice again, writes the result and stores it for the
 * next time.
 */
#include "sel_strategy_dialog.h"

#include "message_box.h"
#include "profile.h"
#include "strategy_catalog.h"
#include "strategy_window_host.h"
#include "strings_strategy_window.h"
#include "sy_version_info.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr const char* kSection = "SelStrategy";

// The stored classification number of each letter.
constexpr char kLetters[] = {'O', 'F', 'A', 'S', 'W', 'P'};

// The position in kLetters is the stored number, so the order of that array must not change: A
// gives 2 and P gives 5. An unknown letter would give 6, which Initialise ignores as out of range.
int classificationNumber(char letter)
{
    const auto* at = std::find(std::begin(kLetters), std::end(kLetters), letter);
    return static_cast<int>(at - std::begin(kLetters));
}

}  // namespace

ZSelStrategy::ZSelStrategy(std::string* result, const ZStrategyCatalog* catalog, QWidget* owner)
    : ZDialog(res_ids::IDD_SELSTRATEGY, owner), m_result(result)
{
    // Cleared at the start, so the caller finds an empty string when the dialog is cancelled.
    m_result->clear();
    if (catalog) {
        m_notice = catalog->Notice();
        // One line per plug-in file, however many specifications it offers.
        for (std::size_t i = 0; i < catalog->Count(); ++i) {
            const std::string& path = catalog->Paths()[i];
            const bool listed = std::any_of(m_plugins.begin(), m_plugins.end(),
                                            [&path](const Plugin& plugin) { return plugin.path == path; });
            if (!listed)
                m_plugins.push_back({catalog->InternalNames()[i], path});
        }
    }
    if (m_notice.empty())
        m_notice = LabelText(4).toStdString();

    m_list = Control(new QListWidget, 1000);
    m_list->setSortingEnabled(true);
    for (const Plugin& plugin : m_plugins)
        m_list->addItem(QString::fromStdString(plugin.internalName));
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { OnStrategySelected(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });

    m_shares = Control(new QRadioButton(ControlText(1333)), 1333);
    m_options = Control(new QRadioButton(ControlText(1331)), 1331);
    m_writing = Control(new QCheckBox(ControlText(1335)), 1335);
    m_systemParameters = Control(new QCheckBox(ControlText(1550)), 1550);
    // clicked fires for the user's clicks and not for setChecked, so Initialise has to call
    // ShowWriting itself.
    connect(m_options, &QRadioButton::clicked, this, [this] {
        ShowWriting(true);
        UpdateOkButton();
    });
    connect(m_shares, &QRadioButton::clicked, this, [this] {
        ShowWriting(false);
        UpdateOkButton();
    });
    auto* classification = new QGroupBox(LabelText(1));
    auto* classes = new QGridLayout(classification);
    classes->addWidget(m_shares, 0, 0);
    classes->addWidget(m_options, 0, 1);
    classes->addWidget(m_writing, 0, 2);
    classes->addWidget(m_systemParameters, 1, 0, 1, 3);

    m_specification = Control(new QComboBox, 1334);
    connect(m_specification, &QComboBox::currentIndexChanged, this, [this] { UpdateOkButton(); });
    auto* specification = new QGroupBox(LabelText(2));
    (new QHBoxLayout(specification))->addWidget(m_specification);

    QDialogButtonBox* buttons = ButtonRow({kOkControl, kCancelControl, kHelpControl});
    m_ok = buttons->findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(kOkControl));
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [] { GetStrategyWindowHost().ShowHelp(kHelpId); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(classification);
    layout->addWidget(specification);
    layout->addWidget(buttons);
    // Has to come last: restoring the stored strategy runs OnStrategySelected, which uses the
    // specification box, the radio buttons and m_ok.
    Initialise();
}

void ZSelStrategy::Initialise()
{
    m_specification->setEnabled(false);
    ShowWriting(false);
    m_writing->setChecked(false);
    UpdateOkButton();

    const std::string stored = GetProfileString(kSection, "Strategy", "");
    if (!stored.empty()) {
        // Matches on the start of the name, so the stored text may also select a longer name that
        // begins with it; the first match wins.
        const QList<QListWidgetItem*> found = m_list->findItems(QString::fromStdString(stored), Qt::MatchStartsWith);
        if (!found.isEmpty())
            m_list->setCurrentItem(found.front());
        OnStrategySelected();
    }

    // Without a stored number the default 1 selects F: options, with neither writing nor system
    // parameters. A number outside 0 to 5 leaves both radio buttons unchecked, and OK stays
    // disabled until the user picks one.
    const int number = GetProfileInt(kSection, "Classification", 1);
    if (number >= 0 && number < int(std::size(kLetters))) {
        const char letter = kLetters[number];
        const bool options = letter == 'O' || letter == 'F' || letter == 'W' || letter == 'P';
        (options ? m_options : m_shares)->setChecked(true);
        m_systemParameters->setChecked(letter == 'O' || letter == 'S' || letter == 'P');
        ShowWriting(options);
        m_writing->setChecked(letter == 'W' || letter == 'P');
    }

    // Must follow the selection of the strategy, which fills this box. A stored specification that
    // the plug-in does not offer is ignored, and the first one stays selected.
    const std::string specification = GetProfileString(kSection, "Specification", "");
    const int storedIndex = m_specification->findText(QString::fromStdString(specification));
    if (!specification.empty() && storedIndex >= 0)
        m_specification->setCurrentIndex(storedIndex);
    UpdateOkButton();
}

void ZSelStrategy::showEvent(QShowEvent* event)
{
    ZDialog::showEvent(event);
    // Nothing to choose from: say why, with the help on setting up strategies.
    if (m_plugins.empty() && !m_noticeShown) {
        // A dialog can get more than one show event; the flag keeps the notice to the first.
        m_noticeShown = true;
        GetStrategyWindowHost().ShowHelpText(m_notice, kHelpId);
    }
}

// Looks the plug-in up by its text because the list is sorted, so its row numbers do not match the
// indexes of m_plugins. The result points into m_plugins and is null when no item is selected.
const ZSelStrategy::Plugin* ZSelStrategy::SelectedPlugin() const
{
    const QListWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected())
        return nullptr;
    const std::string name = item->text().toStdString();
    const auto it = std::find_if(m_plugins.begin(), m_plugins.end(),
                                 [&name](const Plugin& plugin) { return plugin.internalName == name; });
    return it == m_plugins.end() ? nullptr : &*it;
}

void ZSelStrategy::OnStrategySelected()
{
    const Plugin* plugin = SelectedPlugin();
    // Disabled until specifications are known. UpdateOkButton takes a disabled box as needing no
    // choice, so a plug-in without specifications can still be chosen.
    m_specification->setEnabled(false);
    if (!plugin) {
        UpdateOkButton();
        return;
    }
    // Clearing and refilling the box would otherwise fire UpdateOkButton for each change of index;
    // the call at the end does it once, in the final state.
    const QSignalBlocker quiet(m_specification);
    m_specification->clear();
    // Read as data: choosing runs no code of the plug-in.
    const SyVersionRead version = ReadSyVersionInfo(plugin->path);
    // A file whose version data cannot be read counts as having no specifications and stays
    // selectable.
    const int count = version.status == SyVersionRead::Ok ? version.info.SpecCount() : 0;
    QStringList specifications;
    for (int i = 0; i < count; ++i) {
        const std::string* specification = version.info.Spec(i);
        if (!specification) {
            // An incomplete list: the plug-in is chosen without a specification.
            specifications.clear();
            break;
        }
        specifications << QString::fromStdString(*specification);
    }
    // Sorted before filling, so the preselected index 0 is the first by sort order and not the
    // first the plug-in lists.
    specifications.sort();
    m_specification->addItems(specifications);
    // A strategy is chosen ready to use: its first specification stands until
    // the user picks another, so OK, Enter and a double click work at once.
    m_specification->setCurrentIndex(specifications.isEmpty() ? -1 : 0);
    m_specification->setEnabled(!specifications.isEmpty());
    UpdateOkButton();
}

// OK needs a plug-in, one of the two radio buttons and, when the box is enabled, a specification.
void ZSelStrategy::UpdateOkButton()
{
    const bool specified = !m_specification->isEnabled() || m_specification->currentIndex() >= 0;
    m_ok->setEnabled(SelectedPlugin() && specified && (m_options->isChecked() || m_shares->isChecked()));
}

void ZSelStrategy::ShowWriting(bool shown)
{
    // Hiding keeps the check mark. That does no harm, as accept reads this box only when options
    // are chosen, and the mark is still there when the user returns to options.
    m_writing->setVisible(shown);
}

// A double click in the list arrives here even while OK is disabled, so the conditions are tested
// again before anything is written.
void ZSelStrategy::accept()
{
    const Plugin* plugin = SelectedPlugin();
    if (!plugin) {
        Alert("%s", LabelText(3).toStdString().c_str());
        return;
    }
    const bool system = m_systemParameters->isChecked();
    // Options give P or W with writing and O or F without, the first of each pair with system
    // parameters; shares give S or A. Shares with system parameters thus yield
    // path|S|specification and the stored number 3.
    char letter = 0;
    if (m_options->isChecked())
        letter = m_writing->isChecked() ? (system ? 'P' : 'W') : (system ? 'O' : 'F');
    else if (m_shares->isChecked())
        letter = system ? 'S' : 'A';
    if (!letter || (m_specification->isEnabled() && m_specification->currentIndex() < 0)) {
        UpdateOkButton();
        return;
    }
    const std::string specification =
        m_specification->isEnabled() ? m_specification->currentText().toStdString() : std::string();
    *m_result = plugin->path + '|' + letter + '|' + specification;

    WriteProfileString(kSection, "Strategy", plugin->internalName.c_str());
    WriteProfileInt(kSection, "Classification", classificationNumber(letter));
    // An empty specification is not stored, so the last one used remains available for a plug-in
    // that offers it.
    if (!specification.empty())
        WriteProfileString(kSection, "Specification", specification.c_str());
    ZDialog::accept();
}
