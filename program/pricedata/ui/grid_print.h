#pragma once
// Printing through the print component: the grids one below the other under
// the window's header, with today's date in the footer.
#include "com_advise.h"
#include "com_ptr.h"
#include "printserv_interfaces.h"

#include <string>
#include <vector>

class CvsFlexGrid;
class QWidget;

// The print component in the program's language, showing its messages
// through the program, advised to the host and opening its dialog over owner
// (a window that outlives the print). Empty, the user told in his own words
// (the log keeps the call that failed), when it cannot be created.
struct ZPrintComponent {
    ZComPtr<IUnknown> object;
    ZComPtr<IPrintserv> print;
    ZAdvise sink;

    static ZPrintComponent Open(QWidget* owner);
    explicit operator bool() const { return static_cast<bool>(print); }
    IPrintserv* operator->() const { return print.get(); }
};

// Tells the user that the print calls of a job failed.
void ReportPrintFailed();

// document names the stored print layout; header is the page header
// ("left|centre|right"). The user hears of a component that cannot be
// created and of a print call that fails. The grids must stay alive and
// unchanged until this returns.
void PrintGrids(QWidget* owner, const std::vector<CvsFlexGrid*>& grids, const std::string& document,
                const std::string& header);
