/*
 * Finds the handler for a command id in per-object tables. UpdateUI searches m_updates, while
 * Command and Probe both search m_commands, Probe without running what it finds. RouteCommand and
 * RouteUpdateUI enter through the virtual OnCmdMsg, so an override can send the message further.
 */
#include "cmd_target.h"

#include <ranges>

bool CCmdTarget::OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* ui)
{
    if (kind == CmdMsg::UpdateUI) {
        // Walks from the newest entry back: with 100 to 109 mapped first and 105 afterwards, 105
        // goes to the later entry.
        for (const auto& entry : std::ranges::reverse_view(m_updates)) {
            if (id >= entry.first && id <= entry.last) {
                entry.handler(ui);
                return true;
            }
        }
        return false;
    }
    for (const auto& entry : std::ranges::reverse_view(m_commands)) {
        if (id >= entry.first && id <= entry.last) {
            if (kind == CmdMsg::Command)
                entry.handler(id);
            return true;
        }
    }
    return false;
}

void CCmdTarget::MapCommand(unsigned id, std::function<void()> handler)
{
    m_commands.push_back({id, id, [h = std::move(handler)](unsigned) { h(); }});
}

void CCmdTarget::MapCommandRange(unsigned first, unsigned last, std::function<void(unsigned)> handler)
{
    m_commands.push_back({first, last, std::move(handler)});
}

void CCmdTarget::MapUpdateUI(unsigned id, std::function<void(CCmdUI*)> handler)
{
    m_updates.push_back({id, id, std::move(handler)});
}

void CCmdTarget::MapUpdateUIRange(unsigned first, unsigned last, std::function<void(CCmdUI*)> handler)
{
    m_updates.push_back({first, last, std::move(handler)});
}

bool RouteCommand(CCmdTarget& target, unsigned id)
{
    return target.OnCmdMsg(id, CmdMsg::Command, nullptr);
}

void RouteUpdateUI(CCmdTarget& target, CCmdUI& ui)
{
    // A handler that ran has the last word; the probe decides only when none was found.
    if (!target.OnCmdMsg(ui.GetID(), CmdMsg::UpdateUI, &ui))
        ui.Enable(target.OnCmdMsg(ui.GetID(), CmdMsg::Probe, nullptr));
}
