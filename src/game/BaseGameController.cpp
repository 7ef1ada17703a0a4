/*
 * Keeps a board's grid of brick references and answers questions about it: neighbours, cell
 * positions, numbers and whole-board copies. CreateEmptyField has to run before bricks can be
 * stored; until then BrickAt gives null and SetBrickAt silently does nothing. The grid is indexed
 * column first, then row.
 */
#include "game/BaseGameController.h"

#include <algorithm>

#include "game/NumberedBrick.h"
#include "platform/Context.h"

namespace tumblor {

BaseGameController::BaseGameController() {
  // Raising the event never meets an empty list.
  GameOver.Add([] {});
}

// Stops at the first missing name, so the log shows one missing template per call even if several
// are absent.
bool BaseGameController::HasTemplates(std::string_view controller, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    if (Ctx().HasTemplate(name)) continue;
    Ctx().GetLog().Error(std::string(controller) + " : no template named '" + std::string(name) + "'");
    return false;
  }
  return true;
}

void BaseGameController::ShowCoinEffect(const NumberedBrick& target) {
  auto& ctx = Ctx();
  platform::GameObject* effect = ctx.Instantiate("CoinVFX", fieldTransform->Parent());
  if (!effect) return;
  // The effect is a sibling of the field, not a child of the brick, so it is placed by world
  // position and does not follow the brick afterwards.
  effect->Rect().SetWorldPosition(target.Rect().WorldPosition());
  ctx.Destroy(effect, 1.5f);
}

void BaseGameController::SetCoinProbability(float value) { coinProbability = std::clamp(value, 0.0f, 1.0f); }

// The order is y + 1, y - 1, x - 1, x + 1, leaving out cells off the board: on a 5 by 8 board (0,
// 0) gives (0, 1), then (1, 0).
std::vector<Coords> BaseGameController::GetAdjacentCoords(Coords coords) const {
  std::vector<Coords> result;
  if (coords.y + 1 < bricksCount.y) result.push_back({coords.x, coords.y + 1});
  if (coords.y - 1 >= 0) result.push_back({coords.x, coords.y - 1});
  if (coords.x - 1 >= 0) result.push_back({coords.x - 1, coords.y});
  if (coords.x + 1 < bricksCount.x) result.push_back({coords.x + 1, coords.y});
  return result;
}

platform::Vec2 BaseGameController::GetBrickPosition(platform::Vec2 coords) const {
  platform::Vec2 board = fieldTransform ? fieldTransform->Rect().Size() : platform::Vec2{};
  float w = board.x / static_cast<float>(bricksCount.x);
  float h = board.y / static_cast<float>(bricksCount.y);
  // A 500-wide board with 5 columns has w = 100, so column 2 with a pivot of 0.5 lands at 250.
  return {coords.x * w + w * brickPivot.x, coords.y * h + h * brickPivot.y};
}

// The grid is made at start; before that (or for a board that never started) no cell exists.
bool BaseGameController::InField(Coords cell) const {
  return Contains(cell) && static_cast<size_t>(cell.x) < field.size() &&
         static_cast<size_t>(cell.y) < field[cell.x].size();
}

NumberedBrick* BaseGameController::BrickAt(Coords cell) const {
  return InField(cell) ? field[cell.x][cell.y].Get() : nullptr;
}

void BaseGameController::SetBrickAt(Coords cell, NumberedBrick* brick) {
  if (InField(cell)) field[cell.x][cell.y] = brick;
}

int BaseGameController::NumberAt(Coords cell) const {
  NumberedBrick* brick = BrickAt(cell);
  // 0 stands for both an empty cell and one outside the grid.
  return brick ? brick->Number() : 0;
}

std::vector<std::int32_t> BaseGameController::StoredField() const {
  // Values run column by column: with 8 rows, cell (2, 3) goes to index 2 * 8 + 3 = 19. Empty
  // cells keep 0.
  std::vector<std::int32_t> values(static_cast<size_t>(bricksCount.x) * static_cast<size_t>(bricksCount.y), 0);
  for (int x = 0; x < bricksCount.x; ++x)
    for (int y = 0; y < bricksCount.y; ++y)
      if (NumberedBrick* brick = BrickAt({x, y})) values[x * bricksCount.y + y] = brick->Number();
  return values;
}

std::optional<platform::RectF> BaseGameController::BoardRect() const {
  if (!fieldTransform) return std::nullopt;
  return fieldTransform->Rect().WorldRect();
}

void BaseGameController::CreateEmptyField() {
  field.assign(bricksCount.x, std::vector<platform::Ref<NumberedBrick>>(bricksCount.y));
}

// Unlike StoredField, this leaves out bricks whose object is inactive, so the two can differ for
// the same grid.
rules::Board BaseGameController::VisibleBoard() const {
  rules::Board board(bricksCount.x, bricksCount.y);
  for (int x = 0; x < bricksCount.x; ++x)
    for (int y = 0; y < bricksCount.y; ++y)
      if (NumberedBrick* brick = BrickAt({x, y}); brick && brick->Owner().ActiveSelf()) board.Set({x, y}, brick->Number());
  return board;
}

}  // namespace tumblor
