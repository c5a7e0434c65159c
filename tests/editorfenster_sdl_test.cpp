// The editor's window on SDL's dummy driver: what the keyboard and the mouse
// become for the editor, and typing an answer.

#include <gtest/gtest.h>

#include <string>

#include "platform/EditorInput.h"
#include "platform/sdl/SdlEditorWindow.h"
#include "support/SdlHilfen.h"

namespace {

std::string Zeilen(const std::vector<platform::EditorEvent>& Ereignisse) {
  std::string Text;
  for (platform::EditorEvent E : Ereignisse) {
    E.time = 0;
    Text += platform::FormatEditorEvent(E) + ";";
  }
  return Text;
}

class EditorfensterSdl : public ::testing::Test {
 protected:
  void SetUp() override {
    UseDummyDrivers();
    Fenster.emplace(1060, 680);
    Fenster->Present("editor", platform::EditorScreen{platform::Bitmap(1060, 680), {}});
    Leeren();
  }
  // What the window gives for the events pushed so far.
  std::string Abholen(bool Tippen = false) { return Zeilen(Fenster->Wait(0, Tippen, Getippt)); }
  void Leeren() { (void)Fenster->Wait(0, false, Getippt); }

  std::optional<platform::SdlEditorWindow> Fenster;
  std::string Getippt;
};

TEST_F(EditorfensterSdl, KeysBecomeTheEditorsKeysAndBothCtrlKeysAreOne) {
  PushKey(SDLK_LCTRL, SDL_SCANCODE_LCTRL, true);
  PushKey(SDLK_RCTRL, SDL_SCANCODE_RCTRL, true);
  PushKey(SDLK_z, SDL_SCANCODE_Z, true);
  PushKey(SDLK_z, SDL_SCANCODE_Z, false);
  PushKey(SDLK_LCTRL, SDL_SCANCODE_LCTRL, false);
  EXPECT_EQ(Abholen(), "0 down ctrl;0 down z;0 up z;");
  PushKey(SDLK_RCTRL, SDL_SCANCODE_RCTRL, false);
  PushKey(SDLK_F5, SDL_SCANCODE_F5, true);
  PushKey(SDLK_RIGHT, SDL_SCANCODE_RIGHT, true);
  PushKey(SDLK_RIGHT, SDL_SCANCODE_RIGHT, true, 1);  // held: it repeats
  PushKey(SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, true);
  PushKey(SDLK_F12 + 100, SDL_SCANCODE_F12, true);   // a key the editor has no use for
  EXPECT_EQ(Abholen(), "0 up ctrl;0 down f5;0 down right;0 down right;0 down plus;");
  // The window loses the keyboard: what is held goes up.
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushKey(SDLK_RIGHT, SDL_SCANCODE_RIGHT, false);
  EXPECT_EQ(Abholen(), "0 up right;0 up plus;0 up f5;");
  // A key that went down in another window (F5, which left a test run) and
  // repeats here, or comes up here, is no press; a new press is one.
  PushKey(SDLK_F5, SDL_SCANCODE_F5, true, 1);
  PushKey(SDLK_F5, SDL_SCANCODE_F5, true, 1);
  PushKey(SDLK_F5, SDL_SCANCODE_F5, false);
  PushKey(SDLK_F5, SDL_SCANCODE_F5, true);
  EXPECT_EQ(Abholen(), "0 down f5;");
}

TEST_F(EditorfensterSdl, TypingAnswersWithReturnAndEscCancels) {
  PushText("1");
  PushText("2x");
  PushKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, true);
  PushText("ä");
  PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, true);
  EXPECT_EQ(Abholen(true), "0 answer 12ä;");
  PushKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, true);
  PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, true);
  PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false);  // went down for the question
  EXPECT_EQ(Abholen(true), "0 cancel;");
  EXPECT_EQ(Getippt, "12") << "Backspace takes back a whole character";
}

TEST_F(EditorfensterSdl, WhileTypingTabShiftAndTheArrowsStillComeAsKeysAndAHeldReturnAnswersOnce) {
  PushKey(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, true);
  PushKey(SDLK_TAB, SDL_SCANCODE_TAB, true);
  PushKey(SDLK_TAB, SDL_SCANCODE_TAB, false);
  PushKey(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, false);
  PushText("7");
  PushKey(SDLK_DOWN, SDL_SCANCODE_DOWN, true);
  PushKey(SDLK_a, SDL_SCANCODE_A, true);  // a letter is typing, no key
  PushText("a");
  PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, true);
  PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, true, 1);
  EXPECT_EQ(Abholen(true), "0 down shift;0 down tab;0 up tab;0 up shift;0 down down;0 answer 7a;");
}

TEST_F(EditorfensterSdl, WhileTypingThePagesHomeAndEndComeAsKeysToMoveAList) {
  PushKey(SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, true);
  PushKey(SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, true, 1);  // held: it repeats
  PushKey(SDLK_HOME, SDL_SCANCODE_HOME, true);
  PushKey(SDLK_o, SDL_SCANCODE_O, true);
  PushText("o");
  EXPECT_EQ(Abholen(true), "0 down pageup;0 down pageup;0 down home;");
  EXPECT_EQ(Getippt, "o");
}

TEST_F(EditorfensterSdl, TheMouseIsInTheWindowsLogicalPixels) {
  const auto Ort = Fenster->Placement();
  const auto Aussen = [&](int X, int Y) {
    return std::pair{Ort.x + X * Ort.factor + Ort.factor / 2, Ort.y + Y * Ort.factor + Ort.factor / 2};
  };
  const auto [X, Y] = Aussen(300, 200);
  PushButton(X, Y);
  SDL_Event Zug{};
  Zug.type = SDL_MOUSEMOTION;
  std::tie(Zug.motion.x, Zug.motion.y) = Aussen(310, 220);
  Zug.motion.state = SDL_BUTTON_LMASK;
  SDL_PushEvent(&Zug);
  Zug.motion.state = 0;
  SDL_PushEvent(&Zug);
  PushButton(X, Y, SDL_BUTTON_RIGHT);
  PushButton(X, Y, SDL_BUTTON_MIDDLE);
  SDL_Event Rad{};
  Rad.type = SDL_MOUSEWHEEL;
  Rad.wheel.y = -2;
  SDL_PushEvent(&Rad);
  EXPECT_EQ(Abholen(), "0 press 300 200;0 release 300 200;0 drag 310 220;0 move 310 220;"
                       "0 press 300 200 right;0 release 300 200 right;0 wheel -2;");
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_EQ(Abholen(), "0 close;");
}

}  // namespace
