#include "platform/sdl/WindowSnapshot.h"

namespace platform::sdl {

WindowSnapshot WindowSnapshot::Take(const Window& window, const std::vector<BoxView>& boxes) {
  WindowSnapshot shot;
  shot.caption = window.caption;
  shot.width = window.clientWidth;
  shot.height = window.clientHeight;
  shot.color = window.color;
  for (const Label* label : window.labels) {
    if (label != nullptr) shot.labels.push_back(Text{label->left, label->top, label->caption});
  }
  if (const CheckBox* box = window.checkBox) {
    shot.hasCheckBox = true;
    shot.checkBox = Text{box->left, box->top, box->caption};
    shot.checked = box->checked;
  }
  if (const PictureArea* area = window.picture) {
    shot.picture = area;
    shot.pictureVersion = area->version;
  }
  for (const BoxView& view : boxes) {
    if (view.box == nullptr) continue;
    shot.boxes.push_back(Box{view.box, view.box->kind, view.box->caption, view.box->prompt,
                             view.edit, view.selected});
  }
  return shot;
}

}  // namespace platform::sdl
