#pragma once
// One attempt of the network clock: a worker asks the time server once (TryToGetTime with a
// 3-second socket time-out) while the frame loop waits at most `abordTime` seconds.
#include <cstdint>

#include "meta/clock/ThreatedJob.h"

namespace tumblor::VeritimeManager {

class Veritime;

class GetNetworkTime : public ThreatedJob<std::uint64_t> {
 public:
  GetNetworkTime(Veritime& clock, float abordTime);
  // The server time of the answer, in milliseconds since 1900-01-01 00:00 UTC.
  std::uint64_t time() const { return data; }
};

}  // namespace tumblor::VeritimeManager
