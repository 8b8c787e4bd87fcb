/*
 * Exposes one mail client through ISmtp. Each method hands its arguments unchanged to the same
 * method of m_client inside GuardedCall and returns the result, so the state of a mail lives in
 * the client, and neither arguments nor call order are checked here.
 */
#include "co_smtp.h"

#include "boundary_guard.h"

IUnknown* CoSmtp::FindInterface(REFIID iid)
{
    if (iid == IID_ISmtp)
        return &m_smtp;
    return ZComObject::FindInterface(iid);
}

HRESULT CoSmtp::ZImpISmtp::Connect(const char* server, int port)
{
    // With a single return the lambda takes its type from the client's method; a second return of
    // another type would need the type spelled out.
    return GuardedCall("ISmtp::Connect", [&] { return m_owner->m_client.Connect(server, port); });
}

HRESULT CoSmtp::ZImpISmtp::SetFrom(const char* address)
{
    return GuardedCall("ISmtp::SetFrom", [&] { return m_owner->m_client.SetFrom(address); });
}

HRESULT CoSmtp::ZImpISmtp::SetReplyTo(const char* address)
{
    return GuardedCall("ISmtp::SetReplyTo", [&] { return m_owner->m_client.SetReplyTo(address); });
}

HRESULT CoSmtp::ZImpISmtp::AddRecipient(const char* address, int kind)
{
    return GuardedCall("ISmtp::AddRecipient", [&] { return m_owner->m_client.AddRecipient(address, kind); });
}

HRESULT CoSmtp::ZImpISmtp::SetSubject(const char* subject)
{
    return GuardedCall("ISmtp::SetSubject", [&] { return m_owner->m_client.SetSubject(subject); });
}

HRESULT CoSmtp::ZImpISmtp::AddAttachment(const char* path)
{
    return GuardedCall("ISmtp::AddAttachment", [&] { return m_owner->m_client.AddAttachment(path); });
}

HRESULT CoSmtp::ZImpISmtp::Send(const char* body)
{
    return GuardedCall("ISmtp::Send", [&] { return m_owner->m_client.Send(body); });
}

HRESULT CoSmtp::ZImpISmtp::Reset()
{
    return GuardedCall("ISmtp::Reset", [&] { return m_owner->m_client.Reset(); });
}
