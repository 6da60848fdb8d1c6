#pragma once
// Scenes for checking the platform layer by hand or from scripts (--test-scene NAME).
//   "clicks": a button inside a turned and scaled parent; presses are logged with their
//   design coordinates, the target's window pixel is logged at start, Escape quits.

#include <string>

namespace eng {
class Scene;
}

// nullptr for an unknown name.
eng::Scene* makeTestScene(const std::string& name);
