#include "meta/clock/Veritime.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <random>

#include "meta/clock/SntpPacket.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "progress/StoredKeys.h"

namespace tumblor::VeritimeManager {

namespace {

constexpr std::uint16_t kNtpPort = 123;
// 1900-01-01 to 1970-01-01.
constexpr std::chrono::milliseconds kNtpToUnix{2208988800000};

// Unpredictable, so that a forged answer cannot guess the origin it has to echo.
std::uint64_t RandomTransmit() {
  std::random_device device;
  std::uint64_t value = 0;
  while (value == 0) value = std::uint64_t{device()} << 32 | device();
  return value;
}

// Seconds on the steady wall clock, for the waits on the network.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Veritime* Veritime::Instance() {
  if (!Class().m_Instance) Init();
  return Class().m_Instance.Get();
}

void Veritime::Init() {
  auto& ctx = platform::Context::Current();
  Class().m_Instance = &ctx.CreateObject("VeritimeManager", &ctx.SceneRoot()).AddComponent<Veritime>();
}

// ---- Time ----------------------------------------------------------------------------------

std::uint64_t Veritime::timeSinceLastUpdate() const {
  return static_cast<std::uint64_t>(Ctx().GetTime().unscaledTime * 1000) - lastUpdatedGameTime;
}

std::uint64_t Veritime::time() const { return lastNetworkTime + timeSinceLastUpdate(); }

std::chrono::sys_time<std::chrono::milliseconds> Veritime::GetDateTime(std::uint64_t ms) {
  return std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(ms) - kNtpToUnix);
}

// ---- Life cycle ----------------------------------------------------------------------------

void Veritime::Awake() {
  run_ = &Ctx();
  mainThread_ = std::this_thread::get_id();
  Class().m_Instance = this;
  Initialize();
}

void Veritime::Update() {
  if (timeSinceLastUpdate() > refreshInterval * 1000) GetTime();
}

double Veritime::SecondsToWork() const {
  // No server to ask (none set, or none readable): nothing falls due; gaining focus asks again.
  // Nor while a cycle runs (its own waits keep the frames coming) or after it failed for the
  // run: otherwise an offline game would wake every frame once the interval had passed.
  if (host_.empty() || isUpdating) return std::numeric_limits<double>::infinity();
  const double since = static_cast<double>(timeSinceLastUpdate()) / 1000;
  return std::max(0.0, static_cast<double>(refreshInterval) - since);
}

void Veritime::OnApplicationFocus(bool focused) {
  if (!focused) return;
  trycount = 0;
  GetTime();
}

void Veritime::StopWorker() {
  closing_ = true;
  attempt_.reset();  // joins the worker, which gives up its wait at once
  Disconnect();
}

void Veritime::OnDestroy() { StopWorker(); }

Veritime::~Veritime() { StopWorker(); }

void Veritime::Log(std::string line) {
  if (std::this_thread::get_id() == mainThread_) {
    run_->GetLog().Info(std::move(line));
    return;
  }
  platform::Log& log = run_->GetLog();
  run_->MainThread().Post([&log, line = std::move(line)] { log.Info(line); });
}

// ---- Request cycles ------------------------------------------------------------------------

void Veritime::Initialize() {
  trycount = 0;
  GetTime();
}

void Veritime::ReadServer() {
  const std::string server = StoredKeys::ReadText(Ctx(), StoredKeys::NtpServer).value_or("");
  host_.clear();
  port_ = kNtpPort;
  if (server.empty()) {
    if (!saidDeviceTime_) Ctx().GetLog().Info("Veritime : no NtpServer set; the device's time is used");
    saidDeviceTime_ = true;
    return;
  }
  const auto colon = server.rfind(':');
  if (colon != std::string::npos) {
    unsigned port = 0;
    auto [end, error] = std::from_chars(server.data() + colon + 1, server.data() + server.size(), port);
    if (error != std::errc() || end != server.data() + server.size() || port == 0 || port > 65535) {
      Ctx().GetLog().Error("Veritime : NtpServer is not host:port : " + server);
      return;
    }
    port_ = static_cast<std::uint16_t>(port);
  }
  host_ = server.substr(0, colon);
  hasIp = false;  // resolved afresh for this server
}

