/*
 * Divides the document's stocks over sectors on a working copy, and replaces the document's
 * sectors when the dialog is accepted. The constructor copies the sectors into m_working and puts
 * the stocks found in none of them in the unclassified list. Moves change the two lists alone;
 * m_shown names the working sector that the sector list belongs to. StoreShown writes that list
 * back, and it has to run before another sector is shown, before a delete and before accept, or
 * the latest moves are lost.
 */
#include "asr_manual_dialog.h"

#include "message_box.h"
#include "sector_doc.h"
#include "sector_text.h"

#include <QDialogButtonBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Both lists sort by text, so an added item can land on any row and row numbers do not hold across
// an insertion.
QListWidget* sortedList()
{
    auto* list = new QListWidget;
    list->setSortingEnabled(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

// "name (0.12345)" -> "name".
QString stockOf(const QString& entry)
{
    // The last " (" counts, not the first: "ABC (NV) (0.51234)" gives "ABC (NV)". A text without "
    // (" comes back whole.
    const qsizetype cut = entry.lastIndexOf(QStringLiteral(" ("));
    return cut < 0 ? entry : entry.left(cut);
}

// Gives copies of the texts instead of item pointers, because ShowCorrelations deletes and
// rebuilds the items while a caller still walks the result.
QStringList selectedTexts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            texts << list->item(row)->text();
    return texts;
}

// Compares without the correlation and without letter case, so a list showing "Abc (0.50000)"
// already holds "ABC".
bool holdsStock(const QListWidget* list, const QString& name)
{
    for (int row = 0; row < list->count(); ++row)
        if (stockOf(list->item(row)->text()).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void removeText(QListWidget* list, const QString& text)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == text) {
            // takeItem hands the item over to the caller, so it must be deleted here. The loop
            // ends at once because the rows below have moved up; one call removes one item.
            delete list->takeItem(row);
            return;
        }
}

} // namespace

// ---- ZAsrName ------------------------------------------------------------------

ZAsrName::ZAsrName(std::string* result, QWidget* owner) : ZDialog(res_ids::IDD_ASR_NAME, owner), m_result(result)
{
    m_name = Control(new QLineEdit, 1752);
    auto* label = new QLabel(LabelText(1));
    label->setBuddy(m_name);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_name);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(ButtonRow({kOkControl, kCancelControl}));
}

// Writes through the pointer before the dialog closes, so the caller finds the name there when
// DoModal returns. Outer blanks are dropped: " Banks " arrives as "Banks".
void ZAsrName::accept()
{
    *m_result = m_name->text().trimmed().toStdString();
    ZDialog::accept();
}

// ---- ZAsrManual ----------------------------------------------------------------

