#include "sector_window.h"

// Before any Qt header: the strategy records have a member named "signals".
#include "sector_doc.h"

#include "asr_prop_view.h"
#include "sector_frame.h"

std::unique_ptr<CDocument> NewSectorDocument()
{
    return std::make_unique<ZSectorDoc>();
}

CMDIChildWnd* NewSectorFrame()
{
    return new ZSectorFrame;
}

CView* NewSectorView()
{
    return new ZAsrPropView;
}
