#pragma once
// What the window shows, in few enough words to compare at every turn of the
// loop: when it differs from what was painted last, the window needs a repaint.
// The comparison builds nothing; a snapshot is taken only when the window is painted.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/sdl/SdlWindowPainter.h"

namespace platform::sdl {

struct WindowSnapshot {
  struct Text {
    int left = 0;
    int top = 0;
    std::string caption;
    friend bool operator==(const Text&, const Text&) = default;
  };
  struct Box {
    const DialogBox* box = nullptr;
    DialogBox::Kind kind = DialogBox::Kind::Message;
    std::string caption;
    std::string prompt;
    std::string edit;
    bool selected = false;
    int chosen = 0;
    friend bool operator==(const Box&, const Box&) = default;
  };

  std::string caption;
  int width = 0;
  int height = 0;
  std::uint32_t color = 0;
  std::vector<Text> labels;
  bool hasCheckBox = false;
  Text checkBox;
  bool checked = false;
  const PictureArea* picture = nullptr;
  std::uint64_t pictureVersion = 0;
  std::uint64_t overlaysVersion = 0;
  bool overlays = false;  // whether anything was drawn over the play field
  std::vector<Box> boxes;

  static WindowSnapshot Take(const Window& window, const std::vector<BoxView>& boxes);
  // Whether the window and its boxes still show what Take saw.
  bool Matches(const Window& window, const std::vector<BoxView>& boxes) const;
  // Whether the window and its boxes show what Take saw but for the captions
  // of some labels (and a new picture in the play field): the labels, as
  // indexes into window.labels, whose caption changed (none when only the
  // picture did); nothing when anything else changed.
  std::optional<std::vector<std::size_t>> ChangedLabels(const Window& window,
                                                        const std::vector<BoxView>& boxes) const;
  friend bool operator==(const WindowSnapshot&, const WindowSnapshot&) = default;

 private:
  // Matches; when `changed` is given, a new picture in the play field counts as
  // matching, and so do labels whose caption changed, which are put in `changed`.
  bool SameBesideLabels(const Window& window, const std::vector<BoxView>& boxes,
                        std::vector<std::size_t>* changed) const;
};

}  // namespace platform::sdl
