#include "app_sector_host.h"

// Before any Qt header: the strategy records have a member named "signals".
#include "sector_doc.h"

#include "main_frame.h"
#include "quorin_app.h"
#include "sector_ui_host.h"

ZAppSectorHost::ZAppSectorHost(CQuorinApp& app)
    : m_app(app),
      m_dialogs(std::make_unique<ZSectorDialogs>([&app]() -> QWidget* { return app.MainFrame(); },
                                                 [&app] { return app.StrategyCatalog(); }))
{
}

ZAppSectorHost::~ZAppSectorHost() = default;

void ZAppSectorHost::PriceDocClosing(CQuorinDoc* doc)
{
    std::vector<ZSectorDoc*> bound;
    const auto open = m_app.GetOpenDocuments("ZSectorDoc");
    for (int i = 0; i < open->GetSize(); ++i)
        if (auto* sectors = dynamic_cast<ZSectorDoc*>(open->GetAt(i)); sectors && sectors->PriceDocument() == doc)
            bound.push_back(sectors);
    // A sector document cannot outlive its price document: it closes even
    // when the user cancels the question.
    for (ZSectorDoc* sectors : bound) {
        sectors->SaveModified();
        sectors->OnCloseDocument();
    }
}
