/*
 * Lays out and paints the client area back to front: background, labels, check box, play field
 * with its overlays, then the open boxes in the order given. Drawing goes through a Surface, and
 * BitmapSurface carries it out on a Bitmap. A box's geometry is computed afresh by LayoutBox at
 * each paint, from the client size and the font's measurements, and the drawing helpers only
 * follow those rectangles. Code that calls LayoutBox with the same box, size and font therefore
 * gets the same positions as the painted ones.
 */
#include "platform/sdl/SdlWindowPainter.h"

#include <algorithm>
#include <array>

namespace platform::sdl {

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kShadow = 0x808080;
constexpr std::uint32_t kDarkShadow = 0x404040;
constexpr std::uint32_t kBorder = 0x333333;
constexpr std::uint32_t kTitleBar = 0x0A246A;
constexpr std::uint32_t kSelection = 0x0A246A;

constexpr int kPadding = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 8;
// Limits where the prompt of an ordinary box wraps, not the box itself: a long caption or the edit
// line's minimum can still affect its width.
constexpr int kMaxPromptWidth = 360;
constexpr int kMinEditWidth = 240;
constexpr int kCheckCaptionGap = 4;

const char* const kOkCaption = "OK";
const char* const kCancelCaption = "Abbrechen";

// The tick of a checked box, 7 x 7, drawn 3 pixels inside the square.
constexpr std::array<const char*, 7> kTick = {
    "......X", ".....XX", "X...XXX", "XX.XXX.", "XXXXX..", ".XXX...", "..X....",
};

// A one-pixel frame just inside `r`.
void Frame(Surface& s, const Rect& r, std::uint32_t rgb) {
  // Without this check an empty rectangle would still get lines, since the edges below have a
  // fixed thickness of 1.
  if (r.w <= 0 || r.h <= 0) return;
  s.Fill(Rect{r.x, r.y, r.w, 1}, rgb);
  s.Fill(Rect{r.x, r.y + r.h - 1, r.w, 1}, rgb);
  s.Fill(Rect{r.x, r.y, 1, r.h}, rgb);
  s.Fill(Rect{r.x + r.w - 1, r.y, 1, r.h}, rgb);
}

// Light falls from the top left. The white edges stop one pixel short so that the dark edges own
// the top right and bottom left corners: on a 75 x 23 button, white covers columns 0 to 73 of the
// top row and the dark edge column 74. The softer shadow lies one pixel further in.
void DrawRaised(Surface& s, const Rect& r, std::uint32_t face) {
  s.Fill(r, face);
  s.Fill(Rect{r.x, r.y, r.w - 1, 1}, kWhite);
  s.Fill(Rect{r.x, r.y, 1, r.h - 1}, kWhite);
  s.Fill(Rect{r.x, r.y + r.h - 1, r.w, 1}, kDarkShadow);
  s.Fill(Rect{r.x + r.w - 1, r.y, 1, r.h}, kDarkShadow);
  s.Fill(Rect{r.x + 1, r.y + r.h - 2, r.w - 2, 1}, kShadow);
  s.Fill(Rect{r.x + r.w - 2, r.y + 1, 1, r.h - 2}, kShadow);
}

// The reverse of DrawRaised, with the shadows at the top and left. The white edges come last and
// so own the corners they share. The border takes up to two pixels a side, which is why contents
// are inset by 2.
void DrawSunken(Surface& s, const Rect& r, std::uint32_t face) {
  s.Fill(r, face);
  s.Fill(Rect{r.x, r.y, r.w, 1}, kShadow);
  s.Fill(Rect{r.x, r.y, 1, r.h}, kShadow);
  s.Fill(Rect{r.x + 1, r.y + 1, r.w - 2, 1}, kDarkShadow);
  s.Fill(Rect{r.x + 1, r.y + 1, 1, r.h - 2}, kDarkShadow);
  s.Fill(Rect{r.x, r.y + r.h - 1, r.w, 1}, kWhite);
  s.Fill(Rect{r.x + r.w - 1, r.y, 1, r.h}, kWhite);
}

void DrawCentred(Surface& s, TextRenderer& text, const Rect& r, const std::string& caption,
                 std::uint32_t rgb) {
  // A caption wider than the rectangle gets a negative offset and is clipped at both ends alike.
  const int x = r.x + (r.w - text.Width(caption)) / 2;
  const int y = r.y + (r.h - text.LineHeight()) / 2;
  s.Text(x, y, caption, rgb, r);
}

void DrawButton(Surface& s, TextRenderer& text, const Rect& r, const std::string& caption,
                bool isDefault, std::uint32_t face) {
  if (isDefault) {
    // The black frame takes the outermost pixel and the raised face shrinks by one on each side,
    // so a default button covers the same rectangle as an ordinary one.
    Frame(s, r, kBlack);
    DrawRaised(s, Rect{r.x + 1, r.y + 1, r.w - 2, r.h - 2}, face);
  } else {
    DrawRaised(s, r, face);
  }
  DrawCentred(s, text, r, caption, kBlack);
}

void DrawCheckBox(Surface& s, const CheckBox& box, TextRenderer& text, const Rect& bounds) {
  const Rect square = CheckSquare(box);
  s.Fill(square, kWhite);
  Frame(s, square, kBorder);
  if (box.checked) {
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 7; ++x) {
        // The 7 x 7 tick with 3 pixels on either side fills 13, the value of kCheckSize; changing
        // that size means changing the tick or its offset too.
        if (kTick[y][x] == 'X') s.Fill(Rect{square.x + 3 + x, square.y + 3 + y, 1, 1}, kBlack);
      }
    }
  }
  const int captionX = square.x + square.w + kCheckCaptionGap;
  const int captionY = box.top + (box.height - text.LineHeight()) / 2;
  s.Text(captionX, captionY, box.caption, kBlack, bounds);
}

