/*
 * Keeps the rank keys of a bounded number of boards in ordered sets, so that a rank is counted in
 * memory. CountAbove loads a board it does not hold, and Apply carries changes into the boards
 * already loaded.
 */
#include "server/RankIndex.h"

#include <algorithm>
#include <mutex>

namespace tumblor::server {

std::int64_t RankIndex::CountAbove(int mode, const std::string& windowKey, std::int64_t rankKey,
                                   const BoardKeys& load) {
  const BoardId id{mode, windowKey};
  {
    std::shared_lock lock(mutex_);
    if (auto found = boards_.find(id); found != boards_.end())
      return static_cast<std::int64_t>(found->second.keys.order_of_key(rankKey));
  }
  std::unique_lock lock(mutex_);
  // Looked up again, since another thread may have loaded the board between the two locks.
  auto found = boards_.find(id);
  if (found == boards_.end()) {
    if (boards_.size() >= kMostBoards) {
      // Reads under the shared lock leave lastUse alone, so the board dropped is the one longest
      // untouched under the exclusive lock.
      const auto idle = std::min_element(boards_.begin(), boards_.end(), [](const auto& a, const auto& b) {
        return a.second.lastUse < b.second.lastUse;
      });
      boards_.erase(idle);
    }
    found = boards_.emplace(id, Board{}).first;
    for (std::int64_t key : load()) found->second.keys.insert(key);
  }
  found->second.lastUse = ++uses_;
  return static_cast<std::int64_t>(found->second.keys.order_of_key(rankKey));
}

void RankIndex::Apply(const std::vector<RankChange>& changes) {
  std::unique_lock lock(mutex_);
  for (const RankChange& change : changes) {
    const auto found = boards_.find({change.mode, change.windowKey});
    // A board not held needs no update: its keys come from a load when it is next asked for.
    if (found == boards_.end()) continue;
    // Rank keys are unique within a board, and a load may already hold the change: a set's
    // insert and erase make applying it again harmless.
    if (change.before) found->second.keys.erase(*change.before);
    found->second.keys.insert(change.after);
    found->second.lastUse = ++uses_;
  }
}

}  // namespace tumblor::server
