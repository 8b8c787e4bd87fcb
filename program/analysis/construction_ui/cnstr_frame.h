#pragma once
// ZCnstrFrame: the construction window, an MDI child split three ways: the
// control pane on the left; on the right the choice and positions panes
// above the graph. It opens where the LocSize C_ settings say; the control
// pane sets its title.
#include "frame_placement.h"
#include "mdi_child.h"

#include <functional>
#include <string>

class CMultiDocTemplate;
class CQuorinDocUi;
class QSplitter;
class ZCnsChoice;
class ZCnstrPfView;
class ZCnstrView;
class ZConstructView;

class ZCnstrFrame : public CMDIChildWnd {
    Q_OBJECT
public:
    ZCnstrFrame();

    bool OnCreateClient(CCreateContext& context) override;
    void InitialUpdateFrame(CDocument* doc, bool makeVisible) override;
    void OnUpdateFrameTitle() override;
    void SetTitle(const std::string& title);

    ZConstructView* ControlPane() const { return m_control; }
    ZCnsChoice* ChoicePane() const { return m_choice; }
    ZCnstrPfView* PositionsPane() const { return m_positions; }
    ZCnstrView* GraphView() const { return m_graph; }

private:
    ZFramePlacement m_placement;
    std::string m_title;
    ZConstructView* m_control = nullptr;
    ZCnsChoice* m_choice = nullptr;
    ZCnstrPfView* m_positions = nullptr;
    ZCnstrView* m_graph = nullptr;
};

// The parts of the construction template: it makes no documents of its own.
CMDIChildWnd* NewConstructionFrame();
CView* NewConstructionView();

// A new construction window on the price document; a message and null when
// the window cannot be made.
ZCnstrFrame* OpenConstructionWindow(CQuorinDocUi& document, CMultiDocTemplate* constructionTemplate);
// Installs the price document's construction command, which opens the
// window from the template that findTemplate gives at the time.
void InstallConstructionCommand(std::function<CMultiDocTemplate*()> findTemplate);
