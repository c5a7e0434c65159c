/*
 * Maps pad buttons and axes to their script names and back. Both directions use the same tables:
 * the enum value is the index for a name, and Find searches for the index of a given name.
 */
#include "platform/PadButton.h"

#include <array>
#include <string>

#include "platform/NameList.h"

namespace platform {

namespace {
// Must follow the order of PadButton: DpUp is 11 and gives "dpup". An entry out of place would
// give wrong names both ways.
constexpr std::array<std::string_view, kPadButtonCount> kButtonNames = {
    "a",          "b",          "x",          "y",          "back",         "guide",
    "start",      "leftstick",  "rightstick", "leftshoulder", "rightshoulder", "dpup",
    "dpdown",     "dpleft",     "dpright",    "misc1",      "paddle1",      "paddle2",
    "paddle3",    "paddle4",    "touchpad"};
constexpr std::array<std::string_view, 2> kAxisNames = {"leftx", "lefty"};

// Compares exactly, case included, and gives nullopt for an unknown name.
template <typename Enum, std::size_t N>
std::optional<Enum> Find(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<Enum>(i);
  }
  return std::nullopt;
}
}  // namespace

std::string_view PadButtonName(PadButton button) { return kButtonNames[static_cast<int>(button)]; }

std::optional<PadButton> PadButtonFromName(std::string_view name) {
  return Find<PadButton>(kButtonNames, name);
}

std::string_view PadButtonNames() {
  // Joined once and kept for the program's life, since callers get only a view of it.
  static const std::string names = NameList(kButtonNames);
  return names;
}

std::string_view PadAxisName(PadAxis axis) { return kAxisNames[static_cast<int>(axis)]; }

std::optional<PadAxis> PadAxisFromName(std::string_view name) {
  return Find<PadAxis>(kAxisNames, name);
}

}  // namespace platform
