#pragma once
// ZSmtpClient: the mail state of one ISmtp object and the SMTP dialogue over
// a TCP socket: HELO on connecting, then per mail MAIL FROM, RCPT TO for
// every recipient, DATA with the content, and QUIT when the object goes.
// Every command waits for its reply: the expected code goes on, any other
// ends the step at once; only silence is waited out.
#include "com_types.h"
#include "smtp_message.h"

#include <chrono>
#include <string>

class ZSmtpClient {
public:
    // How long a reply may keep silent before an attempt fails.
    static constexpr std::chrono::milliseconds kSilenceLimit{60000};

    ZSmtpClient() = default;
    ~ZSmtpClient();
    ZSmtpClient(const ZSmtpClient&) = delete;
    ZSmtpClient& operator=(const ZSmtpClient&) = delete;

    HRESULT Connect(const char* server, int port);
    HRESULT SetFrom(const char* address);
    HRESULT SetReplyTo(const char* address);
    HRESULT AddRecipient(const char* address, int kind);
    HRESULT SetSubject(const char* subject);
    HRESULT AddAttachment(const char* path);
    HRESULT Send(const char* body);
    HRESULT Reset();

private:
    // The reply's code; 0 after silence, negative when the connection broke
    // or the reply had no code.
    int ReadReply(std::chrono::milliseconds silence = kSilenceLimit);
    // Sends text and, with expected not 0, waits for that reply: up to 5
    // attempts while the server keeps silent, none after another code.
    bool Command(const std::string& text, int expected);
    bool SendAll(const std::string& text);
    void Disconnect();
    void CloseSocket();

    int m_socket = -1;
    bool m_connected = false;
    std::string m_server;
    int m_port = -1;
    ZSmtpEnvelope m_mail;
    std::string m_pending; // received bytes after the last reply
};
