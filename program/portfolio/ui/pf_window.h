#pragma once
// The portfolio window as the application registers it: the parts of its
// template, its own dialogs, and the transactions of the open portfolios for
// the price chart's strokes.
#include "price_chart_plan.h"

#include <memory>
#include <vector>

class CDocument;
class CMDIChildWnd;
class CPfDoc;
class CView;

std::unique_ptr<CDocument> NewPortfolioDocument();
CMDIChildWnd* NewPortfolioFrame();
CView* NewPortfolioView();

// Installs the handlers of the portfolio commands whose dialogs this part has.
void InstallPortfolioDialogs();

// The transactions of the portfolios, for the price chart's strokes.
std::vector<ChartTransaction> ChartTransactionsOf(const std::vector<CPfDoc*>& portfolios);
