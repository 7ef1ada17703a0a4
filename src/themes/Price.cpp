#include "themes/Price.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace tumblor {

namespace {

PriceType ParsePriceType(const std::string& name) {
  if (name == "Coins") return PriceType::Coins;
  if (name == "Ads") return PriceType::Ads;
  throw std::invalid_argument("unknown price type: " + name);
}

}  // namespace

void from_json(const nlohmann::json& json, Price& price) {
  price.type = ParsePriceType(json.at("type").get<std::string>());
  price.value = json.at("value").get<std::int32_t>();
}

}  // namespace tumblor
