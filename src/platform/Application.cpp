/*
 * Connects the clock, the backend and the window. The clock passes input to Apply, which changes
 * the keys, answers the top modal box or calls the window's handlers. These run through Dispatch,
 * so a standard exception becomes an error box. A modal box runs the clock again inside the call
 * that opened it; handlers can therefore nest, and the open boxes form a stack.
 */
#include "platform/Application.h"

#include <iostream>

#include "platform/Error.h"
#include "platform/Sound.h"

namespace platform {

Application::Application(Backend& backend, GameFolder folder)
    : backend_(backend), folder_(std::move(folder)), clock_(backend) {
  // The clock keeps its time through this pointer, which must name the same state as loop_; Lend
  // and Return change both together.
  clock_.KeepClockIn(&own_.now);
  clock_.SetEventHandler([this](const InputEvent& event) { Apply(event); });
  clock_.SetDispatcher([this](const std::function<void()>& handler) { Dispatch(handler); });
  clock_.SetMeaning([this](const InputEvent& event) -> std::optional<std::vector<InputEvent>> {
    if (!event.IsPad()) return std::nullopt;
    std::vector<InputEvent> meant = pad_.Translate(event, Scene());
    for (InputEvent& e : meant) {
      e.byPad = e.IsKey();
      const bool answer = e.kind == InputEvent::Kind::Answer || e.kind == InputEvent::Kind::Cancel;
      // Scene compares this number with the top box's. A box opened later has a higher number and
      // so counts as unanswered.
      if (answer && !boxNumbers_.empty()) padAnswered_ = boxNumbers_.back();
    }
    return meant;
  });
}

PadScene Application::Scene() const {
  PadScene scene;
  if (!boxes_.empty()) {
    scene.box = boxes_.back();
    scene.chooser = boxes_.back();
    scene.answered = boxNumbers_.back() == padAnswered_;
  }
  if (window_ != nullptr && window_->picture != nullptr && window_->picture->buttons) {
    scene.buttons = window_->picture->buttons();
    if (!scene.buttons.empty() && window_->picture->shortcut) {
      scene.shortcut = window_->picture->shortcut();
    }
  }
  return scene;
}

void Application::SetMainWindow(Window* window) {
  window_ = window;
  backend_.Attach(window);
}

// The current values are copied into the new state, so time, held keys and random numbers continue
// without a jump. The state must outlive the loan, because loop_ and the clock point into it.
void Application::Lend(LoopState& state) {
  const LoopState values = *loop_;
  state = values;
  loop_ = &state;
  clock_.KeepClockIn(&state.now);
}

void Application::Return(LoopState& state) {
  // Only the state in use can be given back. After Lend(a) and Lend(b), Return(a) changes nothing,
  // and Return(b) leads to own_, not to a.
  if (loop_ != &state) return;
  own_ = state;
  loop_ = &own_;
  clock_.KeepClockIn(&own_.now);
}

void Application::Run() { clock_.Run(); }

void Application::Dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
}

void Application::ShowError(const std::string& text) {
  // ShowMessage runs the loop, so another handler can fail while this box is open. Without the
  // flag each such failure would stack one more box.
  if (errorBoxOpen_) {
    std::cerr << "error: " << text << '\n';
    return;
  }
  errorBoxOpen_ = true;
  try {
    ShowMessage(text);
  } catch (...) {
    errorBoxOpen_ = false;
    throw;
  }
  errorBoxOpen_ = false;
}

void Application::ShowMessage(const std::string& text) {
  log_.Add("message " + text);
  if (backend_.EchoMessages()) std::cerr << "message: " << text << '\n';
  DialogBox box{DialogBox::Kind::Message, "Finde den Zwirk", text, "", false, false, {}, 0};
  RunBox(box);
}

std::string Application::InputBox(const std::string& caption, const std::string& prompt,
                                  const std::string& defaultText) {
  return InputBox(caption, prompt, defaultText, {}, 0);
}

std::string Application::InputBox(const std::string& caption, const std::string& prompt,
                                  const std::string& defaultText, std::vector<Choice> choices,
                                  int chosen) {
  log_.Add("input " + caption + "|" + prompt + "|" + defaultText);
  if (backend_.EchoMessages()) {
    std::cerr << "input: " << caption << "|" << prompt << "|" << defaultText << '\n';
  }
  DialogBox box{DialogBox::Kind::Input, caption, prompt, defaultText, false, false, {}, 0};
  box.choices = std::move(choices);
  box.Choose(chosen);
  RunBox(box);
  return box.cancelled ? defaultText : box.text;
}

