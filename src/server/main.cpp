// tumblor-server: the online leaderboard. Parses the flags, opens the store, serves until
// SIGTERM or SIGINT, then lets the requests under way finish and commits what they wrote.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <thread>

#include "server/Api.h"
#include "server/HttpServer.h"
#include "server/ServerLog.h"
#include "server/ServerOptions.h"
#include "server/Storage.h"
#include "server/TransferStore.h"

namespace {

std::int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The stop signals, blocked in every thread (the workers inherit the mask) and taken by one.
sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  return signals;
}

// --prune: one pass, its figures on standard output.
int Prune(tumblor::server::Storage& storage, tumblor::server::ServerLog& log) {
  try {
    const tumblor::server::PruneReport pruned = storage.Prune(UnixNow());
    std::printf("Pruned %lld board rows of past days and weeks, %lld games on no board, %lld transfer codes\n",
                static_cast<long long>(pruned.boardRows), static_cast<long long>(pruned.games),
                static_cast<long long>(pruned.transferCodes));
    return 0;
  } catch (const std::exception& fault) {
    log.Write(std::string("Cannot prune: ") + fault.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tumblor::server;
  ServerOptions options;
  if (const int status = ServerOptions::Parse(argc, argv, options); status >= 0) return status;
  const sigset_t stopSignals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  ServerLog log;
  std::unique_ptr<Storage> storage;
  std::unique_ptr<TransferStore> transfers;
  try {
    storage = Storage::Open(options.database, options.dataDir);
    transfers = storage->Transfers();
  } catch (const std::exception& fault) {
    log.Write(std::string("Cannot start: ") + fault.what());
    return 1;
  }
  if (options.prune) return Prune(*storage, log);
  const std::unique_ptr<TokenBuckets> limiter = storage->RateBuckets();
  Api api(*storage, *limiter, options.limits, UnixNow, transfers.get());
  HttpServer http(api, options.http, log);
  const int port = http.Bind();
  if (port < 0) {
    log.Write("Cannot listen on " + options.http.host + ":" + std::to_string(options.http.port));
    return 1;
  }
  // The line a test or a script waits for, on standard output.
  std::printf("Listening on %s:%d\n", options.http.host.c_str(), port);
  std::fflush(stdout);
  log.Write("Listening on " + options.http.host + ":" + std::to_string(port));
  std::atomic<bool> served{false};
  // A signal that comes before the server runs is acted on once it does.
  std::thread stopper([&] {
    const timespec tick{0, 50'000'000};
    bool asked = false;
    while (!served) {
      if (const int signal = sigtimedwait(&stopSignals, nullptr, &tick); signal > 0 && !asked) {
        log.Write("Stopping on signal " + std::to_string(signal));
        asked = true;
      }
      if (asked && http.IsRunning()) {
        http.Stop();
        return;
      }
    }
  });
  const bool clean = http.Run();
  served = true;
  stopper.join();
  storage.reset();
  transfers.reset();
  log.Write("Stopped");
  return clean ? 0 : 1;
}