ZAsrManual::ZAsrManual(ZSectorDoc& doc, QWidget* owner) : ZDialog(res_ids::IDD_ASR_MANUAL, owner), m_doc(doc)
{
    m_sectors = Control(new QComboBox, 1750);
    m_inSector = Control(sortedList(), 1751);
    m_unclassified = Control(sortedList(), 1752);
    auto* newSector = Button(1311);
    auto* deleteSector = Button(1312);
    auto* renameSector = Button(1313);
    auto* moveIn = Button(1753);
    auto* moveOut = Button(1754);
    moveIn->setToolTip(LabelText(3));
    moveOut->setToolTip(LabelText(4));

    auto* sectorLabel = new QLabel(LabelText(1));
    sectorLabel->setBuddy(m_sectors);
    auto* restLabel = new QLabel(LabelText(2));
    restLabel->setBuddy(m_unclassified);
    auto* sectorButtons = new QHBoxLayout;
    for (QPushButton* button : {newSector, deleteSector, renameSector})
        sectorButtons->addWidget(button);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(moveIn);
    moves->addWidget(moveOut);
    moves->addStretch();
    auto* grid = new QGridLayout;
    grid->addWidget(sectorLabel, 0, 0);
    grid->addWidget(restLabel, 0, 2);
    grid->addWidget(m_sectors, 1, 0);
    grid->addLayout(sectorButtons, 2, 0);
    grid->addWidget(m_inSector, 3, 0);
    grid->addLayout(moves, 3, 1);
    grid->addWidget(m_unclassified, 1, 2, 3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(ButtonRow({kOkControl, kCancelControl}));

    // The default asks in a modal dialog and answers true on OK alone. Callers treat false, and
    // also an empty askName, as a cancel.
    askName = [this](std::string* name) {
        ZAsrName dialog(name, this);
        return dialog.DoModal() == IDOK;
    };
    connect(m_sectors, &QComboBox::currentIndexChanged, this, &ZAsrManual::OnSectorChange);
    connect(newSector, &QPushButton::clicked, this, &ZAsrManual::OnNewSector);
    connect(deleteSector, &QPushButton::clicked, this, &ZAsrManual::OnDeleteSector);
    connect(renameSector, &QPushButton::clicked, this, &ZAsrManual::OnRenameSector);
    connect(moveIn, &QPushButton::clicked, this, &ZAsrManual::OnMoveIn);
    connect(moveOut, &QPushButton::clicked, this, &ZAsrManual::OnMoveOut);
    connect(m_unclassified, &QListWidget::itemDoubleClicked, this, &ZAsrManual::OnMoveIn);
    connect(m_inSector, &QListWidget::itemDoubleClicked, this, &ZAsrManual::OnMoveOut);

    // Starts with the document's stock names and blanks those found in a sector: A, B, C with B in
    // a sector becomes A, "", C, so A and C are left as unclassified.
    std::vector<std::string> rest = doc.GetStockNames();
    // Blocks the box until the constructor ends; filling and sorting it would otherwise run
    // OnSectorChange on half-filled data. The call at the end does it once.
    const QSignalBlocker quiet(m_sectors);
    for (const auto& sector : doc.sectors) {
        auto& working = InsertSector(m_working, std::make_unique<ZSector>(sector->name));
        for (const auto& member : sector->members) {
            working.AddStock(member->name);
            if (const auto found = std::find(rest.begin(), rest.end(), member->name); found != rest.end())
                found->clear();
        }
        m_sectors->addItem(QString::fromStdString(sector->name));
    }
    m_sectors->model()->sort(0);
    for (const std::string& name : rest)
        if (!name.empty())
            m_unclassified->addItem(QString::fromStdString(name));
    if (m_sectors->count() > 0) {
        m_sectors->setCurrentIndex(0);
        OnSectorChange();
    }
}

// Matches to the letter, unlike the lookups in the box with MatchFixedString. The sector stays
// owned by m_working, so the pointer is good until that entry is erased. Null when there is none.
ZSector* ZAsrManual::WorkingSector(const std::string& name) const
{
    for (const auto& sector : m_working)
        if (sector->name == name)
            return sector.get();
    return nullptr;
}

QStringList ZAsrManual::ShownStocks() const
{
    QStringList names;
    for (int row = 0; row < m_inSector->count(); ++row)
        names << stockOf(m_inSector->item(row)->text());
    return names;
}

void ZAsrManual::StoreShown()
{
    // Goes by m_shown and not by the box: when OnSectorChange gets here the box already stands on
    // the next sector, while the list still holds the previous one.
    ZSector* sector = m_shown.empty() ? nullptr : WorkingSector(m_shown);
    if (!sector)
        return;
    sector->members.clear();
    for (const QString& name : ShownStocks())
        sector->AddStock(name.toStdString());
}

void ZAsrManual::OnSectorChange()
{
    // The order matters. Going from A to B, the list is stored under A, emptied and filled with B,
    // and m_shown becomes B last.
    StoreShown();
    m_inSector->clear();
    if (m_sectors->currentIndex() < 0)
        return;
    const std::string selected = m_sectors->currentText().toStdString();
    if (const ZSector* sector = WorkingSector(selected))
        for (const auto& member : sector->members)
            m_inSector->addItem(QString::fromStdString(member->name));
    ShowCorrelations();
    m_shown = selected;
}

void ZAsrManual::ShowCorrelations()
{
    // Each correlation is measured against the index of the stocks now listed, so one stock more
    // or less changes them all. A scratch sector does the computing and leaves the working sector
    // as it was.
    ZSector shown;
    for (const QString& name : ShownStocks())
        shown.AddStock(name.toStdString());
    if (shown.members.empty())
        return;
    m_inSector->clear();
    // Has to come before the loop, which reads the correlations it computes. A value of 0.5 is
    // shown as "ABC (0.50000)".
    shown.ComputeIndex(m_doc);
    for (const auto& member : shown.members)
        m_inSector->addItem(QString::asprintf("%s (%1.5f)", member->name.c_str(), member->correlation));
}

void ZAsrManual::OnMoveIn()
{
    if (m_sectors->currentIndex() < 0) {
        Alert("%s", SectorText(res_ids::IDS_ASR_SELECT_SECTOR_FIRST).c_str());
        return;
    }
    for (const QString& name : selectedTexts(m_unclassified)) {
        // Adding is skipped for a stock the sector already lists, but the name still leaves the
        // unclassified list, so it does not end up in both.
        if (!holdsStock(m_inSector, name))
            m_inSector->addItem(name);
        removeText(m_unclassified, name);
        ShowCorrelations();
    }
    ShowCorrelations();
}

void ZAsrManual::OnMoveOut()
{
    for (const QString& entry : selectedTexts(m_inSector)) {
        // The unclassified list holds bare names; accept relies on that when it makes members of
        // its texts.
        const QString name = stockOf(entry);
        if (!holdsStock(m_unclassified, name))
            m_unclassified->addItem(name);
        removeText(m_inSector, entry);
        ShowCorrelations();
    }
}

void ZAsrManual::SelectSector(const QString& name)
{
    // Selects without a signal, so the caller must call OnSectorChange or set m_shown itself.
    // Letter case is ignored; an unknown name leaves nothing selected.
    const QSignalBlocker quiet(m_sectors);
    m_sectors->setCurrentIndex(m_sectors->findText(name, Qt::MatchFixedString));
}

void ZAsrManual::OnNewSector()
{
    std::string name;
    if (!askName || !askName(&name))
        return;
    const QString text = QString::fromStdString(name);
    if (m_sectors->findText(text, Qt::MatchFixedString) < 0) {  // letter case ignored
        m_sectors->addItem(text);
        m_sectors->model()->sort(0);
        InsertSector(m_working, std::make_unique<ZSector>(name));
    }
    SelectSector(text);
    // Stores the sector shown until now, then shows the new one, or the existing one when the name
    // was already in the box.
    OnSectorChange();
}

void ZAsrManual::OnDeleteSector()
{
    if (m_shown.empty())
        return;
    // Brings in the moves made since the last store, so that those stocks too return to the
    // unclassified list below.
    StoreShown();
    const auto found = std::find_if(m_working.begin(), m_working.end(),
                                    [this](const auto& sector) { return sector->name == m_shown; });
    if (found == m_working.end())
        return;
    for (const auto& member : (*found)->members)
        if (const QString name = QString::fromStdString(member->name); !holdsStock(m_unclassified, name))
            m_unclassified->addItem(name);
    // Erased before its box item goes: removing the item can run OnSectorChange, and StoreShown
    // then finds no sector under the old name.
    m_working.erase(found);
    m_sectors->removeItem(m_sectors->findText(QString::fromStdString(m_shown), Qt::MatchExactly | Qt::MatchCaseSensitive));
    // Emptied together with the list. With m_shown empty the next StoreShown writes nothing;
    // otherwise the empty list would wipe a working sector.
    m_shown.clear();
    m_inSector->clear();
    const QSignalBlocker quiet(m_sectors);
    m_sectors->setCurrentIndex(m_sectors->count() > 0 ? 0 : -1);
    OnSectorChange();
}

void ZAsrManual::OnRenameSector()
{
    if (m_sectors->currentIndex() < 0)
        return;
    std::string name;
    if (!askName || !askName(&name))
        return;
    // The comparison is case-sensitive, so "Banks" may become "BANKS", while the unchanged name is
    // refused.
    if (WorkingSector(name)) {
        Alert("%s", SectorText(res_ids::IDS_ASR_SECTOR_EXISTS).c_str());
        return;
    }
    const std::string old = m_sectors->currentText().toStdString();
    {
        // Without the block, removing the item would run OnSectorChange while the box and
        // m_working disagree on the name.
        const QSignalBlocker quiet(m_sectors);
        m_sectors->removeItem(m_sectors->currentIndex());
        m_sectors->addItem(QString::fromStdString(name));
        m_sectors->model()->sort(0);
    }
    if (ZSector* sector = WorkingSector(old)) {
        // Taken out and put back: the working list stays in name order.
        const auto found = std::find_if(m_working.begin(), m_working.end(),
                                        [sector](const auto& s) { return s.get() == sector; });
        // Ownership is moved out first; erasing the slot would otherwise destroy the sector with
        // its members.
        std::unique_ptr<ZSector> renamed = std::move(*found);
        m_working.erase(found);
        renamed->name = name;
        InsertSector(m_working, std::move(renamed));
    }
    SelectSector(QString::fromStdString(name));
    // The listed stocks stay the same, but StoreShown would look in vain for the old name.
    m_shown = name;
}

void ZAsrManual::accept()
{
    StoreShown();
    if (m_unclassified->count() > 0) {
        std::string name = SectorText(res_ids::IDS_ASR_UNCLASSIFIED);
        // Takes the plain name when it is free, else the first free numbered one: with the plain
        // name and number 1 in use, number 2 is chosen.
        for (int number = 1; WorkingSector(name) && number <= 999; ++number)
            name = SectorText(res_ids::IDS_ASR_UNCLASSIFIED_N, {std::to_string(number)});
        auto& rest = InsertSector(m_working, std::make_unique<ZSector>(name));
        for (int row = 0; row < m_unclassified->count(); ++row)
            rest.AddStock(m_unclassified->item(row)->text().toStdString());
    }
    m_doc.SetSectors(m_working);
    ZDialog::accept();
}
