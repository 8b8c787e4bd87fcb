// The import page: the run of the work list, one step per timer tick, with
// the progress of each file and the stocks that received prices.
#include "iw_pages.h"

#include "create_component.h"
#include "flex_grid.h"
#include "import_dialogs.h"
#include "iw_texts.h"
#include "message_box.h"
#include "quorin_doc.h"
#include "sel_stock.h"
#include "text_format.h"

#include <QHBoxLayout>
#include <QHeaderView>

namespace {

// Drives an ImportRun over the sheet's workList and shows how far it is. Activation creates the
// run, connects its callbacks to the two grids and starts it; after that OnTimer does one step per
// turn of the event loop until none is left. Then the messages are shown or logged, and an
// unattended run presses Finish itself. The page also answers the run's questions with dialogs.
// Back stops the run and clears m_initialised, so that the next activation starts a new one.
const QColor kDone(50, 200, 50);

CvsFlexGrid* NewGrid(int id, unsigned headingId)
{
    auto* grid = new CvsFlexGrid;
    grid->setObjectName(QStringLiteral("ctl_%1").arg(id));
    grid->SetCols(1);
    grid->SetRows(1);
    grid->SetFixedRows(1);
    grid->SetTextMatrix(0, 0, MessageText(headingId));
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

}  // namespace

ZiwImport::ZiwImport(ZImpWiz& sheet)
    : ZiwPage(sheet), m_fileGrid(NewGrid(1462, res_ids::IDS_IW_IMPORT_FILES)),
      m_stockGrid(NewGrid(1463, res_ids::IDS_IW_STOCKS))
{
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_fileGrid, 2);
    layout->addWidget(m_stockGrid, 1);
}

ZiwImport::~ZiwImport() = default;

void ZiwImport::OnSetActive()
{
    // Activating the page again must not start a second run over the first; OnWizardBack clears
    // the flag.
    if (m_initialised)
        return;
    m_initialised = true;
    ZImpWiz& sheet = Sheet();
    sheet.SetWizardButtons(sheet.IsUnattended() ? 0 : PSWIZB_BACK);
    sheet.EnableCancel(false);

    // With nobody there to answer, the run gets a null pointer instead of this page.
    ImportQuestions* questions = sheet.IsUnattended() ? nullptr : static_cast<ImportQuestions*>(this);
    m_run = std::make_unique<ImportRun>(sheet.priceDocument, sheet.Ini(), questions);
    m_run->onFileProgress = [this](std::size_t file, int percent) {
        m_fileGrid->SetCellFlood(int(file) + 1, 0, kDone, percent);
    };
    m_run->onStockDone = [this](std::size_t stock) { m_stockGrid->SetCellFlood(int(stock) + 1, 0, kDone, 100); };
    // Stock index 4 belongs in row 5 below the heading, which takes 6 rows, hence + 2. The run
    // must have the name in StocksToImport before it calls this.
    m_run->onStockAdded = [this](std::size_t stock) {
        m_stockGrid->SetRows(int(stock) + 2);
        m_stockGrid->SetTextMatrix(int(stock) + 1, 0, m_run->StocksToImport()[stock]);
    };
    if (sheet.completionGrid)
        m_run->completion = [this](ZStock* stock, const ZOptionSeries& series, bool call, int cents) {
            FillCompletionPrice(stock, series, call, cents);
        };
    // Held from before Start until the timer turn in which Step has nothing left to do.
    m_busy.emplace();
    m_run->Start(sheet.workList, sheet.excludedStocks, sheet.StartPage()->Historic());

    m_fileGrid->SetRows(1 + int(sheet.workList.size()));
    for (std::size_t i = 0; i < sheet.workList.size(); ++i) {
        const WorkItem& file = sheet.workList[i];
        m_fileGrid->SetTextMatrix(int(i) + 1, 0, file.path + "  (" + TypeText(file.type) + ")");
    }
    // Read after Start, which is given the work list and the exclusions.
    const std::vector<std::string>& stocks = m_run->StocksToImport();
    m_stockGrid->SetRows(1 + int(stocks.size()));
    for (std::size_t i = 0; i < stocks.size(); ++i)
        m_stockGrid->SetTextMatrix(int(i) + 1, 0, stocks[i]);

    StartTimer(1, 10, [this] { OnTimer(); });
}

