#pragma once
// The campaign in the game's window: it hooks onto the form so that the map
// button shows the level chooser, a won level offers the next one of the
// campaign (Return or a pad's A: a click on the map button and the next
// level's name as the answer, as a player would give them, so that a
// recording of it replays exactly; after the last level the chooser opens),
// every win enters the player's progress, and a line beside the check box
// shows the time played and what Return does. Nothing of it reaches the game's
// state or its frame.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kampagne/Kampagnenlauf.h"
#include "kampagne/Levelwahl.h"
#include "platform/Controls.h"
#include "shell/uMain.h"

namespace kampagne {

class Kampagnenfenster {
 public:
  struct Anzeige {
    bool Uhr = true;    // the time played, and at each checkpoint the difference to the best
    bool Geist = true;  // the best run's figure, seen through, racing alongside
  };

  // Hooks onto `Form` (before its first level start); the form must not outlive this.
  Kampagnenfenster(TForm1& Form, Kampagnenlauf& Lauf, Anzeige A);
  ~Kampagnenfenster();
  Kampagnenfenster(const Kampagnenfenster&) = delete;
  Kampagnenfenster& operator=(const Kampagnenfenster&) = delete;

  // From here on the program's input is kept, from its start on `ErsterLevel`
  // with the random numbers of `Saat`: a win in a new best time writes it as
  // the level's best run (runs/NAME.best.run in the player's folder).
  void Aufnahme(const std::string& ErsterLevel, std::int64_t Saat);
  // An input event the loop applied (the application's event observer).
  void Ereignis(const platform::InputEvent& E);

  // What Return means now: on a won level's banner the map button and the next
  // level's name; nothing otherwise.
  std::vector<platform::InputEvent> Weiter() const;
  // The lines beside the check box: the time, and what Return does.
  const std::string& Uhr() const { return Uhr_.caption; }
  const std::string& Hinweis() const { return Hinweis_.caption; }

 private:
  void NachLevelstart();
  void NachSpieltakt();
  void BestlaufSchreiben();
  void GeistZeigen();

  TForm1& Form_;
  Kampagnenlauf& Lauf_;
  Levelwahl Wahl_;
  Anzeige Anzeige_;
  platform::Label Uhr_{200, 50, ""};
  platform::Label Hinweis_{200, 63, ""};
  std::function<void()> Spur_;
  std::vector<int> Marken_;      // the ticks at which this play reached each checkpoint
  std::string Abstand_;          // the difference at the last checkpoint, as shown
  bool Aufnehmen_ = false;
  std::string ErsterLevel_;
  std::int64_t Saat_ = 0;
  std::vector<platform::InputEvent> Ereignisse_;
  std::vector<Spurpunkt> Geist_;  // the best run's track through the level being played
  platform::Bitmap GeistBild_[2], GeistMaske_[2];  // facing right (or never turned), left
};

}  // namespace kampagne
