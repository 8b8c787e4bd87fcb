/*
 * Declares a COM object whose ISmtp calls are taken by a nested implementation, which is built
 * with the object's controlling unknown and a pointer back to the object that holds the client.
 */
#pragma once
// The mail object (class "Vendrel.ComSmtp"): ISmtp over one SMTP client.
#include "com_object.h"
#include "netserv_interfaces.h"
#include "smtp_client.h"

class CoSmtp final : public ZComObject {
public:
    CoSmtp(IUnknown* outer, ZComModule* module) : ZComObject(outer, module), m_smtp(this, ControllingUnknown()) {}

private:
    ~CoSmtp() override = default;

    IUnknown* FindInterface(REFIID iid) override;

    class ZImpISmtp : public ZImpInterface<ISmtp> {
    public:
        ZImpISmtp(CoSmtp* owner, IUnknown* controlling) : ZImpInterface(controlling), m_owner(owner) {}
        HRESULT Connect(const char* server, int port) override;
        HRESULT SetFrom(const char* address) override;
        HRESULT SetReplyTo(const char* address) override;
        HRESULT AddRecipient(const char* address, int kind) override;
        HRESULT SetSubject(const char* subject) override;
        HRESULT AddAttachment(const char* path) override;
        HRESULT Send(const char* body) override;
        HRESULT Reset() override;

    private:
        // Not a counted reference: the implementation is a member of its owner and cannot outlive
        // it.
        CoSmtp* m_owner;
    };

    // Declared before m_smtp, so it is constructed first and destroyed last.
    ZSmtpClient m_client;
    ZImpISmtp m_smtp;
};
