#pragma once
// A tumblor-server started for a test: on a free loopback port (it binds port 0 and says which
// it got), over a data folder of the test's, its log in a file there. Stopped by SIGTERM, or
// killed, by the test; killed at the latest when the object goes.
#include <httplib.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tumblor::testing {

class ServerProcess {
 public:
  // Starts the server with `--data-dir dataDir` and `extra` flags, on the cores `cpus` alone
  // when given (a benchmark's share of the machine); Port() is 0 when it failed.
  ServerProcess(const std::filesystem::path& dataDir, const std::vector<std::string>& extra = {},
                const std::vector<int>& cpus = {})
      : log_(dataDir / ("server-" + std::to_string(++starts_) + ".log")) {
    std::filesystem::create_directories(dataDir);
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      if (!cpus.empty()) {
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int cpu : cpus) CPU_SET(cpu, &set);
        sched_setaffinity(0, sizeof set, &set);
      }
      dup2(out[1], STDOUT_FILENO);
      if (std::FILE* log = std::fopen(log_.c_str(), "w")) dup2(fileno(log), STDERR_FILENO);
      close(out[0]);
      close(out[1]);
      std::vector<std::string> args = {TUMBLOR_SERVER_BINARY, "--listen", "127.0.0.1:0", "--data-dir", dataDir.string()};
      args.insert(args.end(), extra.begin(), extra.end());
      std::vector<char*> argv;
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    const std::string prefix = "Listening on 127.0.0.1:";
    if (line.rfind(prefix, 0) == 0) port_ = std::stoi(line.substr(prefix.size()));
  }
  ~ServerProcess() {
    if (pid_ > 0) Kill(SIGKILL);
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int Port() const { return port_; }
  httplib::Client Client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    // A POST goes out as two writes, headers then body: without this, Nagle holds the body for
    // the server's delayed ACK on a kept-alive connection (40 ms a request).
    client.set_tcp_nodelay(true);
    return client;
  }
  // Sends `signal` and waits for the process; its wait status.
  int Kill(int signal) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  static inline int starts_ = 0;
  std::filesystem::path log_;
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace tumblor::testing
