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
constexpr int kMaxPromptWidth = 360;
constexpr int kMinEditWidth = 240;
constexpr int kCheckCaptionGap = 4;

const char* const kOkCaption = "OK";
const char* const kCancelCaption = "Abbrechen";

// The tick of a checked box, 7 x 7, drawn 3 pixels inside the square.
constexpr std::array<const char*, 7> kTick = {
    "......X", ".....XX", "X...XXX", "XX.XXX.", "XXXXX..", ".XXX...", "..X....",
};

void DrawRaised(Bitmap& canvas, const Rect& r, std::uint32_t face) {
  FillRect(canvas, r, face);
  FillRect(canvas, Rect{r.x, r.y, r.w - 1, 1}, kWhite);
  FillRect(canvas, Rect{r.x, r.y, 1, r.h - 1}, kWhite);
  FillRect(canvas, Rect{r.x, r.y + r.h - 1, r.w, 1}, kDarkShadow);
  FillRect(canvas, Rect{r.x + r.w - 1, r.y, 1, r.h}, kDarkShadow);
  FillRect(canvas, Rect{r.x + 1, r.y + r.h - 2, r.w - 2, 1}, kShadow);
  FillRect(canvas, Rect{r.x + r.w - 2, r.y + 1, 1, r.h - 2}, kShadow);
}

void DrawSunken(Bitmap& canvas, const Rect& r, std::uint32_t face) {
  FillRect(canvas, r, face);
  FillRect(canvas, Rect{r.x, r.y, r.w, 1}, kShadow);
  FillRect(canvas, Rect{r.x, r.y, 1, r.h}, kShadow);
  FillRect(canvas, Rect{r.x + 1, r.y + 1, r.w - 2, 1}, kDarkShadow);
  FillRect(canvas, Rect{r.x + 1, r.y + 1, 1, r.h - 2}, kDarkShadow);
  FillRect(canvas, Rect{r.x, r.y + r.h - 1, r.w, 1}, kWhite);
  FillRect(canvas, Rect{r.x + r.w - 1, r.y, 1, r.h}, kWhite);
}

void DrawCentred(Bitmap& canvas, TextRenderer& text, const Rect& r, const std::string& caption,
                 std::uint32_t rgb) {
  const int x = r.x + (r.w - text.Width(caption)) / 2;
  const int y = r.y + (r.h - text.LineHeight()) / 2;
  text.Draw(canvas, x, y, caption, rgb, r);
}

void DrawButton(Bitmap& canvas, TextRenderer& text, const Rect& r, const std::string& caption,
                bool isDefault, std::uint32_t face) {
  if (isDefault) {
    FrameRect(canvas, r, kBlack);
    DrawRaised(canvas, Rect{r.x + 1, r.y + 1, r.w - 2, r.h - 2}, face);
  } else {
    DrawRaised(canvas, r, face);
  }
  DrawCentred(canvas, text, r, caption, kBlack);
}

void DrawCheckBox(Bitmap& canvas, const CheckBox& box, TextRenderer& text) {
  const Rect square = CheckSquare(box);
  FillRect(canvas, square, kWhite);
  FrameRect(canvas, square, kBorder);
  if (box.checked) {
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 7; ++x) {
        if (kTick[y][x] == 'X') SetPixelClipped(canvas, square.x + 3 + x, square.y + 3 + y, kBlack);
      }
    }
  }
  const int captionX = square.x + square.w + kCheckCaptionGap;
  const int captionY = box.top + (box.height - text.LineHeight()) / 2;
  text.Draw(canvas, captionX, captionY, box.caption, kBlack);
}

void DrawPicture(Bitmap& canvas, const PictureArea& area) {
  if (area.picture.Empty()) return;
  Blit(canvas, area.left, area.top, area.picture, 0, 0, std::min(area.width, area.picture.Width()),
       std::min(area.height, area.picture.Height()), RasterOp::Copy);
}

