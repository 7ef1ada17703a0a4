#pragma once
// The language of the run: the one the player chose (the stored key Language), else the first
// of the system's preferred languages the game speaks, else English. Its catalogue is read from
// the data folder ("locale/<code>.mo").
#include <span>
#include <string>

#include "platform/Context.h"

namespace tumblor {

class GameLanguage {
 public:
  // At the start of a run: the stored choice, else the first of `preferred` served.
  static void Start(platform::Context& run, std::span<const std::string> preferred);
  // The player's choice: used at once and kept. False for a code the game does not speak.
  static bool Choose(platform::Context& run, const std::string& code);

 private:
  static void Use(platform::Context& run, const std::string& code);
};

}  // namespace tumblor
