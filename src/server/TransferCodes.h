#pragma once
// The API of transfer codes, which move a player's progress and ranking identity to another
// device (the caller has authenticated the player, checked the body's type and the limits):
//
//   POST /v1/transfers         {"snapshot"} -> 201 {"code", "expiresAt"}             token
//   POST /v1/transfers/redeem  {"code"} -> {"playerId", "token", "snapshot"}         token
//
// A code is valid kLifetime after it is made, once. Refusals: 400 invalid_transfer_code (not 8
// characters of the alphabet), 404 transfer_code_unknown (no such code: mistyped), 410
// transfer_code_used, 410 transfer_code_expired, 400 invalid_snapshot, 501
// transfers_unavailable (a Storage that keeps no codes: neither of the server's databases).
#include <cstdint>
#include <functional>

#include "server/Api.h"
#include "server/TransferStore.h"

namespace tumblor::server {

class TransferCodes {
 public:
  static constexpr std::int64_t kLifetime = 24 * 3600;
  static constexpr size_t kMostSnapshotBytes = 32 * 1024;

  // `store` may be null: every call then answers transfers_unavailable.
  TransferCodes(TransferStore* store, Api::UnixClock clock) : store_(store), clock_(std::move(clock)) {}

  // `token` is the caller's own, whose identity the code hands on.
  ApiResponse Make(const ApiRequest& request, const std::string& token, const PlayerRow& player, ApiResponse& response);
  ApiResponse Redeem(const ApiRequest& request, ApiResponse& response);

 private:
  TransferStore& Store();

  TransferStore* store_;
  Api::UnixClock clock_;
};

}  // namespace tumblor::server
