// The trace is written as text straight away: byte for byte what the library
// dumps for the same values, for awkward values and for every line of every
// recorded run.

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Application.h"
#include "platform/InputScript.h"
#include "platform/headless/HeadlessBackend.h"
#include "shell/JsonZeile.h"
#include "shell/Programm.h"
#include "shell/Spur.h"
#include "shell/uMain.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Compact output on one line, with non-ASCII characters left as UTF-8. The replace handler turns
// invalid bytes into the replacement character; the default handler would throw on them.
std::string Bibliothek(const Json& J) { return J.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Wraps the value in an object with the single key v, as Erwartet does, so a difference between
// the two texts can come only from how the value is written.
template <class T>
std::string Schnell(const T& Wert) {
  JsonZeile Zeile;
  return Zeile.Zeile([&] { Zeile.Feld("v", Wert); });
}

template <class T>
std::string Erwartet(const T& Wert) {
  Json J = Json::object();
  J["v"] = Wert;
  return Bibliothek(J);
}

// Checks every value; names the first few that differ.
template <class T>
void ErwarteWieBibliothek(const std::vector<T>& Werte) {
  int Fehler = 0;
  for (const T& Wert : Werte) {
    const std::string Soll = Erwartet(Wert);
    const std::string Ist = Schnell(Wert);
    // The counter rises only for values that differ, since && stops at an equal pair. With 7
    // differences 5 are printed, and the check after the loop still reports 7.
    if (Ist != Soll && ++Fehler <= 5) ADD_FAILURE() << "wrote " << Ist << ", the library " << Soll;
  }
  EXPECT_EQ(Fehler, 0);
}

TEST(Spurtext, KommazahlenJederGroesseWieDieBibliothek) {
  const double Unendlich = std::numeric_limits<double>::infinity();
  // Picked for the places where notation changes: negative zero, the switch between plain digits
  // and an exponent, the ends of the double range, and a whole number too long to be held exactly.
  // NaN and the infinities have no JSON number, and the library writes null.
  std::vector<double> Werte{0.0,    -0.0,     1.0,     -1.0,     0.1,      -6.5,    17.0,
                            1e15,   -1e15,    1e16,    1e-4,     1e-5,     0.3,     2.0 / 3.0,
                            DBL_MIN, DBL_MAX, -DBL_MAX, 5e-324,  1e21,     1e22,    9007199254740993.0,
                            std::nan(""), Unendlich, -Unendlich, 999999999999999.0, 123456.789};
  // Every power of two with its neighbours and a few multiples.
  for (int e = -1074; e <= 1023; ++e) {
    const double p = std::ldexp(1.0, e);
    for (const double w : {p, std::nextafter(p, 0.0), std::nextafter(p, Unendlich), p * 1.1,
                           -p * 3.0, p * 10.0 / 3.0}) {
      Werte.push_back(w);
    }
  }
  // Whole numbers of every length, and halves beside them.
  for (double w = 1.0; w < 1e18; w *= 7.0) {
    // For w = 7 this adds 7, -7, 7, 7.5 and 70. Beyond 2 to the power of 53 the added half is lost
    // to rounding.
    for (const double v : {w, -w, std::floor(w), std::floor(w) + 0.5, w * 10.0}) Werte.push_back(v);
  }
  ErwarteWieBibliothek(Werte);
}

TEST(Spurtext, TexteGanzeZahlenUndWahrheitenWieDieBibliothek) {
  // After the escapes and valid UTF-8 come broken sequences: stray and cut-off ones, an overlong
  // form, a surrogate and a code point beyond the Unicode range. The text with a zero byte is
  // given its length, or it would end at that byte.
  ErwarteWieBibliothek(std::vector<std::string>{
      "", "boden", "mit \"Anfuehrung\"", "Rueck\\strich", "\x01\x1f", "\n\t\b\f\r", "\x7f",
      "m\xC3\xB6" "chtest", "\xE2\x82\xAC", "\xFF", "\xC3", "a\xC3(b", "\xE2\x82", "\xC0\xAF",
      "\xED\xA0\x80", "\xF4\x90\x80\x80", std::string("nul\0da", 6), "/ und <tag>"});
  ErwarteWieBibliothek(std::vector<int>{0, -1, 1, INT_MIN, INT_MAX});
  ErwarteWieBibliothek(std::vector<std::int64_t>{INT64_MIN, INT64_MAX, 60000, -250});
  ErwarteWieBibliothek(std::vector<bool>{true, false});
  EXPECT_EQ(Schnell(nullptr), Erwartet(nullptr));
}

TEST(Spurtext, VerschachtelteObjekteUndListenWieDieBibliothek) {
  JsonZeile Zeile;
  const std::string Ist = Zeile.Zeile([&] {
    // Empty lists and objects, first and in the middle, show whether the commas come out right
    // when nothing was written between the brackets.
    Zeile.Liste("leer", [] {});
    Zeile.Objekt("nichts", [] {});
    Zeile.Liste("Zahlen", [&] {
      for (int i : {3, 1, 4}) Zeile.Wert(i);
    });
    Zeile.Liste("Dinge", [&] {
      Zeile.Element([&] { Zeile.Feld("a", 1); });
      Zeile.Element([&] {});
      Zeile.Element([&] {
        Zeile.Objekt("k\"ey \xC3\xA4", [&] { Zeile.Feld("b", "x"); });
      });
    });
    Zeile.Feld("Ende", nullptr);
  });
  // The ordered library type keeps keys as they were inserted, so these lines must follow the
  // order of the calls above.
  Json Soll = Json::object();
  Soll["leer"] = Json::array();
  Soll["nichts"] = Json::object();
  Soll["Zahlen"] = {3, 1, 4};
  Soll["Dinge"] = Json::array({Json{{"a", 1}}, Json::object(), Json{{"k\"ey \xC3\xA4", {{"b", "x"}}}}});
  Soll["Ende"] = nullptr;
  EXPECT_EQ(Ist, Bibliothek(Soll));
}

// Every recorded run, to the end of its minute: each line as the tree of
// values dumped by the library would be.
TEST(Spurtext, JedeZeileJedesAufgezeichnetenLaufsWieDerBaum) {
  std::vector<fs::path> Laeufe;
  for (const char* Ordner : {"levels", "tests/replays"}) {
    for (const auto& Eintrag : fs::directory_iterator(fs::path(ZWIRK_SOURCE_DIR) / Ordner)) {
      const std::string Endung = Eintrag.path().extension().string();
      // In the levels folder a .txt file is a level, not a recording, so there only .run files
      // count.
      if (Endung == ".run" || (Endung == ".txt" && std::string(Ordner) == "tests/replays")) {
        Laeufe.push_back(Eintrag.path());
      }
    }
  }
  // Without this a wrong folder would leave the list empty and the test would pass having compared
  // nothing.
  ASSERT_GE(Laeufe.size(), 6u);
  for (const fs::path& Lauf : Laeufe) {
    SCOPED_TRACE(Lauf.filename().string());
    const platform::InputScript Skript = platform::LoadInputScript(Lauf);
    platform::HeadlessBackend Backend(Skript.events, 60000);
    Backend.SetEchoMessages(false);
    platform::Application App(Backend, platform::GameFolder(ZWIRK_GAME_DIR));
    App.Rng().SetFixedSeed(Skript.seed);
    // The game's state is global and would carry over from the previous run, so it is reset before
    // the level is set and the form built.
    SpielzustandZuruecksetzen();
    MapDatei = Skript.level.value_or("");
    std::ostringstream Text;
    std::vector<std::string> Soll;
    {
      TForm1 Form(App);
      Spur Protokoll(Form, Text);
      std::int64_t Takte = 0;
      Form.NachSpieltakt = [&] {
        // Both lines are taken in the same hook, one straight after the other, so they describe
        // the same state.
        Soll.push_back(SpurzeileAlsBaum(Form, ++Takte, false, App.Log().Entries()));
        Protokoll.NachSpieltakt();
      };
      Programmlauf(App, Form);
      // The closing line repeats the last tick's number, so Takte is not raised here.
      Soll.push_back(SpurzeileAlsBaum(Form, Takte, true, App.Log().Entries()));
      Protokoll.Schluss();
      SpielzustandZuruecksetzen();
    }
    std::istringstream Zeilen(Text.str());
    std::size_t Nr = 0;
    for (std::string Zeile; std::getline(Zeilen, Zeile); ++Nr) {
      ASSERT_LT(Nr, Soll.size());
      ASSERT_EQ(Zeile, Soll[Nr]) << "line " << Nr + 1;
    }
    // The loop catches surplus and differing lines; this catches lines that were never written.
    EXPECT_EQ(Nr, Soll.size());
    EXPECT_GT(Nr, 50u);
  }
}

}  // namespace
