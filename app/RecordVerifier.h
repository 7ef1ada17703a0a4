#pragma once
// `tumblor --verify FILE`: reads a game record's text (surrounding whitespace trimmed), replays
// it with the rules and prints one line on standard output:
//   valid: score S, N turns, M merges, largest L, ended        (or "in progress"; exit status 0)
//   invalid: REASON                                            (exit status 1)
// A source that cannot be read prints why on standard error and exits with 2, as other bad
// arguments do. No scene, window, settings or log: a server can run it as it is.
#include <iosfwd>
#include <string>

namespace tumblor {

class RecordVerifier {
 public:
  RecordVerifier() = delete;

  static constexpr int kValid = 0;
  static constexpr int kInvalid = 1;
  static constexpr int kUnreadable = 2;

  // `source` is a file, or "-" for `standardInput`. Returns the exit status.
  static int Run(const std::string& source, std::istream& standardInput, std::ostream& out, std::ostream& err);
};

}  // namespace tumblor
