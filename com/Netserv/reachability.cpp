#include "reachability.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>

namespace {

struct Addresses {
    addrinfo* list = nullptr;
    ~Addresses()
    {
        if (list)
            freeaddrinfo(list);
    }
};

class Socket {
public:
    explicit Socket(int fd) : m_fd(fd) {}
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

bool WaitFor(int fd, short events, int timeoutMs)
{
    pollfd p{fd, events, 0};
    int rc;
    do {
        rc = ::poll(&p, 1, timeoutMs);
    } while (rc < 0 && errno == EINTR);
    return rc > 0;
}

// -1: no ICMP socket may be made here; 0 no answer; 1 an answer.
int EchoProbe(const sockaddr_in& address, int timeoutMs)
{
    Socket socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP));
    if (socket.fd() < 0)
        return -1;
    unsigned char packet[48];
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    BuildEchoRequest(packet, static_cast<unsigned>(ticks.count()));
    if (::sendto(socket.fd(), packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&address),
                 sizeof address) < 0)
        return 0;
    return WaitFor(socket.fd(), POLLIN, timeoutMs) ? 1 : 0;
}

bool ConnectProbe(const addrinfo& address, int timeoutMs)
{
    Socket socket(::socket(address.ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.fd() < 0)
        return false;
    if (::connect(socket.fd(), address.ai_addr, address.ai_addrlen) == 0)
        return true;
    if (errno == ECONNREFUSED)
        return true;
    if (errno != EINPROGRESS || !WaitFor(socket.fd(), POLLOUT, timeoutMs))
        return false;
    int error = 0;
    socklen_t size = sizeof error;
    ::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &size);
    return error == 0 || error == ECONNREFUSED;
}

std::mutex g_probeMutex;
ZReachabilityProbe g_probe;

} // namespace

void BuildEchoRequest(unsigned char (&packet)[48], unsigned tickCount)
{
    std::memset(packet, 0, sizeof packet);
    packet[0] = 8; // echo request
    packet[4] = 1; // identifier 01 00
    packet[6] = 1; // sequence 01 00
    for (int i = 0; i < 4; ++i)
        packet[12 + i] = static_cast<unsigned char>(tickCount >> (8 * i));
    for (int i = 16; i < 48; ++i)
        packet[i] = static_cast<unsigned char>(i + 16);
    std::uint32_t sum = 0;
    for (int i = 0; i < 48; i += 2)
        sum += packet[i] | (packet[i + 1] << 8);
    sum = (sum >> 16) + (sum & 0xFFFF);
    sum += sum >> 16;
    const auto checksum = static_cast<std::uint16_t>(~sum);
    packet[2] = static_cast<unsigned char>(checksum & 0xFF);
    packet[3] = static_cast<unsigned char>(checksum >> 8);
}

bool IsHostReachable(const std::string& host, int port, int timeoutMs)
{
    Addresses addresses;
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    const std::string service = std::to_string(port > 0 ? port : 80);
    if (host.empty() || ::getaddrinfo(host.c_str(), service.c_str(), &hints, &addresses.list) != 0 || !addresses.list)
        return false;
    const addrinfo& first = *addresses.list;
    if (first.ai_family == AF_INET) {
        const int echo = EchoProbe(*reinterpret_cast<const sockaddr_in*>(first.ai_addr), timeoutMs);
        if (echo >= 0)
            return echo == 1;
    }
    return ConnectProbe(first, timeoutMs);
}

void SetReachabilityProbe(ZReachabilityProbe probe)
{
    const std::lock_guard lock(g_probeMutex);
    g_probe = std::move(probe);
}

bool ProbeHost(const std::string& host, int port, int timeoutMs)
{
    ZReachabilityProbe probe;
    {
        const std::lock_guard lock(g_probeMutex);
        probe = g_probe;
    }
    return probe ? probe(host, port, timeoutMs) : IsHostReachable(host, port, timeoutMs);
}