void DrawEdit(Surface& s, TextRenderer& text, const Rect& r, const BoxView& view) {
  DrawSunken(s, r, kWhite);
  const Rect inner{r.x + 2, r.y + 2, r.w - 4, r.h - 4};
  const int textWidth = text.Width(view.edit);
  // Long text scrolls so that its end, where the caret is, stays visible.
  const int x = inner.x + 2 + std::min(0, inner.w - 5 - textWidth);
  const int y = inner.y + (inner.h - text.LineHeight()) / 2;
  // Selected text is shown without a caret. An empty line gets the caret even when selected, as
  // there is nothing to highlight.
  if (view.selected && !view.edit.empty()) {
    s.Fill(Rect{x, y, textWidth, text.LineHeight()}.Intersect(inner), kSelection);
    s.Text(x, y, view.edit, kWhite, inner);
  } else {
    s.Text(x, y, view.edit, kBlack, inner);
    s.Fill(Rect{x + textWidth, y, 1, text.LineHeight()}.Intersect(inner), kBlack);
  }
}

void DrawChoices(Surface& s, TextRenderer& text, const BoxLayout& layout, const DialogBox& box) {
  DrawSunken(s, layout.list, kWhite);
  const int lineHeight = text.LineHeight();
  for (std::size_t i = 0; i < layout.rows.size(); ++i) {
    // Rows are positions on screen, and layout.first turns them into indexes of box.choices. The
    // layout must therefore come from this same box, with its choices unchanged.
    const int index = layout.first + static_cast<int>(i);
    const Choice& choice = box.choices[static_cast<std::size_t>(index)];
    const Rect& row = layout.rows[i];
    const bool chosen = index == box.chosen;
    const std::uint32_t ink = chosen ? kWhite : kBlack;
    if (chosen) s.Fill(row, kSelection);
    const Rect picture{row.x + 4, row.y + (row.h - kChoicePictureHeight) / 2, kChoicePictureWidth,
                       kChoicePictureHeight};
    // The black field has a fixed size, so the titles line up whether a picture is smaller than
    // the field or absent.
    s.Fill(picture, kBlack);
    if (!choice.picture.Empty()) {
      s.Image(picture.x + (picture.w - choice.picture.Width()) / 2,
              picture.y + (picture.h - choice.picture.Height()) / 2, choice.picture);
    }
    const int x = picture.x + picture.w + 8;
    // The clip ends 2 pixels before the row's right edge and at its bottom, so long or numerous
    // lines do not run into the next row.
    const Rect clip{x, row.y, row.x + row.w - x - 2, row.h};
    int y = row.y + 3;
    s.Text(x, y, choice.title, ink, clip);
    for (const std::string& line : choice.lines) {
      y += lineHeight + 1;
      s.Text(x, y, line, ink, clip);
    }
  }
}

