#pragma once
// The window and its controls as the game sees them: plain data that a backend
// draws (the SDL window) or leaves alone (headless). Positions are in the
// window's client area, in pixels.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/ColumnGroups.h"
#include "platform/InputEvent.h"

namespace platform {

struct Label {
  int left = 0;
  int top = 0;
  std::string caption;
};

struct CheckBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::string caption;
  bool checked = false;
  std::function<void()> onClick;  // runs after the box has changed its state
};

// A rectangle of pixels: x from left to left + width - 1, y likewise.
struct HitArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int CentreX() const { return left + width / 2; }
  int CentreY() const { return top + height / 2; }
};

// A picture the window draws over the play field, seen through, and never
// into the field's picture (the best run's figure, racing alongside).
struct Overlay {
  int x = 0;  // its top-left corner in the play field
  int y = 0;
  Bitmap picture;  // drawn where the mask is black, as a sprite is
  Bitmap mask;
  int alpha = 128;  // 0 (unseen) to 255 (opaque)
};

// The play field: shows a picture; reports the pointer in its own coordinates.
struct PictureArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  Bitmap picture;
  std::uint64_t version = 0;  // grows with every new picture, so a window knows to repaint
  std::function<void(int x, int y)> onMouseMove;
  std::function<void(int x, int y)> onMouseDown;
  // The buttons the picture shows now, in their order on screen, in its own
  // coordinates: the menu's while it is open, none in play. A pad steps the
  // pointer through them.
  std::function<std::vector<HitArea>()> buttons;

  // For each row of the picture, the version that last changed it, where the
  // drawing says which rows it changes (RedrawRows); a window that shows one
  // version then writes only the rows changed since the one it showed before.
  std::vector<std::uint64_t> rowVersions;
  std::uint64_t rowsFor = 0;  // the version rowVersions describes
  // For each row, which of the picture's column groups (Groups()) the version
  // changed from the one before, where the drawing says which columns it
  // changes (ChangedColumns); a window that shows the version before then
  // writes only those.
  std::vector<std::uint64_t> rowColumns;
  std::uint64_t columnsFor = 0;  // the version rowColumns describes

  // What Return stands for now (and a pad's A over the menu while it points at
  // no button): input events, such as a click on a button and the answer to
  // the box it opens, applied as if given one by one. None: Return is a key.
  std::function<std::vector<InputEvent>()> shortcut;
  // Drawn over the picture by the window; overlaysVersion grows with every change.
  std::vector<Overlay> overlays;
  std::uint64_t overlaysVersion = 0;

  // Copies the top-left width x height area of `frame` and has it repainted.
  void Show(const Bitmap& frame);
  // The picture itself, width x height, for a frame drawn straight into it
  // instead of copied; has it repainted.
  Bitmap& Redraw();
  // The same for a drawing that tells every row it changes with ChangedRows
  // (all of them, when the picture changed in another way since).
  Bitmap& RedrawRows();
  void ChangedRows(int first, int count);
  // The same for a drawing that tells the columns it changes in each row.
  void ChangedColumns(int row, int first, int count);
  // Whether rowVersions holds for the picture on show.
  bool RowsKnown() const {
    return rowsFor == version && rowVersions.size() == static_cast<std::size_t>(picture.Height());
  }
  // Whether rowColumns holds for the picture on show.
  bool ColumnsKnown() const {
    return RowsKnown() && columnsFor == version && rowColumns.size() == rowVersions.size();
  }
  ColumnGroups Groups() const { return ColumnGroups(picture.Width()); }
};

// The largest picture a choice shows.
inline constexpr int kChoicePictureWidth = 128;
inline constexpr int kChoicePictureHeight = 40;

// One answer an input box offers to be chosen instead of typed: the window
// shows it as a row with a small picture, a title and lines of text.
struct Choice {
  std::string answer;  // what choosing it answers, as if typed
  std::string title;
  std::vector<std::string> lines;
  Bitmap picture;
};

// A modal box drawn in the window: a message with OK, or a question with a
// line of text, OK and Cancel.
struct DialogBox {
  enum class Kind { Message, Input };
  Kind kind = Kind::Message;
  std::string caption;
  std::string prompt;
  std::string text;  // the input box's text: its default until answered
  bool closed = false;
  bool cancelled = false;
  // An input box with choices is a chooser in the window: the arrow keys, the
  // wheel and a pad move from one choice to the next, Return or a pad's A
  // answers the one chosen, a click answers the one clicked, and a name typed
  // still answers as typed. The answer is always text, as if typed.
  std::vector<Choice> choices;
  int chosen = 0;  // the choice the chooser points at

  // Points at the choice `steps` further (back when negative), within the list.
  void Choose(int steps) {
    if (choices.empty()) return;
    chosen = std::clamp(chosen + steps, 0, static_cast<int>(choices.size()) - 1);
  }
};

struct Window {
  std::string caption;
  int clientWidth = 0;
  int clientHeight = 0;
  std::uint32_t color = 0xF0F0F0;  // the system's button-face grey
  std::vector<const Label*> labels;
  CheckBox* checkBox = nullptr;
  PictureArea* picture = nullptr;
  // The open boxes, the innermost last; only that one takes input.
  std::vector<DialogBox*> boxes;
};

}  // namespace platform
