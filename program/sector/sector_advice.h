#pragma once
// ZCBSectorAdvice: the sector document's systems as rows of the advice
// dialog, one after another or one fixed system.
#include "callbacks.h"

class ZAsrSystem;
class ZSectorDoc;

class ZCBSectorAdvice final : public ZCBAdvice {
public:
    // fixedRow: a system numbered from 1, or 0 for every system.
    ZCBSectorAdvice(ZSectorDoc& doc, int fixedRow) : m_doc(doc), m_fixedRow(fixedRow) {}

    CQuorinDoc* GetDocument() override;
    int GetCount() override;
    void Reset() override { m_cursor = 0; }
    void Next() override { ++m_cursor; }
    int GetCursor() override { return m_cursor; }
    void SetCursor(int row) override;
    int IsAutomatic() override;
    std::string GetPortfolioFile() override;
    void ComputeAdvice(ZList<ZTransaction>* closeList, ZList<ZTransaction>* openList,
                       ZPortfolio* portfolio) override;

private:
    ZAsrSystem* Row() const;
    int SystemCount() const;

    ZSectorDoc& m_doc;
    int m_fixedRow;
    int m_cursor = 0;
};
