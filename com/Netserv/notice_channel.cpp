#include "notice_channel.h"

void ZNoticeChannel::Progress(HWND window, const std::string& text)
{
    const std::lock_guard lock(m_mutex);
    if (m_owner)
        m_owner->FireProgressText(0, window, text.c_str());
}

void ZNoticeChannel::Status(HWND window, const std::string& text)
{
    const std::lock_guard lock(m_mutex);
    if (m_owner)
        m_owner->FireStatusText(0, window, text.c_str());
}

void ZNoticeChannel::Detach()
{
    m_aborted = true;
    const std::lock_guard lock(m_mutex);
    m_owner = nullptr;
}
