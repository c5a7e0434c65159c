#pragma once
// Turns the window system's events into the game's input events: the keys the
// game reads (by the player's key bindings; pressed and released, without
// auto-repeat; a game key with several keys is up when the last of them is), the pointer over the
// play field, clicks on the check box, closing the window, and the typing and
// buttons of an open box. Stamping the events is the backend's business.

#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/Controls.h"
#include "platform/InputEvent.h"
#include "platform/KeyBindings.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlWindowPainter.h"

namespace platform::sdl {

class SdlInput {
 public:
  explicit SdlInput(KeyBindings bindings = KeyBindings::Defaults())
      : bindings_(std::move(bindings)) {}

  // Appends what `event` means to `out` (times left at 0). With `playerInput`
  // false (a replay) only closing the window counts.
  void Translate(const SDL_Event& event, const Window* window, TextRenderer& text,
                 bool playerInput, std::vector<InputEvent>& out);

  // Follows the window's open boxes: a newly opened box starts with its default
  // text, all of it selected. `answersTaken` says that the loop has taken every
  // answer given so far, so a box still open under the same address is a new one.
  void SyncBoxes(const Window* window, bool answersTaken);
  std::vector<BoxView> Boxes() const;
  // Whether an input box open in `window` takes the typing.
  bool Typing(const Window* window) const;

  // Releases every key held (the window lost the keyboard).
  void ReleaseAll(std::vector<InputEvent>& out);

 private:
  struct BoxState {
    BoxView view;
    DialogBox::Kind kind = DialogBox::Kind::Message;
    std::string caption;
    std::string prompt;
    std::string initial;
    int chosen = 0;  // the chooser's choice the edit line shows
    bool answered = false;

    bool Shows(const DialogBox& box) const;
  };

  void KeyEvent(const SDL_KeyboardEvent& key, bool down, std::vector<InputEvent>& out);
  void BoxKey(const SDL_KeyboardEvent& key, BoxState& box, DialogBox& dialog,
              std::vector<InputEvent>& out);
  // Points the chooser of `box` `steps` further and shows its choice in the edit line.
  static void Choose(BoxState& box, DialogBox& dialog, int steps);
  void MouseDown(const SDL_MouseButtonEvent& button, const Window& window, TextRenderer& text,
                 std::vector<InputEvent>& out);
  void Answer(BoxState& box, bool cancel, std::vector<InputEvent>& out);
  BoxState* OpenBox(const Window* window);
  const BoxState* OpenBox(const Window* window) const;

  KeyBindings bindings_;
  // The keyboard keys held, each with a game key it presses.
  std::vector<std::pair<SDL_Scancode, platform::Key>> held_;
  std::vector<BoxState> boxes_;
  bool closed_ = false;
};

}  // namespace platform::sdl
