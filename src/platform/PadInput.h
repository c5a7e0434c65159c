#pragma once
// A game pad as input to the game. Its buttons press the game's keys through a
// layout (the settings' [pad]), the left stick beyond its dead zone walks left
// and right. Over the menu the d-pad (and the stick) moves the pointer from
// button to button and A clicks; in a box A is OK and B is Cancel (in a box
// with choices the d-pad and the stick move the choice first). What comes
// out are ordinary input events (keys, pointer moves and clicks, answers): a
// recording holds those, so a replay needs no pad.

#include <array>
#include <optional>
#include <vector>

#include "platform/Controls.h"
#include "platform/InputEvent.h"

namespace platform {

// Which game key each pad button presses; a button without one does nothing.
struct PadLayout {
  std::array<std::optional<Key>, kPadButtonCount> keys{};

  // dpleft left, dpright right, dpup up, a space, b ctrl, x 1, y 2,
  // leftshoulder 3, rightshoulder 4, start esc.
  static PadLayout Defaults();
  std::optional<Key>& operator[](PadButton button) { return keys[static_cast<int>(button)]; }
  const std::optional<Key>& operator[](PadButton button) const {
    return keys[static_cast<int>(button)];
  }
  bool operator==(const PadLayout&) const = default;
};

// The stick counts as pushed beyond this far from the middle, either way.
inline constexpr int kStickDeadZone = 8000;

// What the pad acts on at the moment of an event.
struct PadScene {
  const DialogBox* box = nullptr;  // the box that takes input, when one is open
  // The same box when it offers choices: the d-pad and the stick move its
  // choice, A answers the one chosen.
  DialogBox* chooser = nullptr;
  bool answered = false;           // the pad has answered that box already
  std::vector<HitArea> buttons;    // the buttons in the picture (the menu's), in order
  std::vector<InputEvent> shortcut;  // what A means over them while none is pointed at
};

class PadInput {
 public:
  explicit PadInput(PadLayout layout = PadLayout::Defaults()) : layout_(layout) {}

  void SetLayout(const PadLayout& layout) { layout_ = layout; }
  const PadLayout& Layout() const { return layout_; }

  // What the pad event `event` means in `scene`, stamped with its time. A key
  // is down while any button or stick holds it; releasing a button releases
  // what it pressed, whatever the scene is by then.
  std::vector<InputEvent> Translate(const InputEvent& event, const PadScene& scene);

 private:
  // What holds a key down: a button of a pad, or its stick.
  struct Holder {
    int pad;
    int control;  // a PadButton, or kStick
    Key key;
  };
  static constexpr int kStick = -1;
  struct Stick {
    int pad;
    int x = 0;  // -1, 0 or 1: beyond the dead zone left, inside it, right
    int y = 0;  // likewise up and down
  };

  void Press(const InputEvent& event, const PadScene& scene, std::vector<InputEvent>& out);
  bool PressOnScene(PadButton button, const PadScene& scene, std::vector<InputEvent>& out);
  void Hold(int pad, int control, Key key, std::vector<InputEvent>& out);
  void Release(int pad, int control, std::vector<InputEvent>& out);
  void Step(int direction, const PadScene& scene, std::vector<InputEvent>& out);
  void MoveStick(const InputEvent& event, const PadScene& scene, std::vector<InputEvent>& out);
  bool Held(Key key) const;
  Stick& StickOf(int pad);

  PadLayout layout_;
  std::vector<Holder> holders_;
  std::vector<Stick> sticks_;
  int selected_ = -1;  // the menu button the pointer was moved to, or -1
};

}  // namespace platform
