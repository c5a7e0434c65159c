/*
 * Translates SDL events into the game's input events and keeps what the player has typed or chosen
 * in each open dialog box. SyncBoxes matches the kept box states to the window's stack of boxes
 * and has to run after that stack changes, because OpenBox gives nothing while the two differ in
 * size. Translate then sends input to the topmost box, or to the picture and check box when no box
 * is open. A list of held keys lets several keyboard keys act as one game key. Events leave here
 * with time 0.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace platform::sdl {

namespace {

using Kind = InputEvent::Kind;

// The right and bottom edges are outside: left 10 and width 5 cover x from 10 to 14.
bool Inside(int x, int y, int left, int top, int width, int height) {
  return x >= left && x < left + width && y >= top && y < top + height;
}

// Removes continuation bytes (10xxxxxx) until the lead byte goes too: for E2 82 AC it takes AC, 82
// and then E2, where it stops. An empty text stays empty.
void PopUtf8Char(std::string& text) {
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((byte & 0xC0) != 0x80) return;  // the lead byte is gone: the character is
  }
}

// How far a key moves a chooser's choice; none for a key that does not move it.
std::optional<int> ChooserSteps(SDL_Keycode key, const DialogBox& box) {
  const int count = static_cast<int>(box.choices.size());
  switch (key) {
    case SDLK_UP: return -1;
    case SDLK_DOWN: return 1;
    case SDLK_PAGEUP: return -5;
    case SDLK_PAGEDOWN: return 5;
    // A whole list's length reaches or passes the end from any choice: with 8 choices and the
    // third chosen (index 2), Home asks for 2 - 8 = -6. Keeping the index in range is left to
    // DialogBox::Choose.
    case SDLK_HOME: return -count;
    case SDLK_END: return count;
    default: return std::nullopt;
  }
}

}  // namespace

// The address alone is not enough, as a new box may lie where an old one was, so the contents are
// compared too. The choice is left out because it changes while the box is open.
bool SdlInput::BoxState::Shows(const DialogBox& box) const {
  return view.box == &box && kind == box.kind && caption == box.caption &&
         prompt == box.prompt && initial == box.text;
}

// Keeps the state of boxes that are still the same, so typing survives the call, and builds fresh
// states for the others. A box answered earlier that is still there once the answers were taken
// counts as a new question and starts over.
void SdlInput::SyncBoxes(const Window* window, bool answersTaken) {
  const std::size_t open = window != nullptr ? window->boxes.size() : 0;
  if (boxes_.size() > open) boxes_.resize(open);
  for (std::size_t i = 0; i < open; ++i) {
    DialogBox* box = window->boxes[i];
    if (i < boxes_.size() && box != nullptr && boxes_[i].Shows(*box) &&
        !(boxes_[i].answered && answersTaken)) {
      // A pad moved the chooser: its edit line follows.
      if (!box->choices.empty() && box->chosen != boxes_[i].chosen) Choose(boxes_[i], *box, 0);
      continue;
    }
    BoxState state;
    // A null box still gets a state, so that indexes here and in the window agree.
    state.view.box = box;
    if (box != nullptr) {
      state.view.edit = box->text;
      // Text given in advance starts selected: the first character typed replaces it, and
      // Backspace clears it whole.
      state.view.selected = !box->text.empty();
      state.kind = box->kind;
      state.caption = box->caption;
      state.prompt = box->prompt;
      state.initial = box->text;
      if (!box->choices.empty()) {
        state.chosen = box->chosen;
        state.view.edit = box->choices[static_cast<std::size_t>(box->chosen)].answer;
        state.view.selected = true;
      }
    }
    // Cuts off the stale state together with those above it. If box 0 of two changed, the list
    // shrinks to nothing, and box 1 is then built afresh in the next round.
    boxes_.resize(i);
    boxes_.push_back(std::move(state));
  }
}

std::vector<BoxView> SdlInput::Boxes() const {
  std::vector<BoxView> views;
  for (const BoxState& box : boxes_) views.push_back(box.view);
  return views;
}

// Only the topmost box takes input. When the sizes differ, the kept pointers may belong to boxes
// already closed, so none is given.
const SdlInput::BoxState* SdlInput::OpenBox(const Window* window) const {
  if (window == nullptr || window->boxes.empty() || boxes_.size() != window->boxes.size()) {
    return nullptr;
  }
  const BoxState& box = boxes_.back();
  return box.view.box != nullptr ? &box : nullptr;
}

SdlInput::BoxState* SdlInput::OpenBox(const Window* window) {
  // The cast only undoes the const added by as_const; this object is not const here.
  return const_cast<BoxState*>(std::as_const(*this).OpenBox(window));
}

bool SdlInput::Typing(const Window* window) const {
  const BoxState* box = OpenBox(window);
  return box != nullptr && !box->answered && box->kind == DialogBox::Kind::Input;
}

// Sends one KeyUp for each game key, however many keyboard keys hold it. The emptied list makes a
// later release of those keys silent.
void SdlInput::ReleaseAll(std::vector<InputEvent>& out) {
  std::vector<platform::Key> released;
  for (const auto& [scancode, key] : held_) {
    if (std::find(released.begin(), released.end(), key) == released.end()) {
      released.push_back(key);
      out.push_back(InputEvent{0, Kind::KeyUp, key, 0, 0, {}});
    }
  }
  held_.clear();
}

// The list holds pairs of scancode and game key, so one keyboard key may hold several game keys
// and one game key may be held by several keyboard keys. KeyDown goes out with the first holder
// and KeyUp with the last.
void SdlInput::KeyEvent(const SDL_KeyboardEvent& event, bool down, std::vector<InputEvent>& out) {
  const SDL_Scancode scancode = event.keysym.scancode;
  const auto holds = [&](platform::Key k) {
    return std::any_of(held_.begin(), held_.end(), [&](const auto& h) { return h.second == k; });
  };
  const auto same = [&](const auto& h) { return h.first == scancode; };
  if (down) {
    if (event.repeat != 0 || std::any_of(held_.begin(), held_.end(), same)) return;
    for (const platform::Key key : bindings_.KeysOf(scancode)) {
      // Asked before the new pair is added, which would otherwise make the key look down already.
      const bool wasDown = holds(key);
      held_.emplace_back(scancode, key);
      if (!wasDown) out.push_back(InputEvent{0, Kind::KeyDown, key, 0, 0, {}});
    }
  } else {
    // The game keys are collected before the erase, which loses them; whether others still hold
    // them can be judged only after it.
    std::vector<platform::Key> released;
    for (const auto& [code, key] : held_) {
      if (code == scancode) released.push_back(key);
    }
    std::erase_if(held_, same);
    // A game key with several keys (both Ctrl keys) is up when all of them are.
    for (const platform::Key key : released) {
      if (!holds(key)) out.push_back(InputEvent{0, Kind::KeyUp, key, 0, 0, {}});
    }
  }
}

void SdlInput::Answer(BoxState& box, bool cancel, std::vector<InputEvent>& out) {
  // From here on the box ignores input, though it stays in the list until SyncBoxes drops or
  // renews it.
  box.answered = true;
  // A message box has no cancel: every way out of it answers it.
  if (cancel && box.kind == DialogBox::Kind::Input) {
    out.push_back(InputEvent{0, Kind::Cancel, platform::Key::Space, 0, 0, {}});
  } else {
    const std::string text = box.kind == DialogBox::Kind::Input ? box.view.edit : "";
    out.push_back(InputEvent{0, Kind::Answer, platform::Key::Space, 0, 0, text});
  }
}

// Moves the dialog's choice and copies it to the kept state, so the next SyncBoxes sees no
// difference. The dialog must have choices, as the result indexes them; 0 steps just takes over
// the current one.
void SdlInput::Choose(BoxState& box, DialogBox& dialog, int steps) {
  dialog.Choose(steps);
  box.chosen = dialog.chosen;
  box.view.edit = dialog.choices[static_cast<std::size_t>(dialog.chosen)].answer;
  box.view.selected = true;
}

void SdlInput::BoxKey(const SDL_KeyboardEvent& event, BoxState& box, DialogBox& dialog,
                      std::vector<InputEvent>& out) {
  const bool input = box.kind == DialogBox::Kind::Input;
  // Choosers come first, so Home and End move the choice here instead of only dropping the
  // selection below.
  if (input && !dialog.choices.empty()) {
    if (const std::optional<int> steps = ChooserSteps(event.keysym.sym, dialog)) {
      Choose(box, dialog, *steps);
      return;
    }
  }
  switch (event.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // Repeats are ignored, so a Return still held from before does not answer a box that has
      // just opened.
      if (event.repeat == 0) Answer(box, false, out);
      break;
    case SDLK_ESCAPE:
      if (event.repeat == 0) Answer(box, true, out);
      break;
    case SDLK_BACKSPACE:
      if (!input) break;
      if (box.view.selected) {
        box.view.edit.clear();
      } else {
        PopUtf8Char(box.view.edit);
      }
      box.view.selected = false;
      break;
    // There is no cursor to move: these keys only drop the selection, so that the next text is
    // added to the old instead of replacing it.
    case SDLK_LEFT:
    case SDLK_RIGHT:
    case SDLK_HOME:
    case SDLK_END:
      box.view.selected = false;
      break;
    default:
      break;
  }
}

void SdlInput::MouseDown(const SDL_MouseButtonEvent& button, const Window& window,
                         TextRenderer& text, std::vector<InputEvent>& out) {
  if (BoxState* box = OpenBox(&window)) {
    if (box->answered || button.button != SDL_BUTTON_LEFT) return;
    // The layout is worked out again for the click, from the same client size and text renderer
    // that LayoutBox is given.
    const BoxLayout layout =
        LayoutBox(*box->view.box, window.clientWidth, window.clientHeight, text);
    for (std::size_t i = 0; i < layout.rows.size(); ++i) {
      if (!layout.rows[i].Contains(button.x, button.y)) continue;
      // A click on a choice answers it.
      DialogBox& dialog = *window.boxes.back();
      // Row i shows choice first + i, and Choose wants a distance. With first 3, row 2 and choice
      // 4 chosen, 3 + 2 - 4 moves one step on to choice 5.
      Choose(*box, dialog, layout.first + static_cast<int>(i) - dialog.chosen);
      Answer(*box, false, out);
      return;
    }
    if (layout.ok.Contains(button.x, button.y)) {
      Answer(*box, false, out);
    } else if (layout.cancel.Contains(button.x, button.y)) {
      Answer(*box, true, out);
    }
    return;  // the form behind a box takes no clicks
  }
  // Boxes are open but none is usable, because the states are out of step or the top box is null;
  // the click still must not reach the form.
  if (!window.boxes.empty()) return;
  if (const PictureArea* area = window.picture;
      area != nullptr && Inside(button.x, button.y, area->left, area->top, area->width, area->height)) {
    // The position is counted from the picture's corner: a click at 25, 42 on a picture at 20, 30
    // becomes 5, 12. Any mouse button counts, unlike for the check box.
    out.push_back(InputEvent{0, Kind::Click, platform::Key::Space, button.x - area->left,
                             button.y - area->top, {}});
    return;
  }
  if (const CheckBox* check = window.checkBox;
      check != nullptr && button.button == SDL_BUTTON_LEFT &&
      Inside(button.x, button.y, check->left, check->top, check->width, check->height)) {
    out.push_back(InputEvent{0, Kind::Music, platform::Key::Space, 0, 0, {}});
  }
}

// Mouse positions are compared with the window's layout as they come, so they must already be in
// its logical coordinates.
void SdlInput::Translate(const SDL_Event& event, const Window* window, TextRenderer& text,
                         bool playerInput, std::vector<InputEvent>& out) {
  if (event.type == SDL_QUIT ||
      (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
    // Closing the one window also quits SDL: the game hears of it once.
    if (!closed_) out.push_back(InputEvent{0, Kind::Close, platform::Key::Space, 0, 0, {}});
    closed_ = true;
    return;
  }
  // Closing is dealt with above this, so it works even when the player's other input is shut out.
  if (!playerInput) return;
  BoxState* box = OpenBox(window);
  if (box != nullptr && box->answered) box = nullptr;  // gone as far as the player sees
  switch (event.type) {
    case SDL_KEYDOWN: {
      // The keys that move a chooser move only the chooser: the game does not
      // see them (an Up would be a jump at the level start).
      DialogBox* dialog = box != nullptr ? window->boxes.back() : nullptr;
      const bool chooser = dialog != nullptr && dialog->kind == DialogBox::Kind::Input &&
                           !dialog->choices.empty();
      // Other keys typed into a box also go to the game as key events, ahead of any answer they
      // cause.
      if (!chooser || !ChooserSteps(event.key.keysym.sym, *dialog)) KeyEvent(event.key, true, out);
      if (box != nullptr) BoxKey(event.key, *box, *dialog, out);
      const SDL_Keycode sym = event.key.keysym.sym;
      // The Return that answers a box does not set off the shortcut as well, since box was looked
      // up before the answer.
      if (box == nullptr && window != nullptr && window->boxes.empty() &&
          window->picture != nullptr && window->picture->shortcut && event.key.repeat == 0 &&
          (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)) {
        for (const InputEvent& e : window->picture->shortcut()) out.push_back(e);
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      if (box != nullptr && box->kind == DialogBox::Kind::Input &&
          !window->boxes.back()->choices.empty() && event.wheel.y != 0) {
        // Rolling up gives a positive y and should go to an earlier choice, hence the minus; a
        // flipped wheel has its sign reversed already.
        const int steps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? event.wheel.y
                                                                          : -event.wheel.y;
        Choose(*box, *window->boxes.back(), steps);
      }
      break;
    case SDL_KEYUP:
      // Releases pass even while a chooser is open, so a key pressed before it opened does not
      // stay down for the game.
      KeyEvent(event.key, false, out);
      break;
    case SDL_TEXTINPUT:
      if (box != nullptr && box->kind == DialogBox::Kind::Input) {
        if (box->view.selected) box->view.edit.clear();
        box->view.selected = false;
        box->view.edit += event.text.text;
      }
      break;
    case SDL_MOUSEMOTION:
      if (window != nullptr && window->boxes.empty() && window->picture != nullptr) {
        const PictureArea& area = *window->picture;
        if (Inside(event.motion.x, event.motion.y, area.left, area.top, area.width, area.height)) {
          out.push_back(InputEvent{0, Kind::Move, platform::Key::Space,
                                   event.motion.x - area.left, event.motion.y - area.top, {}});
        }
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // MouseDown looks up the box itself, so a box already answered still blocks clicks on the
      // form behind it.
      if (window != nullptr) MouseDown(event.button, *window, text, out);
      break;
    case SDL_WINDOWEVENT:
      // Releases made in another window do not arrive here, so the held keys are let go at once.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll(out);
      break;
    default:
      break;
  }
}

}  // namespace platform::sdl
