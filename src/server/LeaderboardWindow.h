#pragma once
// The spans a leaderboard ranks: all time, the ISO week (Monday to Sunday, UTC) and the day
// (UTC). Each span has a key naming which one a moment falls in ("all", "2026-W44",
// "2026-11-01"): a game counts on the board of each key its submission falls in.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tumblor::server {

enum class Window { AllTime, Week, Day };

class LeaderboardWindow {
 public:
  LeaderboardWindow() = delete;
  static constexpr std::array<Window, 3> kAll{Window::AllTime, Window::Week, Window::Day};

  // "all", "week", "day" as the API names them.
  static std::string_view Name(Window window);
  static std::optional<Window> FromName(std::string_view name);
  // The key of the span `window` holding `unixSeconds`.
  static std::string KeyAt(Window window, std::int64_t unixSeconds);
  // The first second of the span `window` holding `unixSeconds` (0 for all time).
  static std::int64_t StartAt(Window window, std::int64_t unixSeconds);
  // "2026-11-01T17:10:04Z".
  static std::string Timestamp(std::int64_t unixSeconds);
};

}  // namespace tumblor::server
