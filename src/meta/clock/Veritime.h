#pragma once
// The network clock: a simple SNTP client that gives the game a wall-clock time the player
// cannot change by setting the device clock. It asks the time server (setting "NtpServer",
// "host:port") for the time on a worker thread, keeps the answer with the game's unscaled time
// of that moment, and from then on reports the answer plus the time elapsed since, asking
// again every `refreshInterval` seconds and when the application gains focus.
//
//   idle, no time yet   creation (no server set: stays here)   -> requesting
//   requesting          GetTime()                              -> synced, or failed
//   synced              a successful cycle                     -> requesting when a refresh is due
//   failed              `maxRetry` failed attempts in a cycle  -> never, during this run
//
// One worker at a time: an attempt that passed its deadline lets its worker finish (its late
// answer is discarded) before the next one starts, and the clock joins the worker before it
// goes. Subscribers of `onTimeReceive` hear once per cycle, on the main thread.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "meta/clock/GetNetworkTime.h"
#include "platform/CallbackList.h"
#include "platform/Component.h"
#include "platform/Context.h"
#include "platform/Routine.h"
#include "platform/UdpSocket.h"

namespace tumblor::VeritimeManager {

class Veritime : public platform::Component {
 public:
  // No time server is asked unless the setting "NtpServer" names one: the rewards go by the
  // device's clock anyway, and a game has no business on the network without a reason.
  struct ClassState {
    platform::Ref<Veritime> m_Instance;
  };
  static ClassState& Class() { return platform::Context::CurrentGlobal<ClassState>(); }
  // The live clock; made on an object "VeritimeManager" when there is none.
  static Veritime* Instance();
  static void Init();

  std::uint64_t refreshInterval = 64;  // seconds
  std::int32_t maxRetry = 3;
  float abortTime = 5;       // wall-clock seconds the frame loop waits for one attempt
  float requestTimeout = 3;  // seconds the socket waits for the answer
  std::int32_t trycount = 0;
  std::uint64_t lastUpdatedGameTime = 0;  // unscaled milliseconds at the last answer
  std::uint64_t lastNetworkTime = 0;      // milliseconds since 1900-01-01 00:00 UTC
  bool isUpdating = false;
  bool failed = false;
  platform::CallbackList<bool, std::uint64_t> onTimeReceive;

  std::uint64_t timeSinceLastUpdate() const;
  std::uint64_t time() const;
  std::chrono::sys_time<std::chrono::milliseconds> dateTime() const { return GetDateTime(time()); }
  // 1900-01-01 00:00:00 plus `ms`.
  static std::chrono::sys_time<std::chrono::milliseconds> GetDateTime(std::uint64_t ms);

  void Initialize();
  void GetTime();

  // ---- On the worker thread ----
  std::uint64_t TryToGetTime(bool& success, float timeout);
  std::uint64_t GetNetworkTimeMillis(bool& success, float timeout);
  bool RequestIPEndpoint();
  void Connect();
  void Reconnect();
  void Disconnect();
  bool IsConnected();
  bool SatisfyConnection();

  void Awake() override;
  void Update() override;
  // Between refreshes the clock only waits for the next one to fall due.
  bool NeedsUpdate() const override { return false; }
  double SecondsToWork() const override;
  void OnApplicationFocus(bool focused) override;
  void OnDestroy() override;
  ~Veritime() override;

 private:
  platform::Routine RequestTime();
  // The configured server, or an empty host when there is none (or it cannot be read).
  void ReadServer();
  // A log line from either thread; the worker's reach the log on the main thread.
  void Log(std::string line);
  void StopWorker();

  // Written on the main thread only while no worker runs; read by the worker.
  std::string host_;
  std::uint16_t port_ = 123;
  bool saidDeviceTime_ = false;  // the run was told once that no server is asked
  std::uint64_t requestTransmit_ = 0;
  // The worker's own: the connection to the server.
  platform::UdpSocket socket;
  platform::UdpSocket::Endpoint ipEndPoint;
  bool hasIp = false;

  std::unique_ptr<GetNetworkTime> attempt_;
  std::atomic<bool> closing_{false};
  std::thread::id mainThread_;
  platform::Context* run_ = nullptr;
};

}  // namespace tumblor::VeritimeManager
