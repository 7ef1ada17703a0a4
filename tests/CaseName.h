#pragma once
// Names the cases of a parameterised suite after how they print: give the case type a
// PrintTo, and a failing case says which it is both in its name and in its parameter.
// Characters a test name cannot hold become '_'.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace tumblor::testing {

struct CaseName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    std::string name = ::testing::PrintToString(info.param);
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    const auto first = name.find_first_not_of('_');
    if (first == std::string::npos) return std::to_string(info.index);
    return name.substr(first, name.find_last_not_of('_') - first + 1);
  }
};

}  // namespace tumblor::testing