void Veritime::GetTime() {
  if (isUpdating) return;
  ReadServer();
  if (host_.empty()) return;
  isUpdating = true;
  // Each cycle has all its attempts: a lost packet late in the run must not end the clock.
  trycount = 0;
  Ctx().Routines().Start(*this, RequestTime());
}

platform::Routine Veritime::RequestTime() {
  // One worker at a time: a worker that outlived its deadline finishes first.
  co_await platform::WaitUntil{[this] { return !attempt_ || !attempt_->WorkerRunning(); }};
  requestTransmit_ = RandomTransmit();
  attempt_ = std::make_unique<GetNetworkTime>(*this, abortTime);
  co_await platform::WaitUntil{[this] { return !attempt_->KeepWaiting(SteadySeconds()); }};
  ++trycount;
  if (attempt_->isSuccess) {
    lastNetworkTime = attempt_->time();
    lastUpdatedGameTime = static_cast<std::uint64_t>(Ctx().GetTime().unscaledTime * 1000);
    onTimeReceive.Invoke(true, time());
    isUpdating = false;
  } else if (trycount < maxRetry) {
    Log("Retrying to get server time");
    Ctx().Routines().Start(*this, RequestTime());
  } else {
    Log("Failed to get server time");
    onTimeReceive.Invoke(false, 0);
    failed = true;  // and isUpdating stays set: no more requests in this run
  }
}

// ---- One attempt, on the worker thread -----------------------------------------------------

std::uint64_t Veritime::TryToGetTime(bool& success, float timeout) {
  if (SatisfyConnection()) {
    std::uint64_t result = GetNetworkTimeMillis(success, timeout);
    return success ? result : 0;
  }
  success = false;
  return 0;
}

bool Veritime::SatisfyConnection() {
  if (IsConnected()) return true;
  if (!hasIp) {
    if (!RequestIPEndpoint()) return false;
    Connect();
  } else {
    Reconnect();
  }
  return IsConnected();
}

bool Veritime::IsConnected() {
  if (!socket.IsConnected()) return false;
  const std::uint8_t probe = 0;
  return socket.Send(&probe, 1);
}

bool Veritime::RequestIPEndpoint() {
  Log("Requesting IP");
  auto address = platform::UdpSocket::ResolveIpv4(host_);
  hasIp = address.has_value();
  if (hasIp) ipEndPoint = {*address, port_};
  return hasIp;
}

void Veritime::Connect() {
  Log("Connecting");
  socket.Connect(ipEndPoint);
}

void Veritime::Reconnect() {
  Log("Reconnecting");
  socket.Close();
  Connect();
}

void Veritime::Disconnect() { socket.Close(); }

std::uint64_t Veritime::GetNetworkTimeMillis(bool& success, float timeout) {
  Log("Getting Time From Server");
  const SntpPacket::Bytes request = SntpPacket::Request(requestTransmit_);
  // Larger than a reply, so that an overlong datagram shows its true length.
  std::uint8_t reply[SntpPacket::kSize + 16];
  const auto limit = std::chrono::milliseconds(static_cast<int>(timeout * 1000));
  const auto deadline = std::chrono::steady_clock::now() + limit;
  socket.SetTimeouts(static_cast<int>(limit.count()));
  socket.Drain();
  success = false;
  if (!socket.Send(request.data(), request.size())) return 0;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const int received = socket.Receive(reply, sizeof reply, static_cast<int>(left.count()), closing_);
    if (received < 0) return 0;
    // A late answer to an earlier request is not this request's answer: keep listening.
    if (!SntpPacket::Echoes(reply, static_cast<std::size_t>(received), requestTransmit_)) continue;
    auto ms = SntpPacket::ReadReply(reply, static_cast<std::size_t>(received), requestTransmit_);
    success = ms.has_value();
    return ms.value_or(0);
  }
}

}  // namespace tumblor::VeritimeManager