void DrawBox(Surface& s, const Window& window, const BoxView& view, TextRenderer& text) {
  // view.box must not be null here; PaintWindow skips such views before calling.
  const DialogBox& box = *view.box;
  const BoxLayout layout = LayoutBox(box, window.clientWidth, window.clientHeight, text);
  s.Fill(layout.frame, window.color);
  Frame(s, layout.frame, kDarkShadow);
  Frame(s, Rect{layout.frame.x + 1, layout.frame.y + 1, layout.frame.w - 2, layout.frame.h - 2},
        kWhite);
  s.Fill(layout.title, kTitleBar);
  s.Text(layout.title.x + 4, layout.title.y + (layout.title.h - text.LineHeight()) / 2,
         box.caption, kWhite, layout.title);
  const int lineHeight = text.LineHeight();
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    s.Text(layout.prompt.x, layout.prompt.y + static_cast<int>(i) * lineHeight, layout.lines[i],
           kBlack, layout.frame);
  }
  if (!layout.rows.empty()) DrawChoices(s, text, layout, box);
  if (box.kind == DialogBox::Kind::Input) DrawEdit(s, text, layout.edit, view);
  DrawButton(s, text, layout.ok, kOkCaption, true, window.color);
  // A cancel button without width marks a message box, which has just the OK button.
  if (layout.cancel.w > 0) DrawButton(s, text, layout.cancel, kCancelCaption, false, window.color);
}

}  // namespace

Rect CheckSquare(const CheckBox& box) {
  return Rect{box.left, box.top + (box.height - kCheckSize) / 2, kCheckSize, kCheckSize};
}

namespace {

// A chooser: the whole client area but a margin, its list as high as it fits.
BoxLayout LayoutChooser(const DialogBox& box, int clientWidth, int clientHeight,
                        TextRenderer& text) {
  constexpr int kMargin = 8;
  const int lineHeight = text.LineHeight();
  BoxLayout layout;
  // The lower limits, 190 wide and 200 high, keep the parts from collapsing in a small client
  // area; the frame then extends past its margin instead.
  layout.frame = Rect{kMargin, kMargin, std::max(2 * kButtonWidth + 40, clientWidth - 2 * kMargin),
                      std::max(200, clientHeight - 2 * kMargin)};
  // The padding and the 2-pixel frame go off both sides: a frame 384 wide leaves 384 - 24 - 4 =
  // 356.
  const int inner = layout.frame.w - 2 * kPadding - 4;
  layout.lines = WrapText(text, box.prompt, inner);
  const int titleHeight = lineHeight + 6;
  const int promptHeight = static_cast<int>(layout.lines.size()) * lineHeight;
  const int editHeight = lineHeight + 8;
  layout.title = Rect{layout.frame.x + 2, layout.frame.y + 2, layout.frame.w - 4, titleHeight};
  const int left = layout.frame.x + 2 + kPadding;
  int y = layout.title.y + titleHeight + kPadding;
  layout.prompt = Rect{left, y, inner, promptHeight};
  y += promptHeight + kPadding / 2;
  const int below = kPadding / 2 + editHeight + kPadding + kButtonHeight + kPadding + 2;
  const int space = layout.frame.y + layout.frame.h - below - y;
  // The 4 is the list's border, top and bottom. A space of 214 gives 210 / 50 = 4 whole rows; one
  // row is kept even where none fits.
  const int shown = std::max(1, (space - 4) / kChoiceHeight);
  const int count = static_cast<int>(box.choices.size());
  const int rows = std::min(shown, count);
  // The height follows the rows that fit, not the choices there are, so a short list leaves white
  // space below its last row.
  layout.list = Rect{left, y, inner, shown * kChoiceHeight + 4};
  // The choice pointed at stays in sight, in the middle where the list allows.
  layout.first = std::clamp(box.chosen - (shown - 1) / 2, 0, std::max(0, count - shown));
  for (int i = 0; i < rows; ++i) {
    layout.rows.push_back(Rect{left + 2, y + 2 + i * kChoiceHeight, inner - 4, kChoiceHeight});
  }
  y += layout.list.h + kPadding / 2;
  layout.edit = Rect{left, y, inner, editHeight};
  y += editHeight + kPadding;
  const int buttonsLeft = layout.frame.x + (layout.frame.w - 2 * kButtonWidth - kButtonGap) / 2;
  layout.ok = Rect{buttonsLeft, y, kButtonWidth, kButtonHeight};
  layout.cancel = Rect{buttonsLeft + kButtonWidth + kButtonGap, y, kButtonWidth, kButtonHeight};
  return layout;
}

}  // namespace

