/*
 * Feeds the editor with input and puts its screen on the desktop. Wait blocks for a first SDL
 * event, then drains the queue, and Impl::Handle turns each event into editor events or into
 * changes of the text being typed. Present keeps a copy of the screen it is given, because both
 * the drawing callback and the F12 screenshot read it. The map of held keys ties a key's press to
 * its release across calls, and is emptied when the focus leaves or the window is shown or hidden.
 */
#include "platform/sdl/SdlEditorWindow.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <iostream>
#include <optional>
#include <set>

#include "platform/Controls.h"
#include "platform/Error.h"
#include "platform/Folders.h"
#include "platform/Screenshots.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlScreen.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlWindowPainter.h"

namespace platform {

namespace {

const char* const kFontFolder = "/usr/share/fonts";

// Letters, digits and function keys are mapped by their distance from the first of their run, so
// EditorKey must list each run without gaps and in SDL's order: SDLK_c is SDLK_a + 2 and becomes A
// + 2. A key without a counterpart gives none, and Handle drops it.
std::optional<EditorKey> KeyFor(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) {
    return static_cast<EditorKey>(static_cast<int>(EditorKey::A) + (sym - SDLK_a));
  }
  if (sym >= SDLK_0 && sym <= SDLK_9) {
    return static_cast<EditorKey>(static_cast<int>(EditorKey::D0) + (sym - SDLK_0));
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    return static_cast<EditorKey>(static_cast<int>(EditorKey::F1) + (sym - SDLK_F1));
  }
  switch (sym) {
    case SDLK_SPACE: return EditorKey::Space;
    case SDLK_UP: return EditorKey::Up;
    case SDLK_DOWN: return EditorKey::Down;
    case SDLK_LEFT: return EditorKey::Left;
    case SDLK_RIGHT: return EditorKey::Right;
    case SDLK_ESCAPE: return EditorKey::Esc;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return EditorKey::Ctrl;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return EditorKey::Shift;
    case SDLK_LALT:
    case SDLK_RALT: return EditorKey::Alt;
    case SDLK_TAB: return EditorKey::Tab;
    case SDLK_DELETE: return EditorKey::Delete;
    case SDLK_BACKSPACE: return EditorKey::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return EditorKey::Return;
    case SDLK_HOME: return EditorKey::Home;
    case SDLK_END: return EditorKey::End;
    case SDLK_PAGEUP: return EditorKey::PageUp;
    case SDLK_PAGEDOWN: return EditorKey::PageDown;
    // The equals key counts as Plus, so on layouts where both signs share a key Plus needs no
    // Shift.
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: return EditorKey::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return EditorKey::Minus;
    default: return std::nullopt;
  }
}

// Takes the last UTF-8 character off the end.
void TakeBack(std::string& text) {
  while (!text.empty()) {
    const auto c = static_cast<unsigned char>(text.back());
    text.pop_back();
    // Bytes of the form 10xxxxxx continue a character, so the loop goes on until a byte of another
    // form is gone. For C3 A9 it removes A9 (A9 & C0 is 80), then C3 (C3 & C0 is C0), and stops.
    if ((c & 0xC0) != 0x80) return;
  }
}

}  // namespace

struct SdlEditorWindow::Impl {
  Impl(int w, int h)
      : width(w),
        height(h),
        text(sdl::PreferredFonts(), kFontFolder, sdl::kFontPixels),
        screen(sdl::ScreenOptions{sdl::ScaleMode::Integer, false, std::nullopt, text.File()}) {}

  // The picture with its text blended in at one to one: what F12 saves.
  Bitmap Logical() const {
    // Drawn on a copy, so that the kept picture stays free of text and Draw can still lay the
    // texts over it separately.
    Bitmap picture = last.picture;
    for (const ScreenText& t : last.texts) {
      text.Draw(picture, t.x, t.y, t.text, t.rgb, sdl::Rect{t.clipX, t.clipY, t.clipW, t.clipH});
    }
    return picture;
  }

  // A missing folder or a platform::Error ends in a message on stderr, and the editor runs on.
  void Screenshot() {
    const auto folder = PlayerFolder();
    if (!folder) {
      std::cerr << "zwirk: no folder for screenshots (neither XDG_DATA_HOME nor HOME is set)\n";
      return;
    }
    try {
      const auto file = SaveScreenshot(Logical(), *folder / "screenshots", std::time(nullptr));
      std::cerr << "zwirk: screenshot " << file.string() << '\n';
    } catch (const Error& e) {
      std::cerr << "zwirk: cannot save the screenshot: " << e.what() << '\n';
    }
  }

