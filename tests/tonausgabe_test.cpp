// What is heard: effects and music through the SDL sound backend, and the real
// window program writing its sound through SDL's disk driver.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include <unistd.h>

#include "platform/Error.h"
#include "platform/Random.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sdl/Soundfont.h"
#include "support/Klangdateien.h"
#include "support/Testspiel.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int kRate = MIX_DEFAULT_FREQUENCY;

// Everything the mixer puts out from its creation on, folded to mono.
class Mitschnitt {
 public:
  Mitschnitt() { Mix_SetPostMix(&Mitschnitt::Rein, this); }
  ~Mitschnitt() { Mix_SetPostMix(nullptr, nullptr); }
  Mitschnitt(const Mitschnitt&) = delete;
  Mitschnitt& operator=(const Mitschnitt&) = delete;

  // Where the output stands now, in seconds.
  double Jetzt() {
    std::lock_guard Sperre(M_);
    return static_cast<double>(Ton_.size()) / kRate;
  }
  std::vector<float> Ton() {
    std::lock_guard Sperre(M_);
    return Ton_;
  }

 private:
  static void Rein(void* Ich, Uint8* Strom, int Laenge) {
    auto& Selbst = *static_cast<Mitschnitt*>(Ich);
    std::lock_guard Sperre(Selbst.M_);
    const auto* Proben = reinterpret_cast<const Sint16*>(Strom);
    for (int i = 0; i + 1 < Laenge / 2; i += 2) {
      Selbst.Ton_.push_back((Proben[i] + Proben[i + 1]) / 65536.0f);
    }
  }

  std::mutex M_;
  std::vector<float> Ton_;
};

class Ordner {
 public:
  Ordner() : Pfad(fs::temp_directory_path() / ("zwirk_ton_" + std::to_string(::getpid()) + "_" +
                                               std::to_string(++Zaehler))) {
    fs::create_directories(Pfad);
  }
  ~Ordner() {
    std::error_code Fehler;
    fs::remove_all(Pfad, Fehler);
  }
  fs::path Pfad;
  static inline int Zaehler = 0;
};

std::optional<fs::path> Klangfont() {
  return platform::sdl::FindSoundfont(std::nullopt, {}, platform::sdl::SystemSoundfonts());
}

void DummyTon() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

