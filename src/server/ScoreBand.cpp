/*
 * Maps scores to bands and back, keeping their order.
 */
#include "server/ScoreBand.h"

#include <bit>
#include <limits>

namespace tumblor::server {

namespace {

constexpr int kBits = 12;
constexpr int kExact = 1 << kBits;  // the scores below are bands of their own
constexpr int kPerOctave = kExact / 2;

}  // namespace

int ScoreBand::Of(std::int32_t score) {
  if (score < kExact) return score < 0 ? 0 : score;
  // 5000 has 13 bits: shift 1, band 1 * 2048 + 2500 = 4548, shared with 5001.
  const int shift = std::bit_width(static_cast<std::uint32_t>(score)) - kBits;
  return shift * kPerOctave + (score >> shift);
}

std::int64_t ScoreBand::LowestScore(int band) {
  if (band < kExact) return band;
  // The kept bits lie in 2048..4095, so 4548 / 2048 - 1 gives back shift 1, and 2500 << 1 is 5000.
  const int shift = band / kPerOctave - 1;
  return static_cast<std::int64_t>(band - shift * kPerOctave) << shift;
}

std::int64_t ScoreBand::RankKeyAbove(int band) {
  const std::int64_t score = LowestScore(band + 1);
  // Above the top band, 43007, there is no 32-bit score, so its bound is the largest key.
  return score > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int64_t>::max() : score << 32;
}

}  // namespace tumblor::server
