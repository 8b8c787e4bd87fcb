// The folder page (the files of a folder with their types, preselected) and
// the stock page (stocks that this import leaves alone).
#include "iw_pages.h"

#include "flex_grid.h"
#include "iw_texts.h"
#include "profile.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "sel_stock.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <ctime>

namespace {

// Turns a chosen folder into the sheet's work list and a list of excluded stocks. On activation
// the folder is listed, each file goes through the type recognition, and a first selection is made
// for the script or from the saved settings. From then on the flags in m_files and the selected
// grid rows mirror each other, and Next copies the flagged files to workList. The stock list works
// the other way round: what stays unselected goes to excludedStocks. In an unattended run timers
// press the buttons a user would.
QPushButton* Button(unsigned textId, int id)
{
    auto* button = new QPushButton(MessageQText(textId));
    button->setObjectName(ControlName(id));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

ZiwFolder::ZiwFolder(ZImpWiz& sheet)
    : ZiwPage(sheet), m_folderLabel(new QLabel), m_grid(new CvsFlexGrid),
      m_analyse(Button(res_ids::IDS_IW_ANALYSE_FILE, 1314))
{
    m_folderLabel->setObjectName(ControlName(1463));
    m_grid->setObjectName(ControlName(1464));
    m_grid->SetCols(2);
    m_grid->SetRows(1);
    m_grid->SetFixedRows(1);
    m_grid->SetTextMatrix(0, 0, MessageText(res_ids::IDS_IW_FILE_COLUMN));
    m_grid->SetTextMatrix(0, 1, MessageText(res_ids::IDS_IW_TYPE_COLUMN));
    m_grid->SetSelectionMode(CvsFlexGrid::flexSelectionListBox);
    m_analyse->hide();
    // The button shows only while a single file of unknown type is selected, so the first flagged
    // file found is the one meant.
    connect(m_analyse, &QPushButton::clicked, this, [this] {
        ReadSelection();
        for (const FolderFile& file : m_files)
            if (file.selected)
                return Sheet().AnalyseFile(WithSlash(m_folder) + file.relativePath);
    });

    QPushButton* invert = Button(res_ids::IDS_IW_INVERT_SELECTION, 1311);
    QPushButton* teletext = Button(res_ids::IDS_IW_SELECT_TELETEXT, 1312);
    QPushButton* all = Button(res_ids::IDS_IW_SELECT_ALL, 1313);
    connect(invert, &QPushButton::clicked, this, [this] {
        // The flags are read back from the grid first, so that the inversion starts from what the
        // user sees.
        ReadSelection();
        InvertSelection(m_files);
        ShowSelection();
    });
    connect(teletext, &QPushButton::clicked, this, [this] {
        SelectTeletext(m_files);
        ShowSelection();
    });
    connect(all, &QPushButton::clicked, this, [this] {
        SelectAllKnown(m_files);
        ShowSelection();
    });
    // ShowSelection sets m_showing while it changes the grid itself; without this check a
    // half-built selection would be read back over flags still to be shown.
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_showing)
            OnGridSelChange();
    });

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {invert, teletext, all, m_analyse})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_folderLabel);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
}

