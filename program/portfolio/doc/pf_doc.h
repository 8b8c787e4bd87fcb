#pragma once
// CPfDoc: the portfolio document (.pfd). It owns one portfolio engine, bound
// to one open price document whose stocks, prices and fees it values against,
// reads and writes the portfolio file through the engine, and carries the
// portfolio commands. Commands whose dialog belongs to another part of the
// program stay disabled until that part installs its handler.
#include "date.h"
#include "document.h"
#include "pf_history_model.h"
#include "transaction.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CQuorinDoc;
class ZPortfolio;
class ZPortfolioFile;

// The grid row a command acts on: the row's text (the texts of its cells, each
// followed by a blank) and the position or transaction it stands for.
struct ZPfSelection {
    std::string text;
    ZTransaction transaction;
};

class CPfDoc : public CDocument {
public:
    enum Command : unsigned {
        kAdd = 32804,
        kDelete = 32805,
        kMissingValues = 32806,
        kClosePosition = 32807,
        kChange = 32885,
        kSplit = 32832,
        kExport = 32880,
        kConsolidate = 32920,
        kPrint = 32893,
        kPeriod = 353,
        kSaveAs = 57604,
    };
    // The commands of the graph kinds 0 (Waarde) to 7 (Margin).
    static constexpr unsigned kGraphKindCommands[8] = {32812, 32813, 32814, 32815, 32828, 32829, 32911, 32912};
    static constexpr int kGraphKindCount = 8;
    static constexpr long kHintSettings = 2;
    // Only the chart shows the graph kind: the grids keep their rows.
    static constexpr long kHintGraphKind = 3;

    // A dialog of another part of the program; true when it changed the
    // portfolio or its settings. selection is the grid row the command acts
    // on (close and change), else null.
    using DialogHandler = std::function<bool(CPfDoc&, const ZPfSelection* selection)>;
    // Installs (or, with an empty handler, removes) the handler of command.
    static void SetPfDocDialog(unsigned command, DialogHandler handler);

    CPfDoc();
    ~CPfDoc() override;

    const char* GetRuntimeClassName() const override { return "CPfDoc"; }

    // 0 when bound to an open price document, 1 when not (after a message
    // when none is open; silently when the user chose none of several).
    short BindPriceDocument();

    bool OnNewDocument() override;
    // A relative path names a file in the data directory.
    bool OnOpenDocument(const std::string& path) override;
    // Copies the old file to "<path>.backup" (Data\PFDbackup) and writes
    // through a temporary file; a partly loaded portfolio asks first.
    bool OnSaveDocument(const std::string& path) override;
    void Serialize(Archive& ar) override;

    // Shows a computed portfolio: binds to priceDoc and takes a copy of portfolio.
    void SetPortfolio(CQuorinDoc* priceDoc, const ZPortfolio* portfolio);
    void SaveAndClose();

    // The portfolio as it stood at the end of date; owned by the document and
    // valid until the next call, the next engine change or the document's end.
    ZPortfolio* GetPortfolioAt(ZDate date);
    // The history from periodStart on of the portfolio as it stood at the
    // end of asOf. It is replayed once per state of the engine, the prices,
    // the settings and the language: a new working date only cuts it anew.
    ZPfHistoryModel GetHistory(ZDate periodStart, ZDate asOf, const ZLanguageLookup& text);
    // The start of the history and chart (section PfShowPeriod).
    ZDate GetPeriodStart() const;

    // The graph command of kind: a new kind refreshes the views.
    void SetGraphKind(int kind);
    // The bound price document changed: fresh values in every view.
    void PriceDocumentChanged();
    // After a change of the transactions: the price chart redraws its
    // transaction strokes when Depot\ShowTrans is on.
    void TransactionsChanged();

    ZPortfolio* Engine() const { return engine.get(); }
    CQuorinDoc* PriceDocument() const { return priceDocument; }
    int GraphKind() const { return graphKind; }
    bool ChangedWhileLoading() const { return changedWhileLoading; }

private:
    void mapCommands();
    void mapDialogCommand(unsigned command, std::function<bool(const CPfDoc&)> rule);
    void runDialog(unsigned command);
    void replaceEngine(std::unique_ptr<ZPortfolio> replacement);
    // Reads into a new engine through read (which may throw), collecting its messages.
    void loadCollectingMessages(const std::function<int()>& read);
    void dropCachedEngine();
    void dropCachedHistory() { cachedHistory.reset(); }
    void onSaveAs();

    std::unique_ptr<ZPortfolio> engine;
    CQuorinDoc* priceDocument = nullptr;
    int graphKind = 0;
    bool changedWhileLoading = false;
    std::unique_ptr<ZPortfolio> cachedEngine;
    ZDate cachedDate;
    std::int64_t cachedTime = 0;
    const ZPortfolio* cachedSource = nullptr;
    std::uint64_t cachedRevision = 0;
    // What the kept history was replayed from.
    struct HistorySource {
        const ZPortfolio* engine = nullptr;
        std::uint64_t revision = 0;
        unsigned long priceRevision = 0;
        bool dividendCorrection = false;
        std::vector<std::string> headers;  // the language and Depot\Gainshow
        bool operator==(const HistorySource&) const = default;
    };
    std::unique_ptr<ZPfDatedHistory> cachedHistory;
    HistorySource cachedHistorySource;
    std::unique_ptr<ZPortfolioFile> file;
};

// What a view of a portfolio offers to the document's close and change
// commands: its selected row, or null when no data row is selected.
class ZPfRowSource {
public:
    virtual ~ZPfRowSource() = default;
    virtual const ZPfSelection* SelectedRow() const = 0;
};
