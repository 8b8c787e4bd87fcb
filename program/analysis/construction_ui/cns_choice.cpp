/*
 * Turns a pick in the list or a click on a direction button into the name of a construction and
 * hands that to the graph view. The list, both buttons and Choose end in onChoice, which finds the
 * entry by its untranslated key, settles the direction and then refreshes the control pane.
 * SetPanes has to come first, since a choice does nothing without a graph view. Reset and
 * ShowPortfolio change what the pane shows and build nothing.
 */
#include "cns_choice.h"

#include "cnstr_view.h"
#include "construction_legs.h"
#include "construction_text.h"
#include "strings_construction.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int kListId = 1626;
constexpr int kLongId = 1640;
constexpr int kShortId = 1641;

// The text ids run parallel to ConstructionEntries(): the entry at index 3 takes IDS_CN_ENTRY_BASE
// + 3. Reordering the table without its strings would mislabel the constructions.
QString EntryText(std::size_t index)
{
    return QString::fromStdString(ConstructionText(res_ids::IDS_CN_ENTRY_BASE + static_cast<unsigned>(index)));
}

}  // namespace

ZCnsChoice::ZCnsChoice(QWidget* parent)
    : CView(parent), m_label(new QLabel), m_list(new QComboBox), m_long(new QRadioButton), m_short(new QRadioButton)
{
    m_list->setObjectName(QStringLiteral("ctl_%1").arg(kListId));
    m_long->setObjectName(QStringLiteral("ctl_%1").arg(kLongId));
    m_short->setObjectName(QStringLiteral("ctl_%1").arg(kShortId));
    m_label->setBuddy(m_list);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_label);
    layout->addWidget(m_list);
    auto* directions = new QHBoxLayout;
    directions->addWidget(m_long);
    directions->addWidget(m_short);
    directions->addStretch(1);
    layout->addLayout(directions);
    layout->addStretch(1);
    // Neither direction is checked at first; the group keeps them exclusive after.
    auto* group = new QButtonGroup(this);
    group->addButton(m_long);
    group->addButton(m_short);
    // Qt emits activated for the user's own picks and not for setCurrentIndex, so Reset and
    // ShowPortfolio can move the selection without starting a build.
    connect(m_list, &QComboBox::activated, this, &ZCnsChoice::onChoice);
    connect(m_long, &QRadioButton::clicked, this, &ZCnsChoice::onChoice);
    connect(m_short, &QRadioButton::clicked, this, &ZCnsChoice::onChoice);
    retranslate();
}

void ZCnsChoice::SetPanes(ZCnstrView* graph, ZControlPane* control)
{
    m_graph = graph;
    m_control = control;
}

void ZCnsChoice::retranslate()
{
    m_label->setText(QString::fromStdString(
        ConstructionText(DialogLabelId(res_ids::IDD_CNSTR_CHOICE, 1))));
    m_long->setText(QString::fromStdString(ConstructionText(DialogTextId(res_ids::IDD_CNSTR_CHOICE, kLongId))));
    m_short->setText(QString::fromStdString(ConstructionText(DialogTextId(res_ids::IDD_CNSTR_CHOICE, kShortId))));
    fillList();
}

void ZCnsChoice::fillList()
{
    // The names in the language's alphabetical order, each keyed by its table name.
    const QString selected = m_list->currentData().toString();
    // Clearing and refilling moves the current index; the blocker keeps those passing states from
    // listeners.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    const auto entries = ConstructionEntries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        m_list->addItem(EntryText(i), QString::fromUtf8(entries[i].listName));
    // Sorting by the shown text moves the rows, so an old row number is useless here and the
    // selection is found again by its key. With nothing selected before, findData gives -1 and the
    // list stays without a choice.
    m_list->model()->sort(0);
    m_list->setCurrentIndex(m_list->findData(selected));
}

void ZCnsChoice::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    CView::changeEvent(event);
}

void ZCnsChoice::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    Reset();
}

void ZCnsChoice::Reset()
{
    m_list->setCurrentIndex(-1);
    DisableDirection();
}

// The buttons keep their checked state while disabled, so the next two-way construction starts
// with the direction used last.
void ZCnsChoice::DisableDirection()
{
    m_long->setEnabled(false);
    m_short->setEnabled(false);
}

void ZCnsChoice::ShowPortfolio()
{
    m_list->setCurrentIndex(m_list->findData(QString::fromUtf8(kPortfolioEntry.data(), kPortfolioEntry.size())));
    DisableDirection();
}

bool ZCnsChoice::Choose(const char* listName)
{
    const int index = m_list->findData(QString::fromUtf8(listName));
    if (index < 0)
        return false;
    m_list->setCurrentIndex(index);
    // Called by hand, because setting the index from code does not emit activated. The true that
    // follows says that the entry exists, not that the construction was built.
    onChoice();
    return true;
}

void ZCnsChoice::onChoice()
{
    if (m_list->currentIndex() < 0 || !m_graph)
        return;
    const std::string key = m_list->currentData().toString().toStdString();
    const ZConstructionEntry* entry = nullptr;
    for (const ZConstructionEntry& candidate : ConstructionEntries())
        if (key == candidate.listName)
            entry = &candidate;
    if (!entry)
        return;
    if (!entry->twoWay) {
        DisableDirection();
    } else {
        m_long->setEnabled(true);
        m_short->setEnabled(true);
        if (!m_long->isChecked() && !m_short->isChecked())
            m_long->setChecked(true);
    }
    // A one-way entry passes true whatever the buttons show; a two-way one passes true for long
    // and false for short.
    m_graph->BuildConstruction(ConstructionName(*entry, !entry->twoWay || m_long->isChecked()));
    if (m_control)
        m_control->ShowStock(1);
}
