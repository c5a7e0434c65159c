#pragma once
// The window and its controls as the game sees them: plain data that a backend
// draws (the SDL window) or leaves alone (headless). Positions are in the
// window's client area, in pixels.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/ColumnGroups.h"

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