bool Warte(const std::function<bool()>& Bis, std::chrono::milliseconds Hoechstens) {
  const auto Ende = std::chrono::steady_clock::now() + Hoechstens;
  while (!Bis()) {
    if (std::chrono::steady_clock::now() > Ende) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

}  // namespace

TEST(SdlTon, ANewEffectCutsOffTheOneStillPlaying) {
  DummyTon();
  Ordner O;
  SchreibeWav(O.Pfad / "a.wav", 440, 2.0);
  SchreibeWav(O.Pfad / "b.wav", 880, 2.0);
  platform::sdl::SdlSound Ton(std::nullopt);
  ASSERT_TRUE(Ton.Open());
  Ton.PlayEffect(O.Pfad / "a.wav");
  ASSERT_EQ(Mix_Playing(-1), 1);
  Mix_Chunk* Erster = Mix_GetChunk(0);
  Ton.PlayEffect(O.Pfad / "b.wav");
  EXPECT_EQ(Mix_Playing(-1), 1) << "two effects sound at once";
  EXPECT_NE(Mix_GetChunk(0), Erster);
  // A missing file is no error.
  Ton.PlayEffect(O.Pfad / "fehlt.wav");
}

// A flute: one second of a low C, then three of a high F sharp. After two
// seconds the piece is in the F sharp; it must go on there after a stop.
TEST(SdlTon, AStoppedPieceIsSilentAndContinuesWhereItStopped) {
  DummyTon();
  const auto Font = Klangfont();
  if (!Font) GTEST_SKIP() << "no General MIDI soundfont installed";
  constexpr double kTief = 261.63, kHoch = 739.99;  // C4, F#5: no harmonic of the other
  Ordner O;
  SchreibeMidi(O.Pfad / "stueck.mid", {{60, 1.0}, {78, 3.0}}, 73);
  platform::sdl::SdlSound Ton(Font);
  Ton.OpenMusic(O.Pfad / "stueck.mid");
  ASSERT_TRUE(Ton.MusicLoaded());
  Mitschnitt Aus;
  const double Start = Aus.Jetzt();
  Ton.PlayMusic();
  std::this_thread::sleep_for(2000ms);
  Ton.StopMusic();
  const double Halt = Aus.Jetzt();
  std::this_thread::sleep_for(500ms);
  const double Weiter = Aus.Jetzt();
  Ton.PlayMusic();
  std::this_thread::sleep_for(500ms);
  const auto T = Aus.Ton();

  // The detector works: the low C is there at the start.
  EXPECT_GT(Anteil(T, kRate, kTief, Start + 0.2, Start + 0.8),
            5 * Anteil(T, kRate, kHoch, Start + 0.2, Start + 0.8));
  EXPECT_LT(Effektivwert(T, kRate, Halt + 0.1, Weiter), 1e-4) << "the stopped music sounds on";
  const double Nachher = Weiter + 0.05;
  EXPECT_GT(Effektivwert(T, kRate, Nachher, Nachher + 0.3), 0.01) << "the music did not go on";
  EXPECT_GT(Anteil(T, kRate, kHoch, Nachher, Nachher + 0.3),
            5 * Anteil(T, kRate, kTief, Nachher, Nachher + 0.3))
      << "the music started again from its beginning";
}

// After its end a piece plays again from its beginning, whether or not it was
// stopped in between; a new piece opened while one is stopped plays too.
TEST(SdlTon, APieceThatEndedPlaysAgainFromItsBeginning) {
  DummyTon();
  const auto Font = Klangfont();
  if (!Font) GTEST_SKIP() << "no General MIDI soundfont installed";
  Ordner O;
  SchreibeMidi(O.Pfad / "kurz.mid", {{60, 0.1}}, 73);
  platform::sdl::SdlSound Ton(Font);
  Ton.OpenMusic(O.Pfad / "kurz.mid");
  Mitschnitt Aus;
  Ton.PlayMusic();
  ASSERT_TRUE(Warte([] { return Mix_PlayingMusic() == 0; }, 8000ms)) << "the piece never ended";
  Ton.StopMusic();  // the box unticked after the end ...
  const double Neu = Aus.Jetzt();
  Ton.PlayMusic();  // ... and ticked again
  EXPECT_TRUE(Mix_PlayingMusic());
  std::this_thread::sleep_for(400ms);
  EXPECT_GT(Effektivwert(Aus.Ton(), kRate, Neu, Neu + 0.3), 0.01) << "no sound after the restart";

  Ton.StopMusic();
  Ton.OpenMusic(O.Pfad / "kurz.mid");  // a level start with the box unticked
  EXPECT_FALSE(Mix_PlayingMusic());
  Ton.PlayMusic();
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_FALSE(Mix_PausedMusic());
}

// With no sound device nothing is opened: no audio thread, no mixing, and no
// music synthesised for nobody to hear; the files are still checked.
TEST(SdlTon, OhneGeraetLaeuftNichtsUndKeineMusikWirdErzeugt) {
  ::setenv("SDL_AUDIODRIVER", "keiner", 1);  // a driver that is not there
  Ordner O;
  SchreibeMidi(O.Pfad / "stueck.mid", 2.0);
  SchreibeWav(O.Pfad / "a.wav", 440, 0.5);
  platform::sdl::SdlSound Ton(Klangfont(), true);
  EXPECT_FALSE(Ton.Open());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_THROW(Ton.OpenMusic(O.Pfad / "fehlt.mid"), platform::FileError);
  Ton.OpenMusic(O.Pfad / "stueck.mid");
  Ton.PlayMusic();
  Ton.Poll();
  EXPECT_FALSE(Ton.MusicLoaded());
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  Ton.PlayEffect(O.Pfad / "a.wav");
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// The page's build renders every piece beforehand: NAME.ogg (here a second of
// 440 Hz) beside NAME.mid plays in its place without a soundfont; a piece
// without one stays silent.
TEST(SdlTon, APieceRenderedBesideItsMidiFilePlaysWithoutASoundfont) {
  DummyTon();
  Ordner O;
  SchreibeMidi(O.Pfad / "stueck.mid", 2.0);
  SchreibeMidi(O.Pfad / "ohne.mid", 2.0);
  fs::copy_file(fs::path(ZWIRK_SOURCE_DIR) / "tests" / "support" / "ton440.ogg",
                O.Pfad / "stueck.ogg");
  platform::sdl::SdlSound Ton(std::nullopt);
  Ton.OpenMusic(O.Pfad / "ohne.mid");
  EXPECT_FALSE(Ton.MusicLoaded());
  Ton.OpenMusic(O.Pfad / "stueck.mid");
  ASSERT_TRUE(Ton.MusicLoaded());
  Mitschnitt Aus;
  const double Start = Aus.Jetzt();
  Ton.PlayMusic();
  ASSERT_TRUE(Warte([&] { return Aus.Jetzt() > Start + 0.6; }, 8000ms));
  EXPECT_GT(Effektivwert(Aus.Ton(), kRate, Start + 0.1, Start + 0.5), 0.05)
      << "the rendered piece did not sound";
}

// Loaded in the background, a piece loads when it is first to play, on a
// thread of its own, and starts at the first poll after that; stopped or
// closed meanwhile, it does not start.
TEST(SdlTon, ImHintergrundGeladenBeginntDasStueckBeimErstenPollDanach) {
  DummyTon();
  const auto Font = Klangfont();
  if (!Font) GTEST_SKIP() << "no General MIDI soundfont installed";
  Ordner O;
  SchreibeMidi(O.Pfad / "stueck.mid", 4.0);
  platform::sdl::SdlSound Ton(Font, true);

  Ton.OpenMusic(O.Pfad / "stueck.mid");
  Ton.PlayMusic();  // returns before the piece is loaded
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  // FluidSynth reads its soundfont first: seconds on a busy machine.
  ASSERT_TRUE(Warte([&] { Ton.Poll(); return Mix_PlayingMusic() != 0; }, 60000ms))
      << "the piece never started";

  Ton.OpenMusic(O.Pfad / "stueck.mid");
  Ton.PlayMusic();
  Ton.StopMusic();
  ASSERT_TRUE(Ton.MusicLoaded());
  Ton.Poll();
  EXPECT_EQ(Mix_PlayingMusic(), 0) << "a piece stopped while it loaded started";
  Ton.PlayMusic();
  EXPECT_NE(Mix_PlayingMusic(), 0);

  Ton.OpenMusic(O.Pfad / "stueck.mid");
  Ton.PlayMusic();
  Ton.CloseMusic();
  Ton.Poll();
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_FALSE(Ton.MusicLoaded());
}

// The window program with SDL's disk driver: the start effect alone (the box is
// unticked at once), silence, the music when the box is ticked, and silence
// again when it is unticked.
TEST(Tonausgabe, SoundReallyComesOutOfTheWindowProgram) {
  if (!Klangfont()) GTEST_FAIL() << "no General MIDI soundfont: the music cannot sound";
  TestSpielordner Spiel;
  Spiel.Grundausstattung();
  Spiel.Datei("Test.txt", Level({"1,100,200,40,1,40,1,,,start,"}));
  const fs::path Geliefert = fs::path(ZWIRK_GAME_DIR) / "sounds";
  for (int n = 1; n <= 8; ++n) {
    const std::string Effekt = "start" + std::to_string(n) + ".wav";
    if (fs::exists(Geliefert / Effekt)) {
      fs::copy_file(Geliefert / Effekt, Spiel.Pfad() / "sounds" / Effekt);
    } else {
      SchreibeWav(Spiel.Pfad() / "sounds" / Effekt, 1000, 0.4);
    }
  }
  for (int n = 1; n <= 6; ++n) {
    const std::string Stueck = "HG" + std::to_string(n) + ".mid";
    fs::remove(Spiel.Pfad() / "sounds" / Stueck);
    if (fs::exists(Geliefert / Stueck)) {
      fs::copy_file(Geliefert / Stueck, Spiel.Pfad() / "sounds" / Stueck);
    } else {
      SchreibeMidi(Spiel.Pfad() / "sounds" / Stueck, 4.0);
    }
  }
  constexpr int kSaat = 5;
  Spiel.Datei("ablauf.txt",
              "# level Test.txt\n# seed 5\n0 music\n1800 music\n15800 music\n16600 close\n");
  const fs::path Roh = Spiel.Pfad() / "ton.raw";
  const std::string Befehl = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
                             Roh.string() + "' timeout 90 '" + ZWIRK_EXE + "' --dir '" +
                             Spiel.Pfad().string() + "' --replay '" +
                             (Spiel.Pfad() / "ablauf.txt").string() + "' 2>'" +
                             (Spiel.Pfad() / "fehler.txt").string() + "'";
  ASSERT_EQ(std::system(Befehl.c_str()), 0) << std::ifstream(Spiel.Pfad() / "fehler.txt").rdbuf();
  const auto T = LiesRohton(Roh);
  const double Laenge = static_cast<double>(T.size()) / kRate;

  // Which start effect the seeded level start draws: music first, then the effect.
  platform::Random Zufall;
  Zufall.SetFixedSeed(kSaat);
  Zufall.Randomize(0);
  Zufall.Next(6);
  const int Variante = Zufall.Next(8) + 1;
  int WavRate = 0;
  const auto Effekt =
      LiesWav(Spiel.Pfad() / "sounds" / ("start" + std::to_string(Variante) + ".wav"), WavRate);
  ASSERT_GT(WavRate, 0);
  const double Dauer = static_cast<double>(Effekt.size()) / WavRate;

  // SDL's disk driver writes in real time by sleeping between its buffers, so
  // on a busy machine the file falls behind the clock the game plays by: the
  // places are found in the sound itself, each from the one before, with room
  // for the file to run up to a third slower and the music to load late.
  constexpr double kSchritt = 0.005;
  const auto Laut = [&](double t) { return Effektivwert(T, kRate, t, t + kSchritt) > 0.005; };
  double Einsatz = -1;
  for (double t = 0; t < 3.0 && t + kSchritt <= Laenge && Einsatz < 0; t += kSchritt) {
    if (Laut(t)) Einsatz = t;
  }
  ASSERT_GE(Einsatz, 0.0) << "no start effect in the first three seconds";
  const double Teil = std::min(Dauer, 0.5);
  const double Soll = Effektivwert(Effekt, WavRate, 0, Teil);
  const double Ist = Effektivwert(T, kRate, Einsatz, Einsatz + Teil);
  EXPECT_GT(Ist, 0.5 * Soll) << "the effect is missing or too quiet";
  EXPECT_LT(Ist, 2.0 * Soll) << "more than the effect sounds";

  // The box ticked 1.8 s after the start: until then only the effect sounds.
  double Musik = -1;
  for (double t = Einsatz + Dauer + 0.1; t + kSchritt <= Laenge && Musik < 0; t += kSchritt) {
    if (Laut(t)) Musik = t;
  }
  ASSERT_GE(Musik, 0.0) << "no music after ticking the box (" << Laenge << " s written, the effect at "
                        << Einsatz << " s for " << Dauer << " s)";
  EXPECT_GE(Musik - Einsatz, 1.8 / 1.35) << "something sounds while the music is unticked";
  // Unticked again fourteen seconds later (time for FluidSynth to load the
  // piece on a busy machine: six were too few with both cores busy and two
  // builds beside); the file ends 0.8 s after that.
  EXPECT_GT(Effektivwert(T, kRate, Musik, Musik + 0.4), 0.005) << "no music after ticking the box";
  double Ende = Musik;
  for (double t = Musik; t + kSchritt <= Laenge; t += kSchritt) {
    if (Laut(t)) Ende = t + kSchritt;
  }
  EXPECT_LE(Ende - Musik, 14.1) << "the music sounds on after unticking";
  EXPECT_GE(Laenge - Ende, 0.8 / 1.35) << "the music sounds on after unticking";
  EXPECT_LT(Effektivwert(T, kRate, Ende, Laenge), 5e-4) << "the music sounds on after unticking";
}
