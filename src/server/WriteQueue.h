#pragma once
// The one writer of a SQLite database, committing in groups: writes queued while a commit is
// under way go into the next transaction together, so that one fsync acknowledges many of them.
// Each write runs under a savepoint of its own, so that one that throws is rolled back alone.
// Run returns only once the transaction holding the write is committed to disk.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "server/SqlConnection.h"

namespace tumblor::server {

class WriteQueue {
 public:
  using Work = std::function<void(SqlConnection&)>;
  using Committed = std::function<void()>;

  explicit WriteQueue(std::unique_ptr<SqlConnection> connection);
  // Commits every write already queued, then stops the writer.
  ~WriteQueue();
  WriteQueue(const WriteQueue&) = delete;
  WriteQueue& operator=(const WriteQueue&) = delete;

  // Runs `work` on the writer's connection and waits for its commit; rethrows what `work`, or
  // the commit, threw (the write is then not stored). `committed`, when given, runs on the
  // writer once the write is committed, before the next transaction begins: in commit order.
  void Run(Work work, Committed committed = nullptr);

 private:
  struct Job {
    Work work;
    Committed committed;
    std::promise<void> done;
  };
  static constexpr size_t kMostPerCommit = 512;

  void Loop();
  void CommitGroup(std::deque<Job*>& group);

  std::unique_ptr<SqlConnection> connection_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<Job*> jobs_;
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace tumblor::server
