#pragma once
// The level editor's window on the desktop: its picture scaled by the largest
// whole factor that fits (text drawn at the window's own resolution), its keys
// and mouse as the editor's input events in logical coordinates, typing for an
// open question, F11 and Alt+Enter for fullscreen and F12 for a screenshot.

#include <memory>
#include <string>
#include <vector>

#include "platform/EditorInput.h"
#include "platform/EditorScreen.h"
#include "platform/sdl/Viewport.h"

namespace platform {

class SdlEditorWindow {
 public:
  // Opens the window (hidden until the first picture) for a logical picture of
  // width x height. Throws platform::Error when SDL cannot open it.
  SdlEditorWindow(int width, int height);
  ~SdlEditorWindow();
  SdlEditorWindow(const SdlEditorWindow&) = delete;
  SdlEditorWindow& operator=(const SdlEditorWindow&) = delete;

  // Waits at most `ms` for input and gives what came. While `typing`, text goes
  // to `typed` (Backspace takes the last character back), Return answers with
  // it, Esc cancels; Tab, Shift, the arrows, the pages, Home and End still come
  // as keys (to go from field to field of a form, or through a list).
  std::vector<EditorEvent> Wait(int ms, bool typing, std::string& typed);
  void Present(const std::string& caption, const EditorScreen& screen);
  // Hidden while the game's window plays a test run.
  void SetVisible(bool visible);

  // Where the picture lies in the window's output now.
  sdl::Viewport Placement() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
