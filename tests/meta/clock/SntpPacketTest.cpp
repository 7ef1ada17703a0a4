/*
 * Checks the SNTP packet code both ways: turning a timestamp of seconds and binary fraction into
 * milliseconds, and laying out the bytes of a request.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "meta/clock/SntpPacket.h"

using tumblor::VeritimeManager::SntpPacket;

TEST(SntpPacket, ConvertsTransmitTimestampsToMillisecondsSince1900) {
  struct Case {
    const char* name;
    std::uint32_t seconds, fraction;
    std::uint64_t ms;
  };
  const Case cases[] = {
      {"2024-01-01 plus a half", 0xE93C7F00u, 0x80000000u, 3913056000ull * 1000 + 500},
      {"the largest fraction adds 999, never 1000", 0xE93C7F00u, 0xFFFFFFFFu, 3913056000ull * 1000 + 999},
      {"the last second of the first era", 0xFFFFFFFFu, 0, 4294967295ull * 1000},
      {"after 2036: the next era", 0x00000001u, 0, 4294967297ull * 1000},
  };
  // The fraction counts units of 2^-32 s and is cut, not rounded, so 0xFFFFFFFF gives 999. Seconds
  // value 1 lies past the 32-bit wrap and stands for 2^32 + 1.
  for (const Case& c : cases) EXPECT_EQ(SntpPacket::ToMilliseconds(c.seconds, c.fraction), c.ms) << c.name;
}

TEST(SntpPacket, TheRequestIsAVersion3ClientPacketCarryingItsOwnTransmitTime) {
  SntpPacket::Bytes request = SntpPacket::Request(0x0102030405060708ull);
  // 0x1B is 00 011 011 in bits: leap 0, version 3, mode 3 (client).
  EXPECT_EQ(request[0], 0x1B);
  for (int i = 1; i < 40; ++i) EXPECT_EQ(request[i], 0) << i;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(request[40 + i], i + 1);
}
