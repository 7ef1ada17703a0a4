/*
 * Wraps one POSIX datagram socket. Connect opens it and fixes the peer, after which Send and
 * Receive work; both refuse an unconnected socket. Receive waits in short polls so that a cancel
 * flag is noticed, and Close resets the state so that it can be repeated.
 */
#include "platform/UdpSocket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace platform {

namespace {
constexpr int kCancelCheckMs = 20;
}

std::optional<std::uint32_t> UdpSocket::ResolveIpv4(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
  std::uint32_t address = ntohl(reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
  freeaddrinfo(found);
  return address;
}

bool UdpSocket::Connect(const Endpoint& peer) {
  Close();
  fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(peer.port);
  address.sin_addr.s_addr = htonl(peer.address);
  // On failure the descriptor stays open but IsConnected is false; the next Close or Connect
  // releases it.
  connected_ = connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  return connected_;
}

void UdpSocket::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  connected_ = false;
}

bool UdpSocket::SetTimeouts(int milliseconds) {
  if (fd_ < 0) return false;
  // 1500 ms becomes 1 second and 500000 microseconds.
  timeval limit{milliseconds / 1000, (milliseconds % 1000) * 1000};
  return setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) == 0 &&
         setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) == 0;
}

bool UdpSocket::Send(const void* data, std::size_t size) {
  if (!IsConnected()) return false;
  return send(fd_, data, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size);
}

int UdpSocket::Receive(void* buffer, std::size_t capacity, int timeoutMs, const std::atomic<bool>& cancelled) {
  if (!IsConnected()) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!cancelled.load()) {
    // Recomputed each round so the slices add up to the time-out: 50 ms gives waits of about 20,
    // 20 and 10. Less than 1 ms left truncates to 0 and counts as timed out.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return -1;
    pollfd waiting{fd_, POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>(std::min<long long>(left.count(), kCancelCheckMs)));
    if (ready < 0) return -1;
    if (ready == 0) continue;
    // poll can report a datagram that is then discarded; not blocking here keeps the deadline.
    const ssize_t received = recv(fd_, buffer, capacity, MSG_DONTWAIT);
    return received < 0 ? -1 : static_cast<int>(received);
  }
  return -1;
}

void UdpSocket::Drain() {
  if (fd_ < 0) return;
  char scrap[512];
  // One recv removes a whole datagram, even one longer than the scrap buffer.
  while (recv(fd_, scrap, sizeof scrap, MSG_DONTWAIT) >= 0) {
  }
}

}  // namespace platform
