/*
 * Run puts a pointer to a job on its caller's stack into the list, and one thread takes such jobs
 * in batches, runs a batch in one transaction and answers through their promises. The caller
 * blocks on its promise, which keeps the job alive while the writer uses it. The mutex covers the
 * list and the stop flag but is not held while SQL runs, so new jobs can queue during a commit.
 */
#include "server/WriteQueue.h"

#include <vector>

namespace tumblor::server {

// writer_ is declared last, so the members Loop uses are built before the thread starts.
WriteQueue::WriteQueue(std::unique_ptr<SqlConnection> connection)
    : connection_(std::move(connection)), writer_([this] { Loop(); }) {}

WriteQueue::~WriteQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  queued_.notify_one();
  writer_.join();
}

void WriteQueue::Run(Work work, Committed committed) {
  Job job{std::move(work), std::move(committed), {}};
  std::future<void> done = job.done.get_future();
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(&job);
  }
  queued_.notify_one();
  done.get();
}

void WriteQueue::Loop() {
  for (;;) {
    std::deque<Job*> group;
    {
      std::unique_lock lock(mutex_);
      queued_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // An empty list here means stopping_ is set; jobs still queued at shutdown are therefore
      // committed first.
      if (jobs_.empty()) return;
      while (!jobs_.empty() && group.size() < kMostPerCommit) {
        group.push_back(jobs_.front());
        jobs_.pop_front();
      }
    }
    CommitGroup(group);
  }
}

void WriteQueue::CommitGroup(std::deque<Job*>& group) {
  SqlConnection& db = *connection_;
  std::vector<std::exception_ptr> faults(group.size());
  try {
    db.Prepared("BEGIN IMMEDIATE").Run();
    for (size_t i = 0; i < group.size(); ++i) {
      db.Prepared("SAVEPOINT job").Run();
      try {
        group[i]->work(db);
      } catch (...) {
        faults[i] = std::current_exception();
        // ROLLBACK TO undoes the job but keeps the savepoint open, so the RELEASE below is needed
        // on both paths.
        db.Prepared("ROLLBACK TO job").Run();
      }
      db.Prepared("RELEASE job").Run();
    }
    db.Prepared("COMMIT").Run();
  } catch (...) {
    const std::exception_ptr fault = std::current_exception();
    try {
      db.Execute("ROLLBACK");
    } catch (...) {
      // No transaction was open (BEGIN itself failed): nothing to undo.
    }
    // Jobs that failed by themselves keep their own exception.
    for (std::exception_ptr& each : faults)
      if (!each) each = fault;
  }
  for (size_t i = 0; i < group.size(); ++i) {
    if (faults[i] || !group[i]->committed) continue;
    try {
      group[i]->committed();
    } catch (...) {
      // The write is on disk whatever its follow-up did: it is answered as stored.
    }
  }
  for (size_t i = 0; i < group.size(); ++i) {
    if (faults[i]) group[i]->done.set_exception(faults[i]);
    else group[i]->done.set_value();
  }
}

}  // namespace tumblor::server
