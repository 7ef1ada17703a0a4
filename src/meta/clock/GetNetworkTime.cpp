/*
 * Runs the clock's TryToGetTime as the job's work; the clock is captured by reference and must
 * outlive that work.
 */
#include "meta/clock/GetNetworkTime.h"

#include "meta/clock/Veritime.h"

namespace tumblor::VeritimeManager {

GetNetworkTime::GetNetworkTime(Veritime& clock, float abordTime)
    : ThreatedJob<std::uint64_t>([&clock](bool& isSuccess) { return clock.TryToGetTime(isSuccess, clock.requestTimeout); },
                                 abordTime) {}

}  // namespace tumblor::VeritimeManager
