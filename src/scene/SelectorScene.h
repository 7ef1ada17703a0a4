#pragma once
// The scene "Selector": the game selector with the other game modes, their board, preview,
// scores, paging controls, price and unlock button, the game-over display and a way back to
// the main mode, and an ad manager of its own for the videos a price asks for and the banner,
// which the layout under the top bar makes room for. Registering it also registers the path-move play area "PathMove" and its
// empty cell "EmptyCell" (the numbered brick and the coin effect come with the game scene's
// templates).
namespace platform {
class Context;
class GameObject;
}  // namespace platform

namespace tumblor {

class SelectorScene {
 public:
  static constexpr const char* kName = "Selector";
  static constexpr const char* kPathMove = "PathMove";
  static constexpr const char* kEmptyCell = "EmptyCell";

  static void Register(platform::Context& ctx);

 private:
  static void Build(platform::Context& ctx, platform::GameObject& root);
};

}  // namespace tumblor
