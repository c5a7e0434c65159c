#pragma once
// The application object: it owns the loop, the keyboard, the random numbers
// and the game folder, runs every handler, applies every input event, shows the
// modal boxes and turns an error that escapes a handler into an error box.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Backend.h"
#include "platform/Bitmap.h"
#include "platform/Controls.h"
#include "platform/EventLog.h"
#include "platform/GameFolder.h"
#include "platform/KeyHolders.h"
#include "platform/Keyboard.h"
#include "platform/LoopState.h"
#include "platform/PadInput.h"
#include "platform/PictureStore.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"

namespace platform {

class Application {
 public:
  Application(Backend& backend, GameFolder folder);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  Scheduler& Clock() { return clock_; }
  Keyboard& Keys() { return loop_->keys; }
  Random& Rng() { return loop_->random; }

  // From here on the clock, the keys and the random stream are kept in `state`,
  // which takes over their values, until it is given back (Return). A game
  // whose state holds them lends them so.
  void Lend(LoopState& state);
  void Return(LoopState& state);
  EventLog& Log() { return log_; }
  const GameFolder& Folder() const { return folder_; }
  Sound& Audio() { return backend_.Audio(); }
  Backend& GetBackend() { return backend_; }

  // The window whose controls take the mouse and whose boxes are drawn.
  void SetMainWindow(Window* window);
  Window* MainWindow() { return window_; }

  // Runs the loop until the program ends.
  void Run();
  // Ends the program once the running handler has returned.
  void Terminate() { clock_.Quit(); }

  // Runs a handler. An error that escapes it is shown in an error box and the
  // handler ends there; while an error box is open further errors only go to
  // standard error.
  void Dispatch(const std::function<void()>& handler);
  void ShowError(const std::string& text);

  // Modal boxes: the loop goes on delivering timers and input until the box is
  // answered. An input box gives its default when cancelled.
  void ShowMessage(const std::string& text);
  std::string InputBox(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText);
  // The same box offering `choices` (a chooser in the window; see DialogBox),
  // which point at `chosen` first. The answer is text all the same.
  std::string InputBox(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText, std::vector<Choice> choices, int chosen);
  bool BoxOpen() const { return !boxes_.empty(); }

  // Holds the one thread; key events go on arriving.
  void Sleep(int ms) { clock_.Pause(ms); }

  // Plays a sound effect named relative to the game folder, without waiting.
  void PlaySound(std::string_view relative);
  // Loads a picture named relative to the game folder. Throws FileError.
  Bitmap LoadPicture(std::string_view relative) const;
  // The game folder's pictures, each file decoded once and shared.
  PictureStore& Pictures() { return pictures_; }

  // Which game key each pad button presses (the defaults until set).
  void SetPadLayout(const PadLayout& layout) { pad_.SetLayout(layout); }

  // Called with every input event the loop applies (a recording writes them);
  // a pad's events come as the keys, moves, clicks and answers they meant.
  void SetEventObserver(std::function<void(const InputEvent&)> observer) {
    observer_ = std::move(observer);
  }

 private:
  void Apply(const InputEvent& event);
  void RunBox(DialogBox& box);
  void CloseBox(DialogBox& box, const InputEvent& answer);
  PadScene Scene() const;

  Backend& backend_;
  GameFolder folder_;
  PictureStore pictures_{folder_};
  Scheduler clock_;
  LoopState own_;
  LoopState* loop_ = &own_;
  KeyHolders holders_;
  PadInput pad_;
  EventLog log_;
  Window* window_ = nullptr;
  std::vector<DialogBox*> boxes_;
  // Each open box's number (counting every box opened), and the number of the
  // box a pad has answered while its answer waits in the queue.
  std::vector<std::uint64_t> boxNumbers_;
  std::uint64_t boxesOpened_ = 0;
  std::uint64_t padAnswered_ = 0;
  std::vector<InputEvent> pendingAnswers_;  // answers that came before their box
  bool errorBoxOpen_ = false;
  std::function<void(const InputEvent&)> observer_;
};

// The MIDI player of the form: a file name, open, play and stop.
class MidiPlayer {
 public:
  explicit MidiPlayer(Application& app) : app_(app) {}
  ~MidiPlayer();

  std::string fileName;  // relative to the game folder, '/' between names

  // Closes the piece opened before, then opens fileName. Throws FileError.
  void Open();
  // Starts or continues the open piece. Throws Error when none is open.
  void Play();
  void Stop();
  bool IsOpen() const { return open_; }

 private:
  Application& app_;
  bool open_ = false;
};

}  // namespace platform
