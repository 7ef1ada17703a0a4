#pragma once
// What unlocking an item costs. An amount of 0 means free; an Ads amount counts ads to watch.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace tumblor {

enum class PriceType : std::int32_t { Coins = 0, Ads = 1 };

struct Price {
  PriceType type = PriceType::Coins;
  std::int32_t value = 0;
  // Below 1, not only 0: a negative amount is no price either.
  bool IsFree() const { return value < 1; }
  bool operator==(const Price&) const = default;
};

// Authored as {"type": "Coins" | "Ads", "value": 500}.
void from_json(const nlohmann::json& json, Price& price);

}  // namespace tumblor
