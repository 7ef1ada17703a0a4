#pragma once
// The part already paid towards unlocking one item.
#include <cstdint>
#include <string>
#include <utility>

namespace tumblor {

struct PurchaseProgress {
  PurchaseProgress(std::string item, std::int32_t value) : item(std::move(item)), value(value) {}

  std::string item;
  std::int32_t value;
};

}  // namespace tumblor
