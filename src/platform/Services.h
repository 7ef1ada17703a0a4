#pragma once
// Platform services the game asks for: open an address, quit, and whether we run on Android.
#include <string>
#include <vector>

namespace platform {

class Services {
 public:
  virtual ~Services() = default;
  // Hands the address to the system opener; never through a shell.
  virtual void OpenUrl(const std::string& url) = 0;
  virtual void Quit() { quitRequested_ = true; }
  virtual bool IsAndroid() const { return false; }
  // A short message over the game; only a phone build has one.
  virtual void ShowToast(const std::string& /*text*/) {}
  bool QuitRequested() const { return quitRequested_; }
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

 protected:
  std::vector<std::string> openedUrls_;

 private:
  bool quitRequested_ = false;
};

// Records what was asked; used headless and in tests.
class RecordingServices final : public Services {
 public:
  void OpenUrl(const std::string& url) override { openedUrls_.push_back(url); }
};

}  // namespace platform
