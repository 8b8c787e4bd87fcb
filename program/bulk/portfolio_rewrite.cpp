/*
 * Applies a change to portfolio files and reports an outcome for each. Rewrite first looks for an
 * open document of the path and changes that in place; otherwise it loads the file into an engine
 * of its own, runs the change and saves. Both roads compare the serialized engine before and
 * after, so a change without effect touches nothing. The functions further down build the changes
 * and run one over a list of files.
 */
#include "portfolio_rewrite.h"

#include "archive.h"
#include "pf_doc.h"
#include "portfolio.h"
#include "portfolio_folding.h"
#include "progress_level.h"
#include "quorin_doc_host.h"
#include "portfolio_storage.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

namespace {

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    // Sees through links and different spellings but needs files that exist; the comparison of
    // resolved paths below covers the rest.
    if (std::filesystem::equivalent(a, b, error))
        return true;
    return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

std::vector<std::uint8_t> Stored(ZPortfolio& engine)
{
    Archive archive;
    engine.Serialize(archive, true);
    return archive.bytes();
}

// Runs change with the engine's messages collected into messages.
void ChangeCollecting(ZPortfolio& engine, const ZPortfolioChange& change, std::vector<std::string>& messages)
{
    // messages belongs to one result, while the engine of an open document lives on, so the
    // earlier target has to be put back.
    std::vector<std::string>* previous = engine.errors;
    engine.errors = &messages;
    change(engine);
    engine.errors = previous;
}

}  // namespace

ZPortfolioRewriter::ZPortfolioRewriter(CQuorinDoc* priceDocument, std::vector<CPfDoc*> openDocuments)
    : m_priceDocument(priceDocument), m_openDocuments(std::move(openDocuments))
{
}

CPfDoc* ZPortfolioRewriter::OpenDocumentOf(const std::string& path) const
{
    // A document without a path has not been saved under a name yet and cannot match.
    for (CPfDoc* document : m_openDocuments)
        if (!document->GetPathName().empty() && SameFile(document->GetPathName(), path))
            return document;
    return nullptr;
}

ZPortfolioRewrite ZPortfolioRewriter::Rewrite(const std::string& path, const ZPortfolioChange& change,
                                              bool keepOnMessages)
{
    if (CPfDoc* document = OpenDocumentOf(path))
        return RewriteOpen(*document, path, change);

    ZPortfolioRewrite result;
    result.path = path;
    ZPortfolio engine(m_priceDocument);
    // Works on engine by reference: Load fills it, the change alters it and Save writes it out.
    ZPortfolioFile file(engine);
    try {
        file.Load(path, true);
    } catch (const std::exception& e) {
        result.outcome = ZPortfolioRewrite::Outcome::NotRead;
        result.detail = e.what();
        return result;
    }
    // Taken from the loaded engine rather than from the file's bytes, so a mere difference in how
    // the file was stored does not count as a change.
    const std::vector<std::uint8_t> before = Stored(engine);
    ChangeCollecting(engine, change, result.messages);
    // The engine is already changed at this point, but it is local and goes away unsaved, so the
    // file keeps its contents.
    if (keepOnMessages && !result.messages.empty()) {
        result.outcome = ZPortfolioRewrite::Outcome::Refused;
        return result;
    }
    if (Stored(engine) == before)
        return result;
    result.outcome = file.Save(path) ? ZPortfolioRewrite::Outcome::Written : ZPortfolioRewrite::Outcome::NotWritten;
    return result;
}

ZPortfolioRewrite ZPortfolioRewriter::RewriteOpen(CPfDoc& document, const std::string& path,
                                                  const ZPortfolioChange& change)
{
    ZPortfolioRewrite result;
    result.path = path;
    ZPortfolio* engine = document.Engine();
    if (!engine)
        return result;
    const std::vector<std::uint8_t> before = Stored(*engine);
    ChangeCollecting(*engine, change, result.messages);
    if (Stored(*engine) == before)
        return result;
    // Reached only after a real change, so a window whose portfolio was not affected is not marked
    // as modified.
    result.outcome = ZPortfolioRewrite::Outcome::ChangedInWindow;
    document.SetModifiedFlag(true);
    document.UpdateAllViews(nullptr, 0);
    document.TransactionsChanged();
    return result;
}

ZPortfolioChange SplitChange(const ZStock* stock, ZDate date, double factor)
{
    // Keeps the bare stock pointer, so the stock must outlive every run of the returned change.
    return [stock, date, factor](ZPortfolio& engine) { engine.ApplySplit(stock, date, factor); };
}

ZPortfolioChange RemoveStocksChange(std::vector<std::string> names, bool replaceByCash)
{
    return [names = std::move(names), replaceByCash](ZPortfolio& engine) {
        ZPortfolio::TransactionList remove;
        // The matches are copied first and removed after the loop, so the engine's list does not
        // change under the iterator.
        remove.SetInsertMode(kInsertBack);
        ZListIter<ZTransaction> it(engine.transactions.get());
        for (const ZTransaction* t = it.First(); t; t = it.Next())
            if (!(t->action >= kDeposit && t->action <= kCosts)
                && std::find(names.begin(), names.end(), t->stock) != names.end())
                remove.Add(new ZTransaction(*t));
        if (remove.GetCount() > 0)
            engine.RemoveTransactions(&remove, replaceByCash);
    };
}

ZPortfolioChange ConsolidateChange(ZDate cutoff)
{
    return [cutoff](ZPortfolio& engine) {
        // Trades go first: their cash bookings can then be folded too, and a closed position no
        // longer holds the date of the first other transaction back.
        FoldAllTrades(engine, cutoff);
        FoldCash(engine);
    };
}

std::vector<ZPortfolioRewrite> RewriteFiles(ZPortfolioRewriter& rewriter, const std::vector<std::string>& files,
                                            const ZPortfolioChange& change, bool keepOnMessages,
                                            const std::string& progressText)
{
    std::vector<ZPortfolioRewrite> results;
    QuorinDocHost& host = GetQuorinDocHost();
    const ZProgressLevel progress(host, progressText);
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Asked before each file, so a stop never cuts a rewrite short; the results are then fewer
        // than the files. A file that fails only gets its outcome and the run goes on.
        if (host.StepProgress(i + 1, files.size()))
            break;
        results.push_back(rewriter.Rewrite(files[i], change, keepOnMessages));
    }
    return results;
}