BoxLayout LayoutBox(const DialogBox& box, int clientWidth, int clientHeight, TextRenderer& text) {
  const bool input = box.kind == DialogBox::Kind::Input;
  if (input && !box.choices.empty()) return LayoutChooser(box, clientWidth, clientHeight, text);
  const int lineHeight = text.LineHeight();
  const int maxInner = std::max(kButtonWidth, clientWidth - 2 * kPadding - 4);
  BoxLayout layout;
  layout.lines = WrapText(text, box.prompt, std::min(kMaxPromptWidth, maxInner));
  int inner = input ? 2 * kButtonWidth + kButtonGap : kButtonWidth;
  if (input) inner = std::max(inner, kMinEditWidth);
  for (const std::string& line : layout.lines) inner = std::max(inner, text.Width(line));
  // The title bar is inner + 2 * kPadding wide, and the caption wants 4 pixels on either side. A
  // caption of 200 asks for 184, which makes a bar of 208.
  inner = std::max(inner, text.Width(box.caption) + 8 - 2 * kPadding);
  // This limit comes after the widening above, so that neither a long caption nor the edit line's
  // minimum pushes the box past the client width.
  inner = std::min(inner, maxInner);

  const int titleHeight = lineHeight + 6;
  const int promptHeight = static_cast<int>(layout.lines.size()) * lineHeight;
  const int editHeight = lineHeight + 8;
  const int width = inner + 2 * kPadding + 4;
  // This sum must match the steps of y below. A message of one line, 12 pixels high, takes 2 + 18
  // + 12 + 12 + 12 + 23 + 12 + 2 = 93.
  const int height = 2 + titleHeight + kPadding + promptHeight +
                     (input ? kPadding / 2 + editHeight : 0) + kPadding + kButtonHeight +
                     kPadding + 2;
  layout.frame = Rect{(clientWidth - width) / 2, (clientHeight - height) / 2, width, height};
  layout.title = Rect{layout.frame.x + 2, layout.frame.y + 2, width - 4, titleHeight};
  const int left = layout.frame.x + 2 + kPadding;
  int y = layout.title.y + titleHeight + kPadding;
  layout.prompt = Rect{left, y, inner, promptHeight};
  y += promptHeight;
  if (input) {
    y += kPadding / 2;
    layout.edit = Rect{left, y, inner, editHeight};
    y += editHeight;
  }
  y += kPadding;
  if (input) {
    const int buttonsLeft = layout.frame.x + (width - 2 * kButtonWidth - kButtonGap) / 2;
    layout.ok = Rect{buttonsLeft, y, kButtonWidth, kButtonHeight};
    layout.cancel = Rect{buttonsLeft + kButtonWidth + kButtonGap, y, kButtonWidth, kButtonHeight};
  } else {
    layout.ok = Rect{layout.frame.x + (width - kButtonWidth) / 2, y, kButtonWidth, kButtonHeight};
  }
  return layout;
}

void BitmapSurface::Fill(const Rect& rect, std::uint32_t rgb) { FillRect(canvas_, rect, rgb); }

