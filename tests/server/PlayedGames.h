#pragma once
// Finished games for the server's tests: played to the end by the rules' random player from a
// seed, their records in text form; game ids as a client makes them (random UUIDs).
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "rules/GameRules.h"
#include "rules/RandomPlayer.h"

namespace tumblor::testing {

inline std::string FinishedRecord(std::uint64_t seed) {
  return RandomPlayer::Play(PlayStyle{.seed = seed}).Record()->ToText();
}

// `count` finished records from the seeds 1, 2, ..., made once per test process.
inline const std::vector<std::string>& RecordPool(size_t count) {
  static std::vector<std::string> pool;
  for (std::uint64_t seed = pool.size() + 1; pool.size() < count; ++seed) pool.push_back(FinishedRecord(seed));
  return pool;
}

inline std::string NewGameId(std::mt19937_64& random) {
  const std::uint64_t high = random(), low = random();
  char text[40];
  std::snprintf(text, sizeof text, "%08x-%04x-4%03x-a%03x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>(high >> 16 & 0xFFFF), static_cast<unsigned>(high & 0xFFF),
                static_cast<unsigned>(low >> 48 & 0xFFF), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  return text;
}

}  // namespace tumblor::testing
