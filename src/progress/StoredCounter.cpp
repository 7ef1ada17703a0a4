/*
 * Passes reads and writes to StoredKeys under the owner's context, raising the channel after the
 * value is set so listeners read the new one.
 */
#include "progress/StoredCounter.h"

#include "platform/Component.h"

namespace tumblor {

int StoredCounter::operator()() const { return StoredKeys::ReadInt(owner_.Ctx(), key_); }

void StoredCounter::operator()(int value) const {
  StoredKeys::Write(owner_.Ctx(), key_, value);
  if (changed_) changed_();
}

void StoredCounter::Keep(int value) const {
  StoredKeys::Keep(owner_.Ctx(), key_, value);
  if (changed_) changed_();
}

}  // namespace tumblor
