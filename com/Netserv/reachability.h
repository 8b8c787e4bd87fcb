#pragma once
// Whether a host answers within a time: one ICMP echo through an
// unprivileged datagram socket, or, where the system allows none, a TCP
// connect to the port (a refused connection counts: the host answered).
#include <functional>
#include <string>

using ZReachabilityProbe = std::function<bool(const std::string& host, int port, int timeoutMs)>;

bool IsHostReachable(const std::string& host, int port, int timeoutMs);

// The probe DownloadToText uses; tests put their own in place (an empty one
// restores the real probe).
void SetReachabilityProbe(ZReachabilityProbe probe);
bool ProbeHost(const std::string& host, int port, int timeoutMs);

// The 48-byte echo request of the probe, its checksum filled in.
void BuildEchoRequest(unsigned char (&packet)[48], unsigned tickCount);
