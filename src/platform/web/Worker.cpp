#include "platform/Worker.h"

namespace platform {

// No threads: work runs where it is handed over. Nothing is ever left unfinished.
struct Worker::State {};

Worker::Worker() = default;
Worker::~Worker() = default;

bool Worker::Threaded() { return false; }

void Worker::Post(std::function<void()> work) { work(); }

void Worker::Run(std::function<void()> work) { work(); }

bool Worker::Busy() const { return false; }

}  // namespace platform
