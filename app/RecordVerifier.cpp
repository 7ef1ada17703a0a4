/*
 * Checks one game record: Run reads the source whole, trims it, replays it, and turns the result
 * into one printed line and an exit status. A verdict goes to `out` and a reading failure to
 * `err`, so a caller can keep them apart.
 */
#include "RecordVerifier.h"

#include <fstream>
#include <iostream>
#include <string_view>

#include "rules/RecordReplay.h"

namespace tumblor {

namespace {

constexpr std::string_view kWhitespace = " \t\r\n\v\f";

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(kWhitespace);
  if (first == std::string_view::npos) return {};
  // For " ab\n" the first kept index is 1 and the last 2, which gives a length of 2.
  return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

// Everything the stream holds; false when reading it failed (a folder, say). Unformatted reads
// turn a failing file's errors into the bad bit instead of an exception.
bool ReadAll(std::istream& in, std::string& text) {
  // The last read usually comes up short and fails, yet gcount still tells what arrived: 5000
  // bytes come as 4096 and then 904.
  char chunk[4096];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<size_t>(in.gcount()));
  // The end of the input also sets the fail bit, so only the bad bit counts. An empty source is
  // therefore read successfully and goes on to the replay.
  return !in.bad();
}

std::string Verdict(const rules::ReplayResult& result) {
  if (!result.valid) return "invalid: " + result.reason;
  return "valid: score " + std::to_string(result.score) + ", " + std::to_string(result.turns) + " turns, " +
         std::to_string(result.merges) + " merges, largest " + std::to_string(result.largest) + ", " +
         (result.ended ? "ended" : "in progress");
}

}  // namespace

int RecordVerifier::Run(const std::string& source, std::istream& standardInput, std::ostream& out,
                        std::ostream& err) {
  std::string text;
  bool read = false;
  if (source == "-") {
    read = ReadAll(standardInput, text);
  } else {
    std::ifstream file(source, std::ios::binary);
    read = file && ReadAll(file, text);
  }
  if (!read) {
    err << "cannot read record " << source << '\n';
    return kUnreadable;
  }
  const rules::ReplayResult result = rules::RecordReplay::Replay(Trimmed(text));
  out << Verdict(result) << '\n';
  return result.valid ? kValid : kInvalid;
}

}  // namespace tumblor