void DrawEdit(Bitmap& canvas, TextRenderer& text, const Rect& r, const BoxView& view) {
  DrawSunken(canvas, r, kWhite);
  const Rect inner{r.x + 2, r.y + 2, r.w - 4, r.h - 4};
  const int textWidth = text.Width(view.edit);
  // Long text scrolls so that its end, where the caret is, stays visible.
  const int x = inner.x + 2 + std::min(0, inner.w - 5 - textWidth);
  const int y = inner.y + (inner.h - text.LineHeight()) / 2;
  if (view.selected && !view.edit.empty()) {
    FillRect(canvas, Rect{x, y, textWidth, text.LineHeight()}.Intersect(inner), kSelection);
    text.Draw(canvas, x, y, view.edit, kWhite, inner);
  } else {
    text.Draw(canvas, x, y, view.edit, kBlack, inner);
    FillRect(canvas, Rect{x + textWidth, y, 1, text.LineHeight()}.Intersect(inner), kBlack);
  }
}

void DrawBox(Bitmap& canvas, const Window& window, const BoxView& view, TextRenderer& text) {
  const DialogBox& box = *view.box;
  const BoxLayout layout = LayoutBox(box, window.clientWidth, window.clientHeight, text);
  FillRect(canvas, layout.frame, window.color);
  FrameRect(canvas, layout.frame, kDarkShadow);
  FrameRect(canvas, Rect{layout.frame.x + 1, layout.frame.y + 1, layout.frame.w - 2,
                         layout.frame.h - 2},
            kWhite);
  FillRect(canvas, layout.title, kTitleBar);
  text.Draw(canvas, layout.title.x + 4, layout.title.y + (layout.title.h - text.LineHeight()) / 2,
            box.caption, kWhite, layout.title);
  const int lineHeight = text.LineHeight();
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    text.Draw(canvas, layout.prompt.x, layout.prompt.y + static_cast<int>(i) * lineHeight,
              layout.lines[i], kBlack, layout.frame);
  }
  if (box.kind == DialogBox::Kind::Input) DrawEdit(canvas, text, layout.edit, view);
  DrawButton(canvas, text, layout.ok, kOkCaption, true, window.color);
  if (layout.cancel.w > 0) DrawButton(canvas, text, layout.cancel, kCancelCaption, false, window.color);
}

}  // namespace

Rect CheckSquare(const CheckBox& box) {
  return Rect{box.left, box.top + (box.height - kCheckSize) / 2, kCheckSize, kCheckSize};
}

BoxLayout LayoutBox(const DialogBox& box, int clientWidth, int clientHeight, TextRenderer& text) {
  const bool input = box.kind == DialogBox::Kind::Input;
  const int lineHeight = text.LineHeight();
  const int maxInner = std::max(kButtonWidth, clientWidth - 2 * kPadding - 4);
  BoxLayout layout;
  layout.lines = WrapText(text, box.prompt, std::min(kMaxPromptWidth, maxInner));
  int inner = input ? 2 * kButtonWidth + kButtonGap : kButtonWidth;
  if (input) inner = std::max(inner, kMinEditWidth);
  for (const std::string& line : layout.lines) inner = std::max(inner, text.Width(line));
  inner = std::max(inner, text.Width(box.caption) + 8 - 2 * kPadding);
  inner = std::min(inner, maxInner);

  const int titleHeight = lineHeight + 6;
  const int promptHeight = static_cast<int>(layout.lines.size()) * lineHeight;
  const int editHeight = lineHeight + 8;
  const int width = inner + 2 * kPadding + 4;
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

void PaintWindow(Bitmap& canvas, const Window& window, const std::vector<BoxView>& boxes,
                 TextRenderer& text) {
  if (canvas.Width() != window.clientWidth || canvas.Height() != window.clientHeight) {
    canvas = Bitmap(window.clientWidth, window.clientHeight);
  }
  canvas.Fill(window.color);
  for (const Label* label : window.labels) {
    if (label != nullptr) text.Draw(canvas, label->left, label->top, label->caption, kBlack);
  }
  if (window.checkBox != nullptr) DrawCheckBox(canvas, *window.checkBox, text);
  if (window.picture != nullptr) DrawPicture(canvas, *window.picture);
  for (const BoxView& view : boxes) {
    if (view.box != nullptr) DrawBox(canvas, window, view, text);
  }
}

}  // namespace platform::sdl
