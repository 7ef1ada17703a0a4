#include "platform/UdpSocket.h"

// A browser page has no UDP, and emscripten's socket emulation would carry the datagrams over
// a WebSocket to wherever the name pointed. Every call fails at once instead.
namespace platform {

std::optional<std::uint32_t> UdpSocket::ResolveIpv4(const std::string&) { return std::nullopt; }

bool UdpSocket::Connect(const Endpoint&) { return false; }

void UdpSocket::Close() { connected_ = false; }

bool UdpSocket::SetTimeouts(int) { return false; }

bool UdpSocket::Send(const void*, std::size_t) { return false; }

int UdpSocket::Receive(void*, std::size_t, int, const std::atomic<bool>&) { return -1; }

void UdpSocket::Drain() {}

}  // namespace platform