void ZiwImport::OnTimer()
{
    // True means there is more to do; returning to the event loop between steps lets the grids
    // repaint and Back be pressed.
    if (m_run->Step()) {
        StartTimer(1, 1, [this] { OnTimer(); });
        return;
    }
    m_busy.reset();
    // Complete, or ended by the user: what was said is shown or logged either way.
    FinishRun();
    Sheet().SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    if (Sheet().IsUnattended())
        Sheet().PressButton(PSBTN_FINISH);
}

void ZiwImport::FinishRun()
{
    ZImpWiz& sheet = Sheet();
    // Remarks left by earlier pages come before those of the run. The pending log is emptied so
    // that a later run does not repeat them.
    std::vector<std::string> messages = sheet.PendingLog();
    sheet.PendingLog().clear();
    messages.insert(messages.end(), m_run->Messages().begin(), m_run->Messages().end());
    if (messages.empty())
        return;
    if (sheet.IsUnattended())
        AppendImportLog(sheet.DataPath("quorinlog.txt"), messages);
    else
        ShowMessageList(&messages, MessageText(res_ids::IDS_IW_MESSAGES).c_str(), TRUE);
}

int ZiwImport::OnWizardBack()
{
    // Back ends a run that is still going.
    KillTimer(1);
    if (m_run)
        m_run->Stop();
    m_initialised = false;
    ZImpWiz& sheet = Sheet();
    if (sheet.priceDocument)
        sheet.priceDocument->NotifyChanged(nullptr, false);
    sheet.SetWizardButtons(PSWIZB_NEXT);
    sheet.EnableCancel(true);
    sheet.SetActivePage(ZImpWiz::kStart);
    return -1;
}

bool ZiwImport::OnWizardFinish()
{
    if (Sheet().priceDocument)
        Sheet().priceDocument->NotifyChanged(nullptr, false);
    return true;
}

void ZiwImport::FillCompletionPrice(ZStock* stock, const ZOptionSeries& series, bool call, int cents)
{
    CvsFlexGrid* grid = Sheet().completionGrid;
    // The key must equal the grid's text exactly, padding included: a strike of 4500 gives 45.00
    // and one trailing space to fill six places, 12000 gives 120.00 without one.
    const std::string key = FormatString("%c%s%04d-%-6.2f", call ? 'c' : 'p',
                                         MonthName(MonthNames::DutchShort, series.expiry.Month()),
                                         series.expiry.Year(), series.strike / 100.0);
    // Row 0 is the heading. Every matching row is filled; 235 cents become 2.35.
    for (int row = 1; row < grid->GetRows(); ++row) {
        if (grid->GetTextMatrix(row, 0) == stock->name && grid->GetTextMatrix(row, 1) == key)
            grid->SetTextMatrix(row, 2, FormatString("%1.2f", cents / 100.0));
    }
}

int ZiwImport::AskCurrent(const std::string& name, const ZDate& date, double current, double next)
{
    ZAskCurrent question(name, &date, current, next, this);
    return question.DoModal();
}

bool ZiwImport::AskImport()
{
    ZImportQ question(this);
    return question.DoModal() == IDOK;
}

bool ZiwImport::AskYesNo(const std::string& text)
{
    // The :: reaches the free function, as the plain name would call this method again. Passing
    // the text through %s keeps a percent sign in it from being read as a format.
    return ::AskYesNo("%s", text.c_str()) != 0;
}

void ZiwImport::Alert(const std::string& text)
{
    ::Alert("%s", text.c_str());
}

ZStock* ZiwImport::AskStock(const std::string& fileName)
{
    // Declining, cancelling the chooser or choosing no name all give the run a null stock.
    if (!::AskYesNo("%s", MessageText(res_ids::IDS_IW_ASK_CHOOSE_STOCK, {fileName}).c_str()))
        return nullptr;
    std::string name;
    ZSelStock chooser(Sheet().priceDocument, &name, this);
    if (chooser.DoModal() != IDOK || name.empty())
        return nullptr;
    return Sheet().priceDocument->FindStock(name);
}
