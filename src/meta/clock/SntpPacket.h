#pragma once
// The SNTP datagrams: the 48-byte client request and the check and reading of a server's
// reply. Timestamps are 64-bit NTP values: seconds since 1900-01-01 00:00 UTC in the high 32
// bits, a binary fraction of a second in the low 32.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace tumblor::VeritimeManager {

class SntpPacket {
 public:
  static constexpr std::size_t kSize = 48;
  using Bytes = std::array<std::uint8_t, kSize>;

  // Leap indicator 0, version 3, mode 3 (client), with `transmit` as its transmit timestamp,
  // which the server sends back as the origin of its reply.
  static Bytes Request(std::uint64_t transmit);
  // Whether the datagram echoes `requestTransmit` as its origin, that is, answers that request
  // and not an earlier one.
  static bool Echoes(const std::uint8_t* data, std::size_t size, std::uint64_t requestTransmit);
  // The server's transmit time in milliseconds since 1900 if the datagram is a usable answer
  // to the request sent with `requestTransmit`: 48 bytes, mode 4 (server), version 3 or 4, a
  // synchronised leap indicator, stratum 1 to 15, a transmit time, and our own timestamp as
  // its origin.
  static std::optional<std::uint64_t> ReadReply(const std::uint8_t* data, std::size_t size,
                                                std::uint64_t requestTransmit);
  // Seconds and fraction in milliseconds since 1900, rounded down. A seconds value with its top
  // bit clear lies in the era that starts in 2036.
  static std::uint64_t ToMilliseconds(std::uint32_t seconds, std::uint32_t fraction);
};

}  // namespace tumblor::VeritimeManager
