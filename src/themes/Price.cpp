#include "themes/Price.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "progress/JsonObjectReader.h"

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
  if (!json.contains("value")) throw std::invalid_argument("price without a value");
  // Read strictly: a float or a number past 32 bits does not convert to an int safely.
  auto faults = JsonObjectReader::Visit(json, [&price](const JsonObjectReader& in) { in.Read("value", price.value); });
  if (!faults.empty()) throw std::invalid_argument(faults.front());
}

}  // namespace tumblor
