#pragma once
// Score bands for counting ranks: a band holds the scores that share their twelve leading bits
// (every score below 4096 is a band of its own), so a band spans at most 1/2048 of its scores'
// size and all of 0 .. 2^31 - 1 falls into 43,008 bands. A rank is the players in the bands
// above (a row per band in use: at most the distinct scores above) plus those above in the
// player's own band (the players tied with it, or nearly): neither reads every better player.
#include <cstdint>

namespace tumblor::server {

class ScoreBand {
 public:
  ScoreBand() = delete;

  static int Of(std::int32_t score);
  // The lowest score of `band`.
  static std::int64_t LowestScore(int band);
  // The lowest rank key of the band after `band`: the bound of its rows in the index.
  static std::int64_t RankKeyAbove(int band);
};

}  // namespace tumblor::server
