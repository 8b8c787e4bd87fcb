/*
 * Builds the construction window and starts it up. OpenConstructionWindow gets a frame from the
 * template, attaches the document to the graph view, runs the initial update and then fills the
 * panes, in that order. OnCreateClient creates the four views, links them to each other and nests
 * them in three splitters, or undoes its work when one of them cannot be made.
 * InstallConstructionCommand ties the opening to the price document's command.
 */
#include "cnstr_frame.h"

#include "cns_choice.h"
#include "cnstr_pf_view.h"
#include "cnstr_view.h"
#include "construct_form.h"
#include "construction_text.h"
#include "mdi_frame.h"
#include "message_box.h"
#include "multi_doc_template.h"
#include "price_doc_commands.h"
#include "strings_construction.h"

#include <QSplitter>

namespace {

constexpr int kChoiceWidth = 160;
constexpr int kChoiceRowHeight = 80;
constexpr int kGraphSize = 100;

QSplitter* NewSplitter(Qt::Orientation orientation, const char* name)
{
    auto* splitter = new QSplitter(orientation);
    splitter->setObjectName(name);
    splitter->setChildrenCollapsible(false);
    return splitter;
}

}  // namespace

ZCnstrFrame::ZCnstrFrame() : m_placement("C_")
{
    SetAddToTitle(false);
    if (m_placement.Geometry())
        SetInitialGeometry(*m_placement.Geometry());
}

bool ZCnstrFrame::OnCreateClient(CCreateContext& context)
{
    // The graph view is the template's own view; the forms come by their kind.
    m_graph = dynamic_cast<ZCnstrView*>(CreateView(context));
    // Each view is tried only when the one before it exists, so a non-null m_positions at the end
    // proves that the four are there.
    m_control = m_graph ? dynamic_cast<ZConstructView*>(CreateView(context, [] { return new ZConstructView; }))
                        : nullptr;
    m_choice = m_control ? dynamic_cast<ZCnsChoice*>(CreateView(context, [] { return new ZCnsChoice; })) : nullptr;
    m_positions = m_choice ? dynamic_cast<ZCnstrPfView*>(CreateView(context, [] { return new ZCnstrPfView; }))
                           : nullptr;
    if (!m_positions) {
        // Deleting null does nothing, so this also serves when the chain stopped early. The
        // pointers are cleared because the accessors would otherwise hand out deleted views.
        delete m_choice;
        delete m_control;
        delete m_graph;
        m_graph = nullptr;
        m_control = nullptr;
        m_choice = nullptr;
        return false;
    }
    // The links are laid before the views get their first update: the choice and positions panes
    // ignore their commands as long as their graph pointer is null.
    m_graph->SetPanes(m_control, m_choice, m_positions);
    m_control->SetGraphView(m_graph);
    m_choice->SetPanes(m_graph, m_control);
    m_positions->SetGraphView(m_graph);

    QSplitter* outer = NewSplitter(Qt::Horizontal, "ctl_59648");  // the framework's first pane
    QSplitter* middle = NewSplitter(Qt::Vertical, "ctl_59649");
    QSplitter* inner = NewSplitter(Qt::Horizontal, "ctl_59648_inner");
    inner->addWidget(m_choice);
    inner->addWidget(m_positions);
    m_choice->setMinimumWidth(kChoiceWidth);
    // The stretch factor gives the positions pane the width gained when the window grows, while
    // the choice pane keeps to about its 160 pixels.
    inner->setStretchFactor(1, 1);
    inner->setSizes({kChoiceWidth, 1});
    inner->setMinimumHeight(kChoiceRowHeight);
    middle->addWidget(inner);
    middle->addWidget(m_graph);
    middle->setStretchFactor(1, 1);
    middle->setSizes({m_choice->sizeHint().height(), kGraphSize});
    // The control pane keeps the width its texts need.
    outer->addWidget(m_control);
    outer->addWidget(middle);
    outer->setStretchFactor(1, 1);
    outer->setSizes({m_control->sizeHint().width(), kGraphSize});
    setWidget(outer);
    SetActiveView(m_graph);
    return true;
}

void ZCnstrFrame::InitialUpdateFrame(CDocument* doc, bool makeVisible)
{
    CMDIChildWnd::InitialUpdateFrame(doc, makeVisible);
    m_placement.ShowPlaced(this);
}

void ZCnstrFrame::SetTitle(const std::string& title)
{
    m_title = title;
    OnUpdateFrameTitle();
}

void ZCnstrFrame::OnUpdateFrameTitle()
{
    // Without a title of its own the frame leaves the caption to the base class. With one the base
    // class is bypassed, so the main frame has to be asked for its title update here.
    if (m_title.empty()) {
        CMDIChildWnd::OnUpdateFrameTitle();
        return;
    }
    setWindowTitle(QString::fromStdString(m_title));
    if (CMDIFrameWnd* main = GetMDIFrame())
        main->OnUpdateFrameTitle();
}

CMDIChildWnd* NewConstructionFrame()
{
    return new ZCnstrFrame;
}

CView* NewConstructionView()
{
    return new ZCnstrView;
}

ZCnstrFrame* OpenConstructionWindow(CQuorinDocUi& document, CMultiDocTemplate* constructionTemplate)
{
    // A null template and a frame of another class both give null here and end in the same
    // message.
    auto* frame = constructionTemplate ? dynamic_cast<ZCnstrFrame*>(constructionTemplate->CreateNewFrame(&document))
                                       : nullptr;
    if (!frame) {
        Alert("%s", ConstructionText(res_ids::IDS_CN_NO_FRAME).c_str());
        return nullptr;
    }
    document.ResetStockCaches();
    // Attach replaces the construction that the view made without a document. It has to come
    // before the initial update, which builds the chart from the construction's axis mode.
    frame->GraphView()->Attach(&document);
    frame->InitialUpdateFrame(&document, true);
    frame->GraphView()->UpdatePanes();
    return frame;
}

void InstallConstructionCommand(std::function<CMultiDocTemplate*()> findTemplate)
{
    // The lambda keeps findTemplate and calls it each time the command runs. An empty function or
    // a null template ends in the message of OpenConstructionWindow.
    CQuorinDocUi::SetPriceDocDialog(CQuorinDocUi::kConstruction, [findTemplate](CQuorinDocUi& document) {
        OpenConstructionWindow(document, findTemplate ? findTemplate() : nullptr);
    });
}
