// tumblor in the browser: the player's game on the page's canvas. Its settings folder is the
// one the page keeps in IndexedDB (web/pre.js mounts it before this runs); its assets are
// packed beside the wasm. The page can read the game's state as the automation driver dumps
// it, find where on the page a thing is drawn (for tests that click like a player), and replay
// a game record as `tumblor --verify` does. The page names its ranking server as
// `--services-url ORIGIN` (web/pre.js checks it is an origin); it is kept as the setting
// "ServicesUrl", so the page's later starts keep it too.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "GameLauncher.h"
#include "RecordVerifier.h"
#include "StateDump.h"
#include "StoredWindow.h"
#include "platform/EventSystem.h"
#include "platform/FrameLoop.h"
#include "platform/GameObject.h"
#include "platform/Viewport.h"
#include "platform/sdl/SdlApp.h"
#include "progress/StoredKeys.h"

namespace {
platform::Context* running = nullptr;

const char* Returned(std::string text) {
  static std::string kept;
  kept = std::move(text);
  return kept.c_str();
}

// The browser's preferred languages, most preferred first, as "ja,en-US": one allocation the
// caller frees.
EM_JS(char*, NavigatorLanguages, (), {
  const languages = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
  const list = languages.join(",");
  const size = lengthBytesUTF8(list) + 1;
  const text = _malloc(size);
  stringToUTF8(list, text, size);
  return text;
});

std::vector<std::string> PreferredLanguages() {
  char* list = NavigatorLanguages();
  std::vector<std::string> tags;
  std::istringstream in(list ? list : "");
  for (std::string tag; std::getline(in, tag, ',');)
    if (!tag.empty()) tags.push_back(tag);
  free(list);
  return tags;
}

// The value after `--services-url`, if the page passed one.
const char* ServicesUrlArgument(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string_view(argv[i]) == "--services-url") return argv[i + 1];
  return nullptr;
}
}  // namespace

// The driver's dump of the running game, as JSON text (empty before the game starts).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tumblor_dump() {
  return Returned(running ? tumblor::StateDump::Text(*running) : "");
}

// The canvas point (x, y) on a page of the given size, in CSS pixels, as a JSON [x, y].
extern "C" EMSCRIPTEN_KEEPALIVE const char* tumblor_page_point(float x, float y, int pageWidth, int pageHeight) {
  const platform::Viewport fitted = running ? running->FitWindow(pageWidth, pageHeight) : platform::Viewport::Fit(pageWidth, pageHeight);
  platform::Vec2 page = fitted.CanvasToWindow({x, y});
  return Returned(nlohmann::json::array({page.x, page.y}).dump());
}

// The canvas centre of the object at `path` as a JSON [x, y] if a click there would reach it
// (it is active and nothing lies over it there), or null.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tumblor_clickable(const char* path) {
  platform::GameObject* object = running ? running->Find(path) : nullptr;
  if (!object || !object->ActiveInHierarchy()) return Returned("null");
  platform::Vec2 centre = object->Rect().LocalToWorld().Apply({0, 0});
  platform::GameObject* top = platform::EventSystem::ObjectAt(*running, centre);
  if (!top || (top != object && !top->IsChildOf(*object))) return Returned("null");
  return Returned(nlohmann::json::array({centre.x, centre.y}).dump());
}

// The verdict `tumblor --verify` prints for the record's text, without its line end.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tumblor_verify(const char* text) {
  std::istringstream in(text);
  std::ostringstream out, err;
  tumblor::RecordVerifier::Run("-", in, out, err);
  std::string verdict = out.str();
  if (!verdict.empty() && verdict.back() == '\n') verdict.pop_back();
  return Returned(std::move(verdict));
}

// Ends the game in this tab (another tab plays now): the frame loop stops for good, even at rest.
extern "C" EMSCRIPTEN_KEEPALIVE void tumblor_stop() {
  if (!running) return;
  running->GetServices().Quit();
  platform::FrameLoop::Wake();
}

// The page's touchcancel (the system took the touch): the press ends without acting, so an aim
// is let go rather than dropped. Called before SDL turns the same event into a finger's lift.
extern "C" EMSCRIPTEN_KEEPALIVE void tumblor_cancel_press() {
  if (!running) return;
  running->GetInput().QueuePointer(platform::PointerAction::Cancel, {0, 0});
  platform::FrameLoop::Wake();
}

int main(int argc, char** argv) {
  tumblor::LaunchOptions options;
  options.dataDir = "/data";
  options.assetDir = "/assets";
  options.preferredLanguages = PreferredLanguages();
  // Static: the frame loop unwinds this call's stack (running its destructors, with WebAssembly's
  // exceptions) while the game goes on turning in the page's frame callback.
  static std::unique_ptr<platform::Context> ctx = tumblor::GameLauncher::MakeWindowedContext(std::move(options));
  if (const char* url = ServicesUrlArgument(argc, argv))
    tumblor::StoredKeys::Write(*ctx, tumblor::StoredKeys::ServicesUrl, url);
  tumblor::GameLauncher::LoadGame(*ctx);
  running = ctx.get();
  // The page's frame callback turns the loop from here on; this call returns only on failure.
  static platform::WindowOptions window;
  tumblor::StoredWindow::Apply(*ctx, window);
  static platform::SdlApp app;
  return app.Run(*ctx, window);
}