  // The picture goes first, as the texts lie on top of it. Present must have filled both the area
  // and the last screen by then.
  void Draw(sdl::Surface& surface) {
    surface.Picture(area);
    for (const ScreenText& t : last.texts) {
      surface.Text(t.x, t.y, t.text, t.rgb, sdl::Rect{t.clipX, t.clipY, t.clipW, t.clipH});
    }
  }

  void Handle(const SDL_Event& event, bool typing, std::string& typed,
              std::vector<EditorEvent>& out) {
    EditorEvent e;
    // The time is when the event is handled here, in milliseconds since SDL started, not the
    // event's own timestamp.
    e.time = static_cast<std::int64_t>(SDL_GetTicks64());
    switch (event.type) {
      case SDL_QUIT:
        e.kind = EditorEvent::Kind::Close;
        out.push_back(e);
        return;
      case SDL_WINDOWEVENT:
        // The test run's window (an event without a window is taken as this one's).
        if (event.window.windowID != 0 && event.window.windowID != screen.WindowId()) return;
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          e.kind = EditorEvent::Kind::Close;
          out.push_back(e);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // Keys held now never come up here: they go up as the focus leaves.
          std::set<EditorKey> keys;
          // The set folds keys that share an EditorKey: with both Ctrl keys held, one KeyUp goes
          // out.
          for (const auto& [code, k] : held) keys.insert(k);
          for (const EditorKey k : keys) {
            e.kind = EditorEvent::Kind::KeyUp;
            e.key = k;
            out.push_back(e);
          }
          // With the map empty, a release that does arrive later finds nothing to erase and gives
          // no second KeyUp.
          held.clear();
        }
        return;
      case SDL_TEXTINPUT:
        if (typing) typed += event.text.text;
        return;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const SDL_Keycode sym = event.key.keysym.sym;
        const bool down = event.type == SDL_KEYDOWN;
        const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        // Checked before the typing branch, so fullscreen works while a question is open and
        // Alt+Enter does not answer it. Repeats are swallowed too, so holding the key toggles
        // once.
        if (down && (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)))) {
          if (event.key.repeat == 0) screen.ToggleFullscreen();
          return;
        }
        if (down && sym == SDLK_F12) {
          if (event.key.repeat == 0) Screenshot();
          return;
        }
        const auto key = KeyFor(sym);
        // While typing, the keys that go from field to field or through a list
        // (Tab, Shift, the arrows, the pages, Home and End) still come as keys.
        const bool moves = key && (*key == EditorKey::Tab || *key == EditorKey::Shift ||
                                   *key == EditorKey::Up || *key == EditorKey::Down ||
                                   *key == EditorKey::Left || *key == EditorKey::Right ||
                                   *key == EditorKey::PageUp || *key == EditorKey::PageDown ||
                                   *key == EditorKey::Home || *key == EditorKey::End);
        // These presses are not entered in the held map, and their characters come separately as
        // SDL_TEXTINPUT. Releases are let through, so a key that went down before typing began
        // still gets its KeyUp.
        if (typing && down && !moves) {
          // A held Return or Esc answers once.
          if (event.key.repeat != 0 && sym != SDLK_BACKSPACE) return;
          if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
            e.kind = EditorEvent::Kind::Answer;
            // The answer gets a copy; the typed text itself is not cleared here.
            e.text = typed;
            out.push_back(e);
          } else if (sym == SDLK_ESCAPE) {
            e.kind = EditorEvent::Kind::Cancel;
            out.push_back(e);
          } else if (sym == SDLK_BACKSPACE) {
            TakeBack(typed);
          }
          return;
        }
        if (!key) return;
        // Both Ctrl keys (and both Shift and Alt keys) are one key: down with
        // the first, up with the last; a key held down repeats its going down.
        const SDL_Scancode code = event.key.keysym.scancode;
        // Counts the physical keys now down that stand for this editor key.
        const auto same = [&] {
          return std::count_if(held.begin(), held.end(),
                               [&](const auto& h) { return h.second == *key; });
        };
        if (down) {
          const bool first = same() == 0;
          // The repeat of a key that went down in another window (the test
          // run's, left with F5 still held) is no press here.
          if (first && event.key.repeat != 0) return;
          // Recorded even when no event follows. Left Ctrl down sends KeyDown; right Ctrl down
          // finds a count of 1 and is only recorded; left up leaves a count of 1 and stays silent;
          // right up leaves 0 and sends KeyUp.
          held[code] = *key;
          if (!first && event.key.repeat == 0) return;
        } else {
          // The erase has to come before the count, or the key going up would count itself as
          // still held.
          if (held.erase(code) == 0 || same() > 0) return;  // went down while typing, or still held
        }
        e.kind = down ? EditorEvent::Kind::KeyDown : EditorEvent::Kind::KeyUp;
        e.key = *key;
        out.push_back(e);
        return;
      }
      case SDL_MOUSEMOTION:
        screen.ToLogical(event.motion.x, event.motion.y, e.x, e.y);
        // Only the left and right buttons make a drag; moving with just the middle button down is
        // a plain Move.
        e.kind = (event.motion.state & (SDL_BUTTON_LMASK | SDL_BUTTON_RMASK)) != 0
                     ? EditorEvent::Kind::Drag
                     : EditorEvent::Kind::Move;
        out.push_back(e);
        return;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) {
          return;
        }
        screen.ToLogical(event.button.x, event.button.y, e.x, e.y);
        e.kind = event.type == SDL_MOUSEBUTTONDOWN ? EditorEvent::Kind::Press
                                                   : EditorEvent::Kind::Release;
        e.button = event.button.button == SDL_BUTTON_RIGHT ? MouseButton::Right : MouseButton::Left;
        out.push_back(e);
        return;
      case SDL_MOUSEWHEEL: {
        int steps = event.wheel.y;
        // A flipped wheel reports the opposite sign, so it is turned back. Purely sideways
        // scrolling leaves 0 steps and is dropped.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        if (steps == 0) return;
        e.kind = EditorEvent::Kind::Wheel;
        e.steps = steps;
        out.push_back(e);
        return;
      }
      default: return;
    }
  }

  int width;
  int height;
  // Members are built in the order they stand here: the libraries before the text renderer, and
  // that before the screen, whose options take the renderer's font file. Destruction runs the
  // other way round.
  sdl::SdlLibraries libraries;
  // Mutable because Logical is const but draws with it.
  mutable sdl::TextRenderer text;  // one logical pixel a pixel, for screenshots
  sdl::SdlScreen screen;
  EditorScreen last;
  PictureArea area;
  // Mirrors whether SDL's text input is on; false matches the stop in the constructor.
  bool typingStarted = false;
  std::map<SDL_Scancode, EditorKey> held;  // the keys down, by their place on the keyboard
};

