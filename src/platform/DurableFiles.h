#pragma once
// Makes the files written so far outlast the session. On the desktop a written file is kept
// already; in the browser the files live in memory and are copied to the page's IndexedDB at
// once, each copy in a transaction of its own that never waits for an earlier one (web/durable.js).
namespace platform {

class DurableFiles {
 public:
  static void Flush();
};

}  // namespace platform
