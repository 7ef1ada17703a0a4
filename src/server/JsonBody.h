#pragma once
// A request body read strictly: one JSON object of known fields, each a string, none twice.
// Anything else is an ApiError (400) naming what is wrong.
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace tumblor::server {

struct JsonField {
  std::string_view name;
  bool required = true;
};

class JsonBody {
 public:
  JsonBody() = delete;
  // The fields' values by name (an optional field that is absent is not there). An empty
  // body reads as the empty object.
  static std::map<std::string, std::string> Read(std::string_view body, std::initializer_list<JsonField> fields);
};

}  // namespace tumblor::server