void Application::RunBox(DialogBox& box) {
  if (!pendingAnswers_.empty()) {
    const InputEvent answer = pendingAnswers_.front();
    pendingAnswers_.erase(pendingAnswers_.begin());
    CloseBox(box, answer);
    return;
  }
  boxes_.push_back(&box);
  boxNumbers_.push_back(++boxesOpened_);
  if (window_ != nullptr) window_->boxes.push_back(&box);
  // The box belongs to the caller, and these lists hold bare pointers to it, so it must leave them
  // on every way out. Popping the back is right because a nested RunBox ends before the outer one.
  const auto leave = [&] {
    boxes_.pop_back();
    boxNumbers_.pop_back();
    if (window_ != nullptr) window_->boxes.pop_back();
  };
  try {
    clock_.RunUntil([&] { return box.closed; });
  } catch (...) {
    leave();
    throw;
  }
  leave();
}

void Application::CloseBox(DialogBox& box, const InputEvent& answer) {
  box.closed = true;
  box.cancelled = answer.kind == InputEvent::Kind::Cancel;
  if (!box.cancelled && box.kind == DialogBox::Kind::Input) box.text = answer.text;
}

void Application::Apply(const InputEvent& event) {
  // A key that the keyboard and a pad both hold stays down until both let go.
  if (event.IsKey() && !holders_.Admit(event)) return;
  // Placed after the holder check, so the observer is spared key events that are not applied.
  if (observer_) observer_(event);
  using Kind = InputEvent::Kind;
  switch (event.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
    case Kind::KeyTap:
      loop_->keys.Apply(event);
      return;
    case Kind::Close:
      clock_.Quit();
      return;
    case Kind::Answer:
    case Kind::Cancel:
      if (boxes_.empty()) {
        pendingAnswers_.push_back(event);
      } else {
        CloseBox(*boxes_.back(), event);
      }
      return;
    default:
      break;
  }
  // The form behind a modal box takes no mouse and no clicks.
  if (!boxes_.empty() || window_ == nullptr) return;
  PictureArea* picture = window_->picture;
  switch (event.kind) {
    case Kind::Move:
      if (picture != nullptr && picture->onMouseMove) {
        Dispatch([&] { picture->onMouseMove(event.x, event.y); });
      }
      break;
    case Kind::Click:
      // A click first counts as a move to its position, then as a press. Each has its own
      // Dispatch, so an error in the move handler does not swallow the press.
      if (picture != nullptr && picture->onMouseMove) {
        Dispatch([&] { picture->onMouseMove(event.x, event.y); });
      }
      if (picture != nullptr && picture->onMouseDown) {
        Dispatch([&] { picture->onMouseDown(event.x, event.y); });
      }
      break;
    case Kind::Music:
      if (CheckBox* box = window_->checkBox) {
        // Toggled before onClick runs, so the handler reads the new state.
        box->checked = !box->checked;
        if (box->onClick) Dispatch(box->onClick);
      }
      break;
    default:
      break;
  }
}

void Application::PlaySound(std::string_view relative) {
  // Logged before the lookup: a missing file still leaves its entry, but plays nothing and raises
  // no error.
  log_.Add("wav " + std::string(relative));
  if (auto file = folder_.TryFind(relative)) backend_.Audio().PlayEffect(*file);
}

Bitmap Application::LoadPicture(std::string_view relative) const {
  return Bitmap::Load(folder_.Find(relative));
}

MidiPlayer::~MidiPlayer() {
  if (open_) app_.Audio().CloseMusic();
}

void MidiPlayer::Open() {
  if (open_) {
    app_.Audio().CloseMusic();
    // Cleared before Find and OpenMusic, which may throw; the destructor then does not close the
    // music a second time.
    open_ = false;
  }
  app_.Log().Add("midi open " + fileName);
  app_.Audio().OpenMusic(app_.Folder().Find(fileName));
  open_ = true;
}

void MidiPlayer::Play() {
  if (!open_) throw Error("the music player has no piece open");
  app_.Log().Add("midi play");
  app_.Audio().PlayMusic();
}

void MidiPlayer::Stop() {
  if (!open_) throw Error("the music player has no piece open");
  app_.Log().Add("midi stop");
  app_.Audio().StopMusic();
}

}  // namespace platform
