#pragma once
// An IPv4 UDP socket fixed to one peer, with send and receive time-outs. Calls report failure
// by their result and never throw; a socket error is just a false or a -1.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class UdpSocket {
 public:
  struct Endpoint {
    std::uint32_t address = 0;  // IPv4, host byte order
    std::uint16_t port = 0;
  };

  UdpSocket() = default;
  ~UdpSocket() { Close(); }
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  // The first IPv4 address of `host` (a name or a dotted quad), or none.
  static std::optional<std::uint32_t> ResolveIpv4(const std::string& host);

  // A new socket connected to `peer` (for UDP this only fixes the peer); closes any old one.
  bool Connect(const Endpoint& peer);
  bool IsConnected() const { return fd_ >= 0 && connected_; }
  void Close();
  bool SetTimeouts(int milliseconds);
  // Sends one datagram; false on an error (a peer known to refuse it included).
  bool Send(const void* data, std::size_t size);
  // Waits at most `timeoutMs` for one datagram and returns its length, or -1 on an error, a
  // time-out, or once `cancelled` reads true (looked at every few milliseconds).
  int Receive(void* buffer, std::size_t capacity, int timeoutMs, const std::atomic<bool>& cancelled);
  // Drops the datagrams already waiting, such as late answers to an earlier request.
  void Drain();

 private:
  int fd_ = -1;
  bool connected_ = false;
};

}  // namespace platform