SdlEditorWindow::SdlEditorWindow(int width, int height)
    : impl_(std::make_unique<Impl>(width, height)) {
  // SDL2 can start with text input already on, which would not agree with typingStarted.
  SDL_StopTextInput();
}

SdlEditorWindow::~SdlEditorWindow() = default;

std::vector<EditorEvent> SdlEditorWindow::Wait(int ms, bool typing, std::string& typed) {
  // SDL is told only when the mode changes, not on each call.
  if (typing != impl_->typingStarted) {
    impl_->typingStarted = typing;
    if (typing) SDL_StartTextInput(); else SDL_StopTextInput();
  }
  std::vector<EditorEvent> out;
  SDL_Event event;
  // Zero means that the time ran out or waiting failed; both give an empty list.
  if (SDL_WaitEventTimeout(&event, ms) == 0) return out;
  // The whole batch is handled with the one typing flag passed in, even after an Answer or Cancel
  // in it.
  impl_->Handle(event, typing, typed, out);
  while (SDL_PollEvent(&event) != 0) impl_->Handle(event, typing, typed, out);
  return out;
}

void SdlEditorWindow::Present(const std::string& caption, const EditorScreen& screen) {
  // The copy and the area are set before the screen presents, since its callback draws from them.
  impl_->last = screen;
  impl_->area.left = 0;
  impl_->area.top = 0;
  impl_->area.width = impl_->width;
  impl_->area.height = impl_->height;
  impl_->area.Show(screen.picture);
  impl_->screen.Show(caption, impl_->width, impl_->height);
  impl_->screen.Present([&](sdl::Surface& surface) { impl_->Draw(surface); });
}

void SdlEditorWindow::SetVisible(bool visible) {
  impl_->screen.SetVisible(visible);
  // Keys are forgotten without KeyUp events. If one is still held when the window returns, its
  // repeats are ignored until it is pressed afresh.
  impl_->held.clear();
}

sdl::Viewport SdlEditorWindow::Placement() const { return impl_->screen.Place(); }

}  // namespace platform