void ZiwFolder::OnSetActive()
{
    ZImpWiz& sheet = Sheet();
    m_folder = sheet.StartPage()->Path();
    m_folderLabel->setText(QString::fromStdString(m_folder));
    sheet.SetWizardButtons(sheet.IsUnattended() ? 0 : PSWIZB_BACK);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The list is replaced on each activation, so flags from an earlier visit are not kept.
    m_files = ListFolderFiles(m_folder, sheet.StartPage()->Historic());
    for (FolderFile& file : m_files) {
        // Just one match counts as recognised: no type at all and two types that both fit end
        // alike as kUnknownType.
        const std::vector<std::string> types = sheet.RecognizeFile(WithSlash(m_folder) + file.relativePath, false);
        file.type = types.size() == 1 ? types.front() : kUnknownType;
    }
    m_grid->SetRows(1 + static_cast<int>(m_files.size()));
    // File i stands in grid row i + 1, below the heading: three files need four rows, and the last
    // has index 2 and row 3.
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        m_grid->SetTextMatrix(int(i) + 1, 0, m_files[i].relativePath);
        m_grid->SetTextMatrix(int(i) + 1, 1, TypeText(m_files[i].type));
    }
    m_grid->AutoSize(0, 1);

    // A script passes over the saved AutoInput settings. Otherwise each setting that is on works
    // on the same flags, in this order; Teletekst is the one that counts as on when nothing was
    // saved.
    if (sheet.scriptFile) {
        SelectRecent(m_files, m_folder, std::time(nullptr));
    } else {
        if (GetProfileInt("AutoInput", "Selected", 0))
            SelectListed(m_files, GetProfileString("AutoInput", "List", ""));
        if (GetProfileInt("AutoInput", "All", 0))
            SelectAllKnown(m_files);
        if (GetProfileInt("AutoInput", "Teletekst", 1))
            SelectTeletext(m_files);
        if (GetProfileInt("AutoInput", "Workdate", 0))
            SelectWorkdate(m_files, GetQuorinDocHost().GetWorkingDate());
    }
    ShowSelection();
    QApplication::restoreOverrideCursor();

    if (sheet.IsUnattended()) {
        // Next is enabled in one timer turn and pressed in a later one, after this activation has
        // returned. With no file flagged there is nothing to import: the folder is noted in the
        // pending log and the wizard cancelled.
        StartTimer(1, 100, [this] {
            Sheet().SetWizardButtons(PSWIZB_NEXT);
            StartTimer(2, 10, [this] {
                if (std::any_of(m_files.begin(), m_files.end(), [](const FolderFile& f) { return f.selected; })) {
                    Sheet().PressButton(PSBTN_NEXT);
                } else {
                    Sheet().PendingLog().push_back(MessageText(res_ids::IDS_IW_NO_FILES_IN, {m_folder}));
                    Sheet().PressButton(PSBTN_CANCEL);
                }
            });
        });
    }
}

void ZiwFolder::ShowSelection()
{
    // Clearing and selecting emit selectionChanged. Without the flag, the clear would make
    // ReadSelection reset the flags before the loop below has used them.
    m_showing = true;
    QItemSelectionModel* selection = m_grid->selectionModel();
    selection->clearSelection();
    // Model rows leave out the heading: file 0 is model row 0 here, but row 1 for SetTextMatrix
    // and IsSelected.
    for (std::size_t i = 0; i < m_files.size(); ++i)
        if (m_files[i].selected)
            selection->select(m_grid->model()->index(int(i), 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_showing = false;
    // Called by hand because the slot was held back; it also sets the buttons when no file is
    // selected.
    OnGridSelChange();
}

// Overwrites every flag with the grid's state, so a change made in m_files must reach the grid
// through ShowSelection before this runs again.
void ZiwFolder::ReadSelection()
{
    for (std::size_t i = 0; i < m_files.size(); ++i)
        m_files[i].selected = m_grid->IsSelected(int(i) + 1);
}

void ZiwFolder::OnGridSelChange()
{
    ReadSelection();
    const auto count = std::count_if(m_files.begin(), m_files.end(), [](const FolderFile& f) { return f.selected; });
    Sheet().SetWizardButtons(count > 0 ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK);
    // One unknown file alone shows the button; an unknown file selected together with another
    // hides it.
    const bool oneUnknown = count == 1 && std::any_of(m_files.begin(), m_files.end(), [](const FolderFile& f) {
                                return f.selected && f.type == kUnknownType;
                            });
    m_analyse->setVisible(oneUnknown);
}

int ZiwFolder::OnWizardNext()
{
    ZImpWiz& sheet = Sheet();
    // Emptied first, so that nothing from an earlier pass is imported again. Files of unknown type
    // are handed on too, with kUnknownType as their type.
    sheet.workList.clear();
    for (const FolderFile& file : m_files)
        if (file.selected)
            sheet.workList.push_back({WithSlash(m_folder) + file.relativePath, file.type});
    sheet.SetActivePage(ZImpWiz::kNoload);
    // The page change was made above, so -1 keeps the sheet from going on by itself.
    return -1;
}

int ZiwFolder::OnWizardBack()
{
    Sheet().SetActivePage(ZImpWiz::kStart);
    return -1;
}

ZiwNoload::ZiwNoload(ZImpWiz& sheet)
    : ZiwPage(sheet), m_stocks(new QListWidget), m_allText(new QLabel(MessageQText(res_ids::IDS_IW_ALL_STOCKS)))
{
    m_stocks->setObjectName(ControlName(1545));
    m_stocks->setSortingEnabled(true);
    m_stocks->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_allText->setObjectName(ControlName(1546));
    QPushButton* invert = Button(res_ids::IDS_IW_INVERT_SELECTION, 1311);
    QPushButton* choose = Button(res_ids::IDS_IW_CHOOSE_STOCKS, 1602);
    choose->setToolTip(MessageQText(res_ids::IDS_IW_CHOOSE_STOCKS_TIP));
    connect(invert, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < m_stocks->count(); ++i)
            m_stocks->item(i)->setSelected(!m_stocks->item(i)->isSelected());
        OnSelchangeStocks();
    });
    connect(choose, &QPushButton::clicked, this, &ZiwNoload::OnChooseStocks);
    connect(m_stocks, &QListWidget::itemSelectionChanged, this, &ZiwNoload::OnSelchangeStocks);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(invert);
    buttons->addWidget(choose);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(MessageQText(res_ids::IDS_IW_SELECT_STOCKS)));
    layout->addWidget(m_stocks, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_allText);
}