void BitmapSurface::Text(int x, int y, const std::string& utf8, std::uint32_t rgb,
                         const Rect& clip) {
  text_.Draw(canvas_, x, y, utf8, rgb, clip);
}

void BitmapSurface::Picture(const PictureArea& area) {
  if (area.picture.Empty()) return;
  // The smaller of area and picture is copied, unscaled; where the picture is smaller, the rest of
  // the area keeps what was painted before.
  Blit(canvas_, area.left, area.top, area.picture, 0, 0, std::min(area.width, area.picture.Width()),
       std::min(area.height, area.picture.Height()), RasterOp::Copy);
}

void BitmapSurface::Image(int x, int y, const Bitmap& picture) {
  Blit(canvas_, x, y, picture, 0, 0, picture.Width(), picture.Height(), RasterOp::Copy);
}

void BitmapSurface::Overlay(const PictureArea& area, const platform::Overlay& overlay) {
  // Cutting the field to the canvas keeps the pixel reads and writes below inside the bitmap, even
  // when the play field reaches past it.
  const Rect field = Rect{area.left, area.top, area.width, area.height}.Intersect(
      Rect{0, 0, canvas_.Width(), canvas_.Height()});
  const int a = std::clamp(overlay.alpha, 0, 255);
  for (int y = 0; y < overlay.picture.Height() && y < overlay.mask.Height(); ++y) {
    const int cy = area.top + overlay.y + y;
    if (cy < field.y || cy >= field.y + field.h) continue;
    for (int x = 0; x < overlay.picture.Width() && x < overlay.mask.Width(); ++x) {
      const int cx = area.left + overlay.x + x;
      // A black mask pixel lets the overlay through and other colours leave the canvas as it is.
      // The top byte is masked off, so it has no say.
      if (cx < field.x || cx >= field.x + field.w || (overlay.mask.Pixel(x, y) & 0xFFFFFF) != 0) {
        continue;
      }
      const std::uint32_t p = overlay.picture.Pixel(x, y);
      const std::uint32_t q = canvas_.Pixel(cx, cy);
      std::uint32_t mixed = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        const int top = static_cast<int>((p >> shift) & 0xFF);
        const int under = static_cast<int>((q >> shift) & 0xFF);
        // Each channel is a weighted mean: 200 over 100 at alpha 128 gives (25600 + 12700) / 255 =
        // 150. With alpha held to 0..255 the result stays within 255 and cannot spill into the
        // next channel.
        mixed |= static_cast<std::uint32_t>((top * a + under * (255 - a)) / 255) << shift;
      }
      canvas_.SetPixel(cx, cy, mixed);
    }
  }
}

void PaintWindow(Surface& surface, const Window& window, const std::vector<BoxView>& boxes,
                 TextRenderer& text) {
  const Rect bounds{0, 0, window.clientWidth, window.clientHeight};
  surface.Fill(bounds, window.color);
  for (const Label* label : window.labels) {
    if (label != nullptr) surface.Text(label->left, label->top, label->caption, kBlack, bounds);
  }
  if (window.checkBox != nullptr) DrawCheckBox(surface, *window.checkBox, text, bounds);
  if (window.picture != nullptr) {
    surface.Picture(*window.picture);
    // Overlays follow the picture they are blended with, and where two overlap the later one is
    // mixed over the earlier.
    for (const platform::Overlay& overlay : window.picture->overlays) {
      surface.Overlay(*window.picture, overlay);
    }
  }
  for (const BoxView& view : boxes) {
    if (view.box != nullptr) DrawBox(surface, window, view, text);
  }
}

void PaintWindow(Bitmap& canvas, const Window& window, const std::vector<BoxView>& boxes,
                 TextRenderer& text) {
  // The bitmap is replaced only when the client size changed. Old contents need no clearing,
  // because painting starts by filling the whole client area.
  if (canvas.Width() != window.clientWidth || canvas.Height() != window.clientHeight) {
    canvas = Bitmap(window.clientWidth, window.clientHeight);
  }
  BitmapSurface surface(canvas, text);
  PaintWindow(surface, window, boxes, text);
}

}  // namespace platform::sdl
