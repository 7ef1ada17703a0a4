#pragma once
// Ranks in O(log n): per board, the rank keys of its rows in an order-statistic tree, so that
// "how many rows are above this one" is a walk down the tree, not a count of every better
// player. The database stays the truth: a board is loaded from it on first use (eight are
// kept; the one longest without a load or a change is let go), and each commit's changes are applied after
// it, in commit order, by the writer.
//
// Loading and applying take the lock exclusively and the load reads its snapshot inside it, so
// no commit falls between a board's snapshot and its first update. A count made while writes
// are under way may run a commit ahead of the reader's own snapshot, never behind the truth.
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <shared_mutex>
#include <string>
#include <utility>
#include <vector>

namespace tumblor::server {

struct RankChange {
  int mode = 0;
  std::string windowKey;
  std::optional<std::int64_t> before;  // the row's key before, none for a new row
  std::int64_t after = 0;
};

class RankIndex {
 public:
  using BoardKeys = std::function<std::vector<std::int64_t>()>;
  static constexpr size_t kMostBoards = 8;

  // The rows of the board (`mode`, `windowKey`) whose key is above `rankKey`; `load` gives
  // every key of the board when it is not held yet.
  std::int64_t CountAbove(int mode, const std::string& windowKey, std::int64_t rankKey, const BoardKeys& load);
  // A commit's changes, applied to the boards held (the others load them with their rows).
  void Apply(const std::vector<RankChange>& changes);

 private:
  using Tree = __gnu_pbds::tree<std::int64_t, __gnu_pbds::null_type, std::greater<std::int64_t>,
                                __gnu_pbds::rb_tree_tag, __gnu_pbds::tree_order_statistics_node_update>;
  struct Board {
    Tree keys;
    std::uint64_t lastUse = 0;
  };
  using BoardId = std::pair<int, std::string>;

  std::shared_mutex mutex_;
  std::map<BoardId, Board> boards_;
  std::uint64_t uses_ = 0;  // written under the exclusive lock only
};

}  // namespace tumblor::server
