/*
 * Turns pad events into key, pointer and answer events. Translate sends presses first to the open
 * box or the menu and falls back on the key layout when neither takes them. Buttons and sticks
 * that keep a key down are listed in holders_, and a key goes down with its first holder and up
 * with its last. Stick positions are remembered per pad, so only a change of direction has an
 * effect.
 */
#include "platform/PadInput.h"

#include <algorithm>

namespace platform {

namespace {

using Kind = InputEvent::Kind;

// -1, 0 or 1: where a stick axis stands against the dead zone.
int Direction(int value) {
  // Both comparisons are strict: with a dead zone of 8000, a value of 8000 still gives 0 and 8001
  // gives 1.
  if (value < -kStickDeadZone) return -1;
  if (value > kStickDeadZone) return 1;
  return 0;
}

// The box of the scene when it is a chooser (an input box with choices).
DialogBox* Chooser(const PadScene& scene) {
  // A chooser counts only while it is also the box taking input, and an empty list of choices
  // makes it an ordinary box.
  if (scene.chooser == nullptr || scene.chooser != scene.box || scene.chooser->choices.empty()) {
    return nullptr;
  }
  return scene.chooser;
}

}  // namespace

PadLayout PadLayout::Defaults() {
  PadLayout layout;
  layout[PadButton::DpLeft] = Key::Left;
  layout[PadButton::DpRight] = Key::Right;
  layout[PadButton::DpUp] = Key::Up;
  layout[PadButton::A] = Key::Space;
  layout[PadButton::B] = Key::Ctrl;
  layout[PadButton::X] = Key::D1;
  layout[PadButton::Y] = Key::D2;
  layout[PadButton::LeftShoulder] = Key::D3;
  layout[PadButton::RightShoulder] = Key::D4;
  layout[PadButton::Start] = Key::Esc;
  return layout;
}

std::vector<InputEvent> PadInput::Translate(const InputEvent& event, const PadScene& scene) {
  // A menu that closed forgets where the pointer was.
  if (scene.buttons.empty()) selected_ = -1;
  std::vector<InputEvent> out;
  switch (event.kind) {
    case Kind::PadDown:
    case Kind::PadTap:
      Press(event, scene, out);
      break;
    case Kind::PadUp:
      // The scene plays no part here: a key pressed in play must still come up when a box has
      // opened meanwhile.
      Release(event.pad, static_cast<int>(event.button), out);
      break;
    case Kind::PadAxis:
      MoveStick(event, scene, out);
      break;
    case Kind::PadGone: {
      // Release erases from holders_, which would break a loop running over it, so the controls
      // are gathered first.
      std::vector<int> controls;
      for (const Holder& holder : holders_) {
        if (holder.pad == event.pad) controls.push_back(holder.control);
      }
      for (int control : controls) Release(event.pad, control, out);
      // With its entry gone, a pad that returns under the same number starts with its stick in the
      // middle.
      std::erase_if(sticks_, [&](const Stick& stick) { return stick.pad == event.pad; });
      break;
    }
    default:
      break;
  }
  // The events are built with time 0 and get their real time here, the copied shortcut events
  // included.
  for (InputEvent& meaning : out) meaning.time = event.time;
  return out;
}

void PadInput::Press(const InputEvent& event, const PadScene& scene,
                     std::vector<InputEvent>& out) {
  if (PressOnScene(event.button, scene, out)) return;
  const std::optional<Key> key = layout_[event.button];
  if (!key) return;
  if (event.kind == Kind::PadDown) {
    Hold(event.pad, static_cast<int>(event.button), *key, out);
  } else if (!Held(*key)) {
    // Down and up at once; a key that something else holds stays down.
    out.push_back(InputEvent{0, Kind::KeyTap, *key, 0, 0, {}});
  }
}

// True means the press is used up, even when no event comes of it; the layout is then not asked.
bool PadInput::PressOnScene(PadButton button, const PadScene& scene,
                            std::vector<InputEvent>& out) {
  if (scene.box != nullptr) {
    const bool input = scene.box->kind == DialogBox::Kind::Input;
    if ((button == PadButton::A || button == PadButton::B) && scene.answered) {
      return true;  // one answer to a box; the box is on its way out
    }
    DialogBox* chooser = Chooser(scene);
    if (chooser != nullptr && (button == PadButton::DpUp || button == PadButton::DpDown)) {
      if (!scene.answered) chooser->Choose(button == PadButton::DpUp ? -1 : 1);
      return true;
    }
    if (button == PadButton::A && chooser != nullptr) {
      const Choice& choice = chooser->choices[static_cast<std::size_t>(chooser->chosen)];
      out.push_back(InputEvent{0, Kind::Answer, Key::Space, 0, 0, choice.answer});
      return true;
    }
    if (button == PadButton::A || (button == PadButton::B && !input)) {
      // A message box has no Cancel: B closes it as its OK does.
      out.push_back(InputEvent{0, Kind::Answer, Key::Space, 0, 0, input ? scene.box->text : ""});
      return true;
    }
    // Only an input box gets this far with B, as the branch above has dealt with the message box.
    if (button == PadButton::B) {
      out.push_back(InputEvent{0, Kind::Cancel, Key::Space, 0, 0, {}});
      return true;
    }
    // The remaining buttons keep their layout keys while a box is open, and the menu behind it
    // gets nothing.
    return false;
  }
  if (scene.buttons.empty()) return false;
  switch (button) {
    case PadButton::DpUp: Step(-1, scene, out); return true;
    case PadButton::DpDown: Step(1, scene, out); return true;
    case PadButton::A:
      if (selected_ >= 0) {
        const HitArea& area = scene.buttons[static_cast<std::size_t>(selected_)];
        out.push_back(InputEvent{0, Kind::Click, Key::Space, area.CentreX(), area.CentreY(), {}});
      } else {
        out.insert(out.end(), scene.shortcut.begin(), scene.shortcut.end());
      }
      return true;
    default: return false;
  }
}

void PadInput::Step(int direction, const PadScene& scene, std::vector<InputEvent>& out) {
  const int count = static_cast<int>(scene.buttons.size());
  // Without a valid selection, down starts at the first button and up at the last.
  if (selected_ < 0 || selected_ >= count) {
    selected_ = direction > 0 ? 0 : count - 1;
  } else {
    // Adding count keeps the sum from going negative: with 3 buttons, up from 0 gives (0 - 1 + 3)
    // % 3 = 2.
    selected_ = (selected_ + direction + count) % count;
  }
  const HitArea& area = scene.buttons[static_cast<std::size_t>(selected_)];
  out.push_back(InputEvent{0, Kind::Move, Key::Space, area.CentreX(), area.CentreY(), {}});
}

void PadInput::MoveStick(const InputEvent& event, const PadScene& scene,
                         std::vector<InputEvent>& out) {
  Stick& stick = StickOf(event.pad);
  const int direction = Direction(event.value);
  if (event.axis == PadAxis::LeftX) {
    // A stick reports many values during one push; without this check each would release and press
    // the key again.
    if (direction == stick.x) return;
    stick.x = direction;
    // The old direction must go first, since Hold ignores a control that already holds a key. A
    // jump from left to right thus gives Left up, then Right down.
    Release(event.pad, kStick, out);
    if (direction != 0) Hold(event.pad, kStick, direction < 0 ? Key::Left : Key::Right, out);
  } else {
    // The stick has to change direction or return to the middle before it can step again.
    if (direction == stick.y) return;
    stick.y = direction;
    // Up and down walk nothing; over the menu a push is one step, in a
    // chooser one choice.
    if (DialogBox* chooser = Chooser(scene); direction != 0 && chooser != nullptr) {
      if (!scene.answered) chooser->Choose(direction);
    } else if (direction != 0 && scene.box == nullptr && !scene.buttons.empty()) {
      Step(direction, scene, out);
    }
  }
}

void PadInput::Hold(int pad, int control, Key key, std::vector<InputEvent>& out) {
  const auto same = [&](const Holder& holder) {
    return holder.pad == pad && holder.control == control;
  };
  // A repeated down of the same control adds no second holder, so one release is enough to free
  // it.
  if (std::any_of(holders_.begin(), holders_.end(), same)) return;
  // This must be read before the new holder is added; afterwards Held would be true every time and
  // no KeyDown would go out.
  const bool wasDown = Held(key);
  holders_.push_back(Holder{pad, control, key});
  if (!wasDown) out.push_back(InputEvent{0, Kind::KeyDown, key, 0, 0, {}});
}

void PadInput::Release(int pad, int control, std::vector<InputEvent>& out) {
  const auto it = std::find_if(holders_.begin(), holders_.end(), [&](const Holder& holder) {
    return holder.pad == pad && holder.control == control;
  });
  // A press that the scene used up, or that had no key, left no holder, so its release does
  // nothing.
  if (it == holders_.end()) return;
  // The key comes from the holder and not from the layout, so a layout changed during the press
  // still frees the right key. It is copied because erasing invalidates the iterator.
  const Key key = it->key;
  holders_.erase(it);
  // If a button and the stick both hold Left, letting go of one sends nothing; the second release
  // sends the KeyUp.
  if (!Held(key)) out.push_back(InputEvent{0, Kind::KeyUp, key, 0, 0, {}});
}

bool PadInput::Held(Key key) const {
  return std::any_of(holders_.begin(), holders_.end(),
                     [&](const Holder& holder) { return holder.key == key; });
}

PadInput::Stick& PadInput::StickOf(int pad) {
  for (Stick& stick : sticks_) {
    if (stick.pad == pad) return stick;
  }
  // The reference returned lasts only until sticks_ grows or shrinks; MoveStick changes only
  // holders_ while it uses it.
  sticks_.push_back(Stick{pad});
  return sticks_.back();
}

}  // namespace platform
