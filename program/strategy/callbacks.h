#pragma once
// The two callback interfaces through which one dialog works through the
// rows of documents it does not know. ZCBOptimize hands the
// multi-optimisation dialog one job after another (a stock, a strategy, a
// schema and the stored result to improve); modules and sector systems
// implement it. ZCBAdvice hands the sector advice dialog one sector-rotation
// system after another and computes its advice. Every operation of
// ZCBOptimize acts on the row at the provider's cursor.
#include "zlist.h"

#include <string>

class CQuorinDoc;
class ZPortfolio;
class ZStock;
class ZStratInfo;
class ZTransaction;
struct ZStratSchema;

class ZCBOptimize {
public:
    virtual ~ZCBOptimize() = default;

    // The price document of the rows.
    virtual CQuorinDoc* GetDocument() = 0;
    // The row's strategy descriptor; no job is started on an empty one.
    virtual std::string GetStrategy() = 0;
    virtual int GetCount() = 0;
    // The row's stock. One the provider made carries the temporary flag; the
    // dialog registers it with the price document and frees it.
    virtual ZStock* GetStock() = 0;
    // The row's stored date, key, value and parameter names and values; the
    // dialog updates it and hands it back through StoreResult.
    virtual ZStratInfo* GetStratInfo() = 0;
    virtual ZStratSchema* GetSchema() = 0;
    virtual void Next() = 0;
    // Writes the row's updated ZStratInfo back into the document and saves
    // it; false when that failed (the document has told the user).
    virtual bool StoreResult() = 0;
};

class ZCBAdvice {
public:
    virtual ~ZCBAdvice() = default;

    virtual CQuorinDoc* GetDocument() = 0;
    virtual int GetCount() = 0;
    virtual void Reset() = 0;
    virtual void Next() = 0;
    virtual int GetCursor() = 0;
    virtual void SetCursor(int row) = 0;
    // 1 when the row's system trades automatically, 0 manual or no such row.
    virtual int IsAutomatic() = 0;
    // The row's portfolio file; empty when there is no such row.
    virtual std::string GetPortfolioFile() = 0;
    // The row's advice: closing and opening transactions for the portfolio.
    // Without such a row both lists stay as they are.
    virtual void ComputeAdvice(ZList<ZTransaction>* closeList, ZList<ZTransaction>* openList,
                               ZPortfolio* portfolio) = 0;
};
