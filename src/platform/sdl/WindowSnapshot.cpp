/*
 * Records what a window shows and later compares a live window against that record. Take copies
 * the texts, positions and flags, while the picture and the dialog boxes are also kept as
 * pointers, compared only for identity. Matches and ChangedLabels share one comparison,
 * SameBesideLabels, which is strict when it gets no list and tolerates new label captions and a
 * new picture version when it gets one. Take and the comparison must cover the same fields and
 * skip the same null entries.
 */
#include "platform/sdl/WindowSnapshot.h"

namespace platform::sdl {

WindowSnapshot WindowSnapshot::Take(const Window& window, const std::vector<BoxView>& boxes) {
  WindowSnapshot shot;
  shot.caption = window.caption;
  shot.width = window.clientWidth;
  shot.height = window.clientHeight;
  shot.color = window.color;
  for (const Label* label : window.labels) {
    // Skipping null labels means an index into shot.labels can differ from the one in
    // window.labels.
    if (label != nullptr) shot.labels.push_back(Text{label->left, label->top, label->caption});
  }
  if (const CheckBox* box = window.checkBox) {
    shot.hasCheckBox = true;
    shot.checkBox = Text{box->left, box->top, box->caption};
    shot.checked = box->checked;
  }
  if (const PictureArea* area = window.picture) {
    shot.picture = area;
    // The pixels aren't copied; the version number stands in for them, so a repaint is noticed
    // only if it changes.
    shot.pictureVersion = area->version;
    shot.overlaysVersion = area->overlaysVersion;
    shot.overlays = !area->overlays.empty();
  }
  for (const BoxView& view : boxes) {
    if (view.box == nullptr) continue;
    // Aggregate initialisation: the values must stay in the order in which Box declares its
    // fields.
    shot.boxes.push_back(Box{view.box, view.box->kind, view.box->caption, view.box->prompt,
                             view.edit, view.selected, view.box->chosen});
  }
  return shot;
}

bool WindowSnapshot::Matches(const Window& window, const std::vector<BoxView>& boxes) const {
  return SameBesideLabels(window, boxes, nullptr);
}

std::optional<std::vector<std::size_t>> WindowSnapshot::ChangedLabels(
    const Window& window, const std::vector<BoxView>& boxes) const {
  std::vector<std::size_t> changed;
  // The list may already be partly filled when the comparison fails, so it is dropped and not
  // returned.
  if (!SameBesideLabels(window, boxes, &changed)) return std::nullopt;
  return changed;
}

bool WindowSnapshot::SameBesideLabels(const Window& window, const std::vector<BoxView>& boxes,
                                      std::vector<std::size_t>* changed) const {
  if (window.caption != caption || window.clientWidth != width || window.clientHeight != height ||
      window.color != color) {
    return false;
  }
  // Counts only the non-null labels, while i counts all. With window.labels {null, A, B} and a new
  // caption on B, the comparison reads labels[1] but reports index 2.
  std::size_t label = 0;
  for (std::size_t i = 0; i < window.labels.size(); ++i) {
    const Label* shown = window.labels[i];
    if (shown == nullptr) continue;
    if (label >= labels.size()) return false;
    const Text& was = labels[label++];
    if (shown->left != was.left || shown->top != was.top) return false;
    if (shown->caption != was.caption) {
      if (changed == nullptr) return false;
      changed->push_back(i);
    }
  }
  // Catches labels that have gone since Take; added ones already failed the size check in the
  // loop.
  if (label != labels.size()) return false;
  // What lies over the play field is drawn with the whole window: while there
  // is any, no part is drawn alone.
  if (window.picture != nullptr) {
    if (window.picture->overlaysVersion != overlaysVersion) return false;
    if (changed != nullptr && (overlays || !window.picture->overlays.empty())) return false;
  }
  const CheckBox* box = window.checkBox;
  if ((box != nullptr) != hasCheckBox) return false;
  if (box != nullptr && (box->left != checkBox.left || box->top != checkBox.top ||
                         box->caption != checkBox.caption || box->checked != checked)) {
    return false;
  }
  // Another picture object, or one that appeared or vanished, fails in both modes; a new version
  // of the same one fails only in the strict mode.
  if (window.picture != this->picture ||
      (changed == nullptr && window.picture != nullptr &&
       window.picture->version != pictureVersion)) {
    return false;
  }
  std::size_t open = 0;
  for (const BoxView& view : boxes) {
    if (view.box == nullptr) continue;
    if (open >= this->boxes.size()) return false;
    const Box& was = this->boxes[open++];
    if (view.box != was.box || view.box->kind != was.kind || view.box->caption != was.caption ||
        view.box->prompt != was.prompt || view.edit != was.edit || view.selected != was.selected ||
        view.box->chosen != was.chosen) {
      return false;
    }
  }
  // The loop stops at the live boxes, so this is where a closed box at the end of the list shows
  // up.
  return open == this->boxes.size();
}

}  // namespace platform::sdl
