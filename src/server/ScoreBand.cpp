#include "server/ScoreBand.h"

#include <bit>
#include <limits>

namespace tumblor::server {

int ScoreBand::Of(std::int32_t score) {
  if (score < 512) return score < 0 ? 0 : score;
  const int shift = std::bit_width(static_cast<std::uint32_t>(score)) - 9;
  return shift * 256 + (score >> shift);
}

std::int64_t ScoreBand::LowestScore(int band) {
  if (band < 512) return band;
  const int shift = band / 256 - 1;
  return static_cast<std::int64_t>(band - shift * 256) << shift;
}

std::int64_t ScoreBand::RankKeyAbove(int band) {
  const std::int64_t score = LowestScore(band + 1);
  return score > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int64_t>::max() : score << 32;
}

}  // namespace tumblor::server
