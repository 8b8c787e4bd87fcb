#include "smtp_client.h"

#include "log_file.h"
#include "netserv_interfaces.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

constexpr int kAttempts = 5;
// What ReadReply gives besides a reply code.
constexpr int kSilence = 0;
constexpr int kBroken = -1;
constexpr int kNoCode = -2;

std::string LocalHostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || !name[0])
        return "localhost";
    const std::string text = name;
    return IsSafeHeaderText(text) && text.find(' ') == std::string::npos ? text : "localhost";
}

// The reply code at the start of line: up to three digits after whatever
// comes before the first digit; 0 without a digit.
int ReplyCode(const std::string& line)
{
    const std::size_t first = line.find_first_of("0123456789");
    if (first == std::string::npos)
        return 0;
    int code = 0;
    for (std::size_t i = first; i < line.size() && i < first + 3 && std::isdigit(static_cast<unsigned char>(line[i])); ++i)
        code = code * 10 + (line[i] - '0');
    return code;
}

// "250-..." continues a reply; "250 ..." (or a line of three digits alone) ends it.
bool ContinuesReply(const std::string& line) { return line.size() > 3 && line[3] == '-'; }

// The sender as MAIL FROM takes it: the bracketed address of "Name <a@b>"
// (servers refuse the name there), brackets added to a bare address.
std::string EnvelopeAddress(const std::string& sender)
{
    const std::size_t open = sender.find('<');
    const std::size_t close = sender.find('>', open == std::string::npos ? 0 : open);
    if (open != std::string::npos && close != std::string::npos)
        return sender.substr(open, close - open + 1);
    return "<" + sender + ">";
}

} // namespace

ZSmtpClient::~ZSmtpClient() { Disconnect(); }

HRESULT ZSmtpClient::Connect(const char* server, int port)
{
    if (m_connected)
        return S_OK;
    if (!server)
        return E_POINTER;
    m_server = server;
    m_port = port;
    if (m_socket < 0) {
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_socket < 0)
            return NETSERV_E_SOCKET;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::inet_pton(AF_INET, server, &address.sin_addr) != 1) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(server, nullptr, &hints, &found) != 0 || !found)
            return NETSERV_E_HOSTNOTFOUND;
        address.sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
        freeaddrinfo(found);
    }
    if (::connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        Log("SMTP: no connection to %s:%d (%s)", server, port, std::strerror(errno));
        // A failed connect leaves the socket unusable: the next attempt makes a new one.
        CloseSocket();
        return NETSERV_E_CONNECT;
    }
    m_connected = true;
    m_pending.clear();
    if (!Command("", 220)) {
        Disconnect();
        return NETSERV_E_NOGREETING;
    }
    if (!SendAll("HELO " + LocalHostName() + "\r\n")) {
        Disconnect();
        return NETSERV_E_HELOSEND;
    }
    if (!Command("", 250)) {
        Disconnect();
        return NETSERV_E_HELOREPLY;
    }
    return S_OK;
}

HRESULT ZSmtpClient::SetFrom(const char* address)
{
    if (!address)
        return E_POINTER;
    if (!IsSafeHeaderText(address))
        return E_INVALIDARG;
    m_mail.from = address;
    return S_OK;
}

HRESULT ZSmtpClient::SetReplyTo(const char* address)
{
    if (!address)
        return E_POINTER;
    if (!IsSafeHeaderText(address))
        return E_INVALIDARG;
    m_mail.replyTo = address;
    return S_OK;
}

HRESULT ZSmtpClient::AddRecipient(const char* address, int kind)
{
    if (!address)
        return E_POINTER;
    if (!IsSafeHeaderText(address))
        return E_INVALIDARG;
    switch (kind) {
    case ZSmtpTo:
        m_mail.to.emplace_back(address);
        break;
    case ZSmtpCc:
        m_mail.cc.emplace_back(address);
        break;
    case ZSmtpBcc:
        m_mail.bcc.emplace_back(address);
        break;
    default:
        break;
    }
    return S_OK;
}

