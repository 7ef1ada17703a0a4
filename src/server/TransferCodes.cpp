/*
 * Answers the two transfer requests: one seals the player's token under a fresh code and stores it
 * with the snapshot, the other takes a typed code, redeems it in the store and unseals the token.
 * The code itself goes out in the first answer, while the store is handed its digest and the
 * sealed token. Refusals leave as a thrown ApiError, and a success fills the caller's response and
 * returns a copy.
 */
#include "server/TransferCodes.h"

#include <nlohmann/json.hpp>

#include "server/ApiError.h"
#include "server/JsonBody.h"
#include "server/LeaderboardWindow.h"
#include "server/TransferCode.h"

namespace tumblor::server {

namespace {

using nlohmann::json;

// A new code that collides with a kept one is drawn again; at 40 bits this is next to never.
constexpr int kDraws = 4;

ApiResponse Answer(ApiResponse& response, int status, const json& body) {
  response.status = status;
  // The replace handler turns invalid UTF-8 into replacement characters, where the default one
  // would throw.
  response.body = body.dump(-1, ' ', false, json::error_handler_t::replace);
  return response;
}

void CheckSnapshot(const std::string& snapshot) {
  // Size comes first, so the parser never sees an oversized text; exactly 32768 bytes still pass.
  if (snapshot.size() > TransferCodes::kMostSnapshotBytes)
    throw ApiError{400, "invalid_snapshot", "The snapshot is larger than 32 KiB."};
  // accept reports bad JSON without throwing, so parse runs only on text known to be well formed.
  if (!json::accept(snapshot) || !json::parse(snapshot).is_object())
    throw ApiError{400, "invalid_snapshot", "The snapshot must be the text of a JSON object."};
}

}  // namespace

TransferStore& TransferCodes::Store() {
  if (!store_) throw ApiError{501, "transfers_unavailable", "This server keeps no transfer codes."};
  return *store_;
}

ApiResponse TransferCodes::Make(const ApiRequest& request, const std::string& token, const PlayerRow& player,
                                ApiResponse& response) {
  // Asked for first, so a server without a store answers 501 whatever the body holds.
  TransferStore& store = Store();
  const auto fields = JsonBody::Read(request.body, {{"snapshot"}});
  const std::string& snapshot = fields.at("snapshot");
  CheckSnapshot(snapshot);
  // The clock is read once, so creation and expiry lie exactly kLifetime apart: made at 1000000, a
  // code expires at 1086400.
  const std::int64_t now = clock_();
  const std::int64_t expiresAt = now + kLifetime;
  for (int draw = 0; draw < kDraws; ++draw) {
    const std::string code = TransferCode::New();
    // Sealing is repeated for each draw because the key comes from the code.
    const TransferRow row{player.id, snapshot, TransferCode::Seal(token, code), expiresAt};
    if (store.Create(TransferCode::Digest(code), row, now))
      return Answer(response, 201, {{"code", code}, {"expiresAt", LeaderboardWindow::Timestamp(expiresAt)}});
  }
  throw ApiError{503, "unavailable", "No free transfer code was found; try again."};
}

ApiResponse TransferCodes::Redeem(const ApiRequest& request, ApiResponse& response) {
  TransferStore& store = Store();
  const auto fields = JsonBody::Read(request.body, {{"code"}});
  const std::optional<std::string> code = TransferCode::Canonical(fields.at("code"));
  if (!code)
    throw ApiError{400, "invalid_transfer_code",
                   "A transfer code is 8 characters of " + std::string(TransferCode::kAlphabet) + "."};
  // This call spends the code, so the typed text is checked before it.
  const RedeemOutcome outcome = store.Redeem(TransferCode::Digest(*code), clock_());
  switch (outcome.status) {
    case RedeemStatus::Unknown:
      throw ApiError{404, "transfer_code_unknown", "There is no such transfer code; check it and try again."};
    case RedeemStatus::Used:
      throw ApiError{410, "transfer_code_used", "This transfer code has been used already."};
    case RedeemStatus::Expired:
      throw ApiError{410, "transfer_code_expired", "This transfer code has expired; make a new one."};
    case RedeemStatus::Redeemed: break;
  }
  // The digest matched, so the key should fit; failure points to damaged sealed bytes or an
  // OpenSSL error, not to a mistyped code.
  const std::optional<std::string> token = TransferCode::Unseal(outcome.row.sealedToken, *code);
  if (!token) throw ApiError{500, "internal", "The transfer code's identity cannot be read."};
  // The player is taken from the redeemed row, as the body names only a code.
  response.playerId = outcome.row.playerId;
  return Answer(response, 200, {{"playerId", outcome.row.playerId}, {"token", *token}, {"snapshot", outcome.row.snapshot}});
}

}  // namespace tumblor::server
