#pragma once
// The buttons and sticks of a game pad, named as SDL's game controller API names
// them ("a", "dpup", "leftshoulder", ...) and in its order.

#include <optional>
#include <string_view>

namespace platform {

enum class PadButton {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpUp, DpDown, DpLeft, DpRight, Misc1, Paddle1, Paddle2, Paddle3, Paddle4, Touchpad
};
inline constexpr int kPadButtonCount = 21;

// The left stick's two axes, each from -32768 (left, up) to 32767 (right, down).
enum class PadAxis { LeftX, LeftY };

std::string_view PadButtonName(PadButton button);
std::optional<PadButton> PadButtonFromName(std::string_view name);
// Every button name, "a, b, ... or touchpad", for messages that list what is allowed.
std::string_view PadButtonNames();

std::string_view PadAxisName(PadAxis axis);
std::optional<PadAxis> PadAxisFromName(std::string_view name);

}  // namespace platform
