#pragma once
// Gives the camera's clear colour the current theme's background and follows theme changes.
#include "platform/Component.h"

namespace tumblor {

class ThemePreset;

class SetCameraColor : public platform::Component {
 public:
  void UpdateColor(const ThemePreset& theme);
  void Start() override;
};

}  // namespace tumblor
