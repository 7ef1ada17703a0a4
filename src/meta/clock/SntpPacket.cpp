/*
 * Builds the request of an SNTP exchange and turns the reply into milliseconds since 1900. The
 * caller keeps the transmit value it gave to Request and hands it to ReadReply, which accepts a
 * reply only if its origin field carries that value back.
 */
#include "meta/clock/SntpPacket.h"

namespace tumblor::VeritimeManager {

namespace {

constexpr std::size_t kOrigin = 24, kTransmit = 40;
constexpr std::uint64_t kEra = std::uint64_t{1} << 32;

std::uint64_t ReadBigEndian(const std::uint8_t* at, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | at[i];
  return value;
}

}  // namespace

SntpPacket::Bytes SntpPacket::Request(std::uint64_t transmit) {
  Bytes request{};
  // 0x1B is binary 00 011 011: leap 0, version 3, mode 3 (client).
  request[0] = 0x1B;
  for (int i = 0; i < 8; ++i) request[kTransmit + i] = static_cast<std::uint8_t>(transmit >> (56 - 8 * i));
  return request;
}

bool SntpPacket::Echoes(const std::uint8_t* data, std::size_t size, std::uint64_t requestTransmit) {
  return size >= kOrigin + 8 && ReadBigEndian(data + kOrigin, 8) == requestTransmit;
}

std::optional<std::uint64_t> SntpPacket::ReadReply(const std::uint8_t* data, std::size_t size,
                                                   std::uint64_t requestTransmit) {
  if (size != kSize) return std::nullopt;
  const int leap = data[0] >> 6, version = (data[0] >> 3) & 7, mode = data[0] & 7, stratum = data[1];
  const std::uint64_t transmit = ReadBigEndian(data + kTransmit, 8);
  if (leap == 3 || (version != 3 && version != 4) || mode != 4 || stratum < 1 || stratum > 15) return std::nullopt;
  if (transmit == 0 || !Echoes(data, size, requestTransmit)) return std::nullopt;
  return ToMilliseconds(static_cast<std::uint32_t>(transmit >> 32), static_cast<std::uint32_t>(transmit));
}

std::uint64_t SntpPacket::ToMilliseconds(std::uint32_t seconds, std::uint32_t fraction) {
  // A clear top bit is taken as a counter that has wrapped, so 0 seconds becomes 4294967296 and
  // not the year 1900. A fraction of 0x80000000 adds 500 ms.
  const std::uint64_t wholeSeconds = (seconds & 0x80000000u) ? seconds : seconds + kEra;
  return wholeSeconds * 1000 + ((std::uint64_t{fraction} * 1000) >> 32);
}

}  // namespace tumblor::VeritimeManager
