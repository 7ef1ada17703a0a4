#pragma once
// The game scene "Game": the Director with every screen, the top bar, the ad manager and the
// area where the play area is made. Registering it also registers the object templates.
namespace platform {
class Context;
class GameObject;
}  // namespace platform

namespace tumblor {

class GameScene {
 public:
  static constexpr const char* kName = "Game";
  static void Register(platform::Context& ctx);

 private:
  static void Build(platform::Context& ctx, platform::GameObject& root);
};

}  // namespace tumblor
