#pragma once
// The server's log: one line per event on standard error, whole lines even from many threads.
// A line never holds a token or a request body.
#include <cstdio>
#include <mutex>
#include <string>

namespace tumblor::server {

class ServerLog {
 public:
  explicit ServerLog(std::FILE* out = stderr) : out_(out) {}
  // "2026-11-01T17:10:04Z " + line.
  void Write(const std::string& line);

 private:
  std::mutex mutex_;
  std::FILE* out_;
};

}  // namespace tumblor::server
