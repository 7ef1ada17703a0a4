#pragma once
// Makes the files written so far outlast the session. On the desktop a written file is kept
// already; in the browser the files live in memory and are copied to the page's IndexedDB
// (a copy under way is followed by one more, so the last write always lands).
namespace platform {

class DurableFiles {
 public:
  static void Flush();
};

}  // namespace platform