void ZiwNoload::OnSetActive()
{
    ZImpWiz& sheet = Sheet();
    sheet.SetWizardButtons(sheet.IsUnattended() ? 0 : PSWIZB_BACK | PSWIZB_NEXT);
    // Keeps OnSelchangeStocks from running for each change while the list is rebuilt.
    const QSignalBlocker quiet(m_stocks);
    m_stocks->clear();
    // Without a price document the list stays empty; with one, it offers the stocks that have
    // autoImport set.
    if (sheet.priceDocument) {
        ZListIter<ZStock> it(sheet.priceDocument->stocks.get());
        for (ZStock* stock = it.First(); stock; stock = it.Next())
            if (stock->autoImport)
                m_stocks->addItem(QString::fromStdString(stock->name));
    }
    // Whatever is not excluded comes up selected, so a stock added since the last visit is
    // imported unless the user deselects it. Matching goes by name, since the list sorts its own
    // rows.
    for (int i = 0; i < m_stocks->count(); ++i) {
        const std::string name = m_stocks->item(i)->text().toStdString();
        const auto& excluded = sheet.excludedStocks;
        m_stocks->item(i)->setSelected(std::find(excluded.begin(), excluded.end(), name) == excluded.end());
    }
    if (sheet.IsUnattended()) {
        StartTimer(1, 100, [this] {
            Sheet().SetWizardButtons(PSWIZB_NEXT);
            StartTimer(2, 10, [this] { Sheet().PressButton(PSBTN_NEXT); });
        });
    }
}

void ZiwNoload::OnSelchangeStocks()
{
    m_allText->setVisible(m_stocks->selectedItems().size() == m_stocks->count());
}

void ZiwNoload::OnChooseStocks()
{
    // Carries the selection into the chooser and the answer back out; any result but IDOK leaves
    // the list as it was.
    std::vector<std::string> names;
    for (int i = 0; i < m_stocks->count(); ++i)
        if (m_stocks->item(i)->isSelected())
            names.push_back(m_stocks->item(i)->text().toStdString());
    ZSelStock chooser(Sheet().priceDocument, &names, this);
    if (chooser.DoModal() != IDOK)
        return;
    // The answer replaces the whole selection: a stock missing from names is deselected, and a
    // name that is not listed here has no effect.
    for (int i = 0; i < m_stocks->count(); ++i) {
        const std::string name = m_stocks->item(i)->text().toStdString();
        m_stocks->item(i)->setSelected(std::find(names.begin(), names.end(), name) != names.end());
    }
    OnSelchangeStocks();
}

// Keeps the complement of the selection: with A, B and C listed and A and C selected,
// excludedStocks becomes just B, and the next OnSetActive selects A and C again.
void ZiwNoload::StoreExcluded()
{
    Sheet().excludedStocks.clear();
    for (int i = 0; i < m_stocks->count(); ++i)
        if (!m_stocks->item(i)->isSelected())
            Sheet().excludedStocks.push_back(m_stocks->item(i)->text().toStdString());
}

int ZiwNoload::OnWizardNext()
{
    StoreExcluded();
    Sheet().SetActivePage(ZImpWiz::kImport);
    return -1;
}

int ZiwNoload::OnWizardBack()
{
    // Going back stores the choice as well, so that it is there on the next visit.
    StoreExcluded();
    Sheet().SetActivePage(ZImpWiz::kStart);
    return -1;
}
