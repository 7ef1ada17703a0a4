#pragma once
// A child process killed at a random moment: it runs `work`, which writes fixed-size reports
// of what it has done to the file descriptor it is given and never returns; once its first
// report is in (or the first for which `ready` holds), the child gets SIGKILL after a random
// pause.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tumblor::testing {

// Every report the child wrote, in order, at least one; nothing, with `fault` set, when the
// child could not start, sent no report (none that was ready) or ended before the kill.
template <class Report>
std::optional<std::vector<Report>> KillAfterARandomPause(const std::function<void(int report)>& work,
                                                         std::mt19937& random, useconds_t longestPause,
                                                         std::string& fault,
                                                         const std::function<bool(const Report&)>& ready = {}) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    fault = "no pipe";
    return std::nullopt;
  }
  pid_t child = fork();
  if (child < 0) {
    fault = "no fork";
    return std::nullopt;
  }
  if (child == 0) {
    close(pipeEnds[0]);
    work(pipeEnds[1]);
    _exit(3);
  }
  close(pipeEnds[1]);
  std::vector<Report> reports;
  bool reported = false;
  for (Report report; !reported && read(pipeEnds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report);) {
    reports.push_back(report);
    reported = !ready || ready(report);
  }
  if (reported) usleep(std::uniform_int_distribution<useconds_t>(0, longestPause)(random));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  for (Report more; read(pipeEnds[0], &more, sizeof more) == static_cast<ssize_t>(sizeof more);) reports.push_back(more);
  close(pipeEnds[0]);
  if (!reported)
    fault = (reports.empty() ? "the child sent no report" : "the child sent no report to kill it on") +
            std::string(", status ") + std::to_string(status);
  else if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
    fault = "the child stopped by itself, status " + std::to_string(status);
  if (!fault.empty()) return std::nullopt;
  return reports;
}

}  // namespace tumblor::testing