HRESULT ZSmtpClient::SetSubject(const char* subject)
{
    if (!subject)
        return E_POINTER;
    if (!IsSafeHeaderText(subject))
        return E_INVALIDARG;
    m_mail.subject = subject;
    return S_OK;
}

HRESULT ZSmtpClient::AddAttachment(const char* path)
{
    if (!path)
        return E_POINTER;
    std::string name = path;
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    if (name.empty() || !IsSafeHeaderText(name))
        return E_INVALIDARG;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log("SMTP: attachment %s cannot be read", path);
        return E_FAIL;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        Log("SMTP: attachment %s cannot be read", path);
        return E_FAIL;
    }
    ZSmtpAttachment attachment{std::move(name), Base64Lines(bytes)};
    const auto at = std::upper_bound(m_mail.attachments.begin(), m_mail.attachments.end(), attachment,
                                     [](const auto& a, const auto& b) { return a.name < b.name; });
    m_mail.attachments.insert(at, std::move(attachment));
    return S_OK;
}

HRESULT ZSmtpClient::Send(const char* body)
{
    if (!m_connected)
        return NETSERV_E_NOTCONNECTED;
    if (m_mail.from.empty())
        return NETSERV_E_NOSENDER;
    if (m_mail.to.empty() && m_mail.cc.empty() && m_mail.bcc.empty())
        return NETSERV_E_NORECIPIENT;
    if (!Command("MAIL FROM:" + EnvelopeAddress(m_mail.from) + "\r\n", 250))
        return E_FAIL;
    for (const auto* list : {&m_mail.to, &m_mail.cc, &m_mail.bcc})
        for (const std::string& address : *list)
            if (!Command("RCPT TO:<" + address + ">\r\n", 250))
                return E_FAIL;
    if (!Command("DATA\r\n", 354))
        return E_FAIL;
    const auto now = std::chrono::system_clock::now();
    const std::time_t when = std::chrono::system_clock::to_time_t(now);
    const int milliseconds = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    const std::string content = BuildContent(m_mail, std::string(body ? body : "") + MailFooter(when, milliseconds), when);
    if (!SendAll(content))
        return E_FAIL;
    return Command("\r\n.\r\n", 250) ? S_OK : E_FAIL;
}

HRESULT ZSmtpClient::Reset()
{
    m_mail = {};
    return S_OK;
}

bool ZSmtpClient::SendAll(const std::string& text)
{
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::send(m_socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

int ZSmtpClient::ReadReply(std::chrono::milliseconds silence)
{
    for (;;) {
        const std::size_t end = m_pending.find("\r\n");
        if (end != std::string::npos) {
            const std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 2);
            if (ContinuesReply(line))
                continue;
            const int code = ReplyCode(line);
            return code ? code : kNoCode;
        }
        pollfd p{m_socket, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(silence.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return kSilence;
        char buffer[4096];
        const ssize_t n = ::recv(m_socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            return kBroken;
        m_pending.append(buffer, static_cast<std::size_t>(n));
    }
}

bool ZSmtpClient::Command(const std::string& text, int expected)
{
    if (!text.empty() && !SendAll(text))
        return false;
    if (expected == 0)
        return true;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int code = ReadReply();
        if (code == expected)
            return true;
        if (code != kSilence) {
            const std::string command = text.substr(0, text.find_first_of(":\r"));
            const char* what = command.empty() ? "greeting" : command.c_str();
            if (code == kBroken)
                Log("SMTP: the server closed the connection after %s", what);
            else
                Log("SMTP: %s answered with %d instead of %d", what, code == kNoCode ? 0 : code, expected);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return false;
}

void ZSmtpClient::Disconnect()
{
    if (m_connected) {
        // Going away never waits long for the server's goodbye.
        if (SendAll("QUIT\r\n"))
            ReadReply(std::chrono::milliseconds(2000));
        m_connected = false;
    }
    CloseSocket();
}

void ZSmtpClient::CloseSocket()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}
