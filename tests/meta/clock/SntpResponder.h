#pragma once
// A time server for tests, on 127.0.0.1 only: answers each 48-byte request (one-byte probes are
// ignored, as a real server ignores them) with what the test's answer function returns, after
// the delay it asks for. Runs on its own thread until destroyed.
#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tumblor::testing {

class SntpResponder {
 public:
  using Bytes = std::vector<std::uint8_t>;
  struct Answer {
    Bytes reply;
    std::chrono::milliseconds delay{0};
  };
  // Request number (from 1) and its bytes -> the answer, or none to stay silent.
  using AnswerFunction = std::function<std::optional<Answer>(int, const Bytes&)>;

  explicit SntpResponder(AnswerFunction answer) : answer_(std::move(answer)) {
    fd_ = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~SntpResponder() {
    stop_ = true;
    thread_.join();
    close(fd_);
  }

  std::uint16_t Port() const { return port_; }
  std::string Server() const { return "127.0.0.1:" + std::to_string(port_); }
  int Requests() const { return requests_; }

  // A valid server reply to `request`: version 4, mode 4, stratum 2, the request's transmit
  // timestamp as its origin, and `transmit` (seconds and fraction) as its own.
  static Bytes Reply(const Bytes& request, std::uint32_t seconds, std::uint32_t fraction) {
    Bytes reply(48, 0);
    reply[0] = 0x24;  // leap 0, version 4, mode 4
    reply[1] = 2;
    for (int i = 0; i < 8; ++i) reply[24 + i] = request[40 + i];
    for (int i = 0; i < 4; ++i) {
      reply[40 + i] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
      reply[44 + i] = static_cast<std::uint8_t>(fraction >> (24 - 8 * i));
    }
    return reply;
  }

 private:
  struct Pending {
    std::chrono::steady_clock::time_point due;
    Bytes reply;
    sockaddr_in peer;
  };

  void Serve() {
    std::vector<Pending> pending;
    while (!stop_) {
      auto now = std::chrono::steady_clock::now();
      for (auto it = pending.begin(); it != pending.end();) {
        if (it->due > now) {
          ++it;
          continue;
        }
        sendto(fd_, it->reply.data(), it->reply.size(), 0, reinterpret_cast<sockaddr*>(&it->peer), sizeof it->peer);
        it = pending.erase(it);
      }
      pollfd waiting{fd_, POLLIN, 0};
      if (poll(&waiting, 1, 5) <= 0) continue;
      std::array<std::uint8_t, 512> buffer{};
      sockaddr_in peer{};
      socklen_t length = sizeof peer;
      ssize_t received = recvfrom(fd_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&peer), &length);
      if (received != 48) continue;
      Bytes request(buffer.begin(), buffer.begin() + received);
      if (auto answer = answer_(++requests_, request))
        pending.push_back({std::chrono::steady_clock::now() + answer->delay, answer->reply, peer});
    }
  }

  AnswerFunction answer_;
  int fd_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<int> requests_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace tumblor::testing
