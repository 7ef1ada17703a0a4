#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "ui/ShowToast.h"

using namespace tumblor;

namespace {

// Services of a phone or of a desktop build, recording the toasts handed to the platform.
class ToastServices final : public platform::Services {
 public:
  // Keeps a reference to the caller's list, so that list has to outlive the context owning these
  // services.
  ToastServices(bool android, std::vector<std::string>& shown) : android_(android), shown_(shown) {}
  void OpenUrl(const std::string&) override {}
  bool IsAndroid() const override { return android_; }
  void ShowToast(const std::string& text) override { shown_.push_back(text); }

 private:
  bool android_;
  std::vector<std::string>& shown_;
};

class ShowToastTest : public ::testing::Test {
 protected:
  // The services must be in the options before the context is built from them. The toast pointer
  // refers into the returned context and is valid only while the caller keeps that context.
  std::unique_ptr<platform::Context> Run(bool android) {
    platform::Context::Options options;
    options.services = std::make_unique<ToastServices>(android, shown);
    auto ctx = std::make_unique<platform::Context>(std::move(options));
    toast = &ctx->CreateObject("Toast", &ctx->SceneRoot()).AddComponent<ShowToast>();
    return ctx;
  }
  // Copies the texts alone, so a test can compare the whole log with a plain list.
  static std::vector<std::string> LogOf(platform::Context& ctx) {
    std::vector<std::string> lines;
    for (auto& line : ctx.GetLog().Lines()) lines.push_back(line.text);
    return lines;
  }

  // Belongs to the fixture and so outlives the context, which is local to each test and writes
  // into it.
  std::vector<std::string> shown;
  ShowToast* toast = nullptr;
};

}  // namespace

TEST_F(ShowToastTest, OffAndroidOnlyTheLogLineIsWritten) {
  auto ctx = Run(false);
  ShowToast::Toast().Invoke("Saved!");
  EXPECT_EQ(LogOf(*ctx), std::vector<std::string>{"Toast : Saved!"});
  EXPECT_TRUE(shown.empty());
}

TEST_F(ShowToastTest, OnAndroidEachRequestReachesThePhoneWithItsOwnText) {
  auto ctx = Run(true);
  ShowToast::Toast().Invoke("first");
  ShowToast::Toast().Invoke("second");
  EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(toast->toastString, "second");
  // Searching backwards from position 0 matches only at the start, so 0 means the line begins with
  // the prefix. On the phone no such line may appear.
  for (auto& line : LogOf(*ctx)) EXPECT_NE(line.rfind("Toast : ", 0), 0u) << line;
}

TEST_F(ShowToastTest, ADestroyedToastNoLongerListens) {
  auto ctx = Run(false);
  ctx->Destroy(&toast->Owner());
  ShowToast::Toast().Invoke("gone");
  EXPECT_TRUE(LogOf(*ctx).empty());
  // An empty log could also mean a silent listener; the empty event shows that the toast was
  // removed.
  EXPECT_TRUE(ShowToast::Toast().Empty());
}

TEST_F(ShowToastTest, ListensInTheRunItWasMadeIn) {
  auto ctx = Run(false);
  {
    // Created after the first context and still alive when the second toast is added to the first.
    platform::Context later;  // the run in progress while the toast wakes below
    ctx->CreateObject("SecondToast", &ctx->SceneRoot()).AddComponent<ShowToast>();
  }
  ShowToast::Toast().Invoke("hi");
  // Two equal lines, one from each toast: the second joined the run of the context it was created
  // in, not that of the later one.
  EXPECT_EQ(LogOf(*ctx), (std::vector<std::string>{"Toast : hi", "Toast : hi"}));
}
