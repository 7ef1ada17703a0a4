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

#include "AccessibleScreen.h"
#include "GameLauncher.h"
#include "RecordVerifier.h"
#include "StateDump.h"
#include "StoredWindow.h"
#include "platform/EventSystem.h"
#include "platform/FrameLoop.h"
#include "platform/GameObject.h"
#include "platform/Languages.h"
#include "platform/Translator.h"
#include "platform/Viewport.h"
#include "platform/sdl/SdlApp.h"
#include "progress/StoredKeys.h"
#include "ui/PageTexts.h"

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

// The page's own texts in the language in use, as JSON: {"lang": code, "rtl": bool, "texts":
// {English: translation}} (web/page.js keeps it for the tab that shows them before its game).
extern "C" EMSCRIPTEN_KEEPALIVE const char* tumblor_page_texts() {
  const std::string& language = platform::Translator::Language();
  const platform::Language* known = platform::Languages::Find(language);
  nlohmann::json texts = nlohmann::json::object();
  for (const char* english : tumblor::PageTexts::kAll) texts[english] = platform::Translator::Text(english);
  return Returned(nlohmann::json{{"lang", language}, {"rtl", known && known->rightToLeft}, {"texts", texts}}.dump());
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

// The active screen for the page's accessible mirror (web/a11y.js), as JSON text.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tumblor_a11y() {
  return Returned(running ? tumblor::AccessibleScreen::Describe(*running).dump() : "null");
}

// Taps the mirror's `index`-th element in the next frame; 1 if it is there.
extern "C" EMSCRIPTEN_KEEPALIVE int tumblor_a11y_press(int index) {
  return running && tumblor::AccessibleScreen::Press(*running, index) ? 1 : 0;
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
  // Every line to the console, at its own level (web/pre.js): the page reads the first frame there.
  options.verbose = true;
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
