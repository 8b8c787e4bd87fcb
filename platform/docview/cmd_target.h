#pragma once
// Numeric commands and their enabling. A command target keeps a small table of
// handlers per object; routing classes (views, documents, frames, the
// application) override OnCmdMsg to pass a command on to the next target when
// they do not handle it themselves.
#include <functional>
#include <string>
#include <vector>

// State that an update-UI handler sets for one command (menu item, toolbar button).
class CCmdUI {
public:
    explicit CCmdUI(unsigned id) : m_nID(id) {}

    unsigned GetID() const { return m_nID; }

    void Enable(bool on = true) { m_enabled = on; }
    // 0 unchecked, 1 checked (2, indeterminate, is shown as checked).
    void SetCheck(int check = 1) { m_checked = check; }
    void SetText(std::string text) { m_text = std::move(text); m_textSet = true; }

    bool IsEnabled() const { return m_enabled; }
    int GetCheck() const { return m_checked; }
    bool HasText() const { return m_textSet; }
    const std::string& GetText() const { return m_text; }

private:
    unsigned m_nID;
    bool m_enabled = true;
    int m_checked = 0;
    bool m_textSet = false;
    std::string m_text;
};

enum class CmdMsg {
    Command,   // run the handler
    UpdateUI,  // run the enabling handler into the CCmdUI
    Probe,     // only tell whether a command handler exists
};

class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Handles the message with this object's own tables. Routing classes
    // override this to try further targets; return true once handled.
    virtual bool OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* ui);

protected:
    // A later entry for the same id wins, so a derived class can take over a
    // command that its base maps.
    void MapCommand(unsigned id, std::function<void()> handler);
    void MapCommandRange(unsigned first, unsigned last, std::function<void(unsigned)> handler);
    void MapUpdateUI(unsigned id, std::function<void(CCmdUI*)> handler);
    void MapUpdateUIRange(unsigned first, unsigned last, std::function<void(CCmdUI*)> handler);

private:
    struct CommandEntry {
        unsigned first;
        unsigned last;
        std::function<void(unsigned)> handler;
    };
    struct UpdateEntry {
        unsigned first;
        unsigned last;
        std::function<void(CCmdUI*)> handler;
    };
    std::vector<CommandEntry> m_commands;
    std::vector<UpdateEntry> m_updates;
};

// Runs a command through target's routing; false when nobody handled it.
bool RouteCommand(CCmdTarget& target, unsigned id);

// Fills ui for its command: the enabling handler on the route decides; without
// one the command is enabled exactly when some target on the route handles it.
void RouteUpdateUI(CCmdTarget& target, CCmdUI& ui);
