// The settings file zwirk.ini, read and written back as the game does. A bad
// line costs one warning that names its line, and every value stays within
// its range. Written back unchanged, the file keeps every byte and reads the
// same; after the player's changes (fullscreen and window size) it reads back
// with those changes and nothing else changed.

#include <charconv>
#include <sstream>
#include <string>

#include "Scratch.h"
#include "Target.h"
#include "platform/IniFile.h"
#include "platform/Settings.h"
#include "support/Testspiel.h"

namespace {

using platform::Settings;
using platform::WindowSize;

// Every warning names the file and one of its lines.
void PruefeWarnungen(const std::string& Warnungen, const std::string& Name, std::size_t Zeilen) {
  std::istringstream Liste(Warnungen);
  for (std::string Warnung; std::getline(Liste, Warnung);) {
    const std::string Anfang = Name + ":";
    fuzz::Expect(Warnung.starts_with(Anfang), "a warning names the file: '" + Warnung + "'");
    std::size_t Zeile = 0;
    const char* Zahl = Warnung.data() + Anfang.size();
    const auto [Ende, Fehler] = std::from_chars(Zahl, Warnung.data() + Warnung.size(), Zeile);
    fuzz::Expect(Fehler == std::errc{} && Ende != Zahl && *Ende == ':' && Zeile >= 1 &&
                     Zeile <= Zeilen,
                 "a warning names a line of the file: '" + Warnung + "'");
  }
}

void PruefeWerte(const Settings& Werte) {
  fuzz::Expect(Werte.musicVolume >= 0 && Werte.musicVolume <= 100 && Werte.effectsVolume >= 0 &&
                   Werte.effectsVolume <= 100,
               "the volumes stay from 0 to 100");
  if (Werte.window) {
    fuzz::Expect(Werte.window->width >= 1 && Werte.window->width <= 32767 &&
                     Werte.window->height >= 1 && Werte.window->height <= 32767,
                 "a window size stays from 1 to 32767 a side");
  }
}

void Lauf(std::span<const std::uint8_t> Eingabe) {
  static TestSpielordner Ordner(fuzz::ScratchRoot());
  const std::string Text(reinterpret_cast<const char*>(Eingabe.data()), Eingabe.size());
  const auto Pfad = Ordner.Pfad() / "zwirk.ini";
  const std::string Name = Pfad.string();
  Ordner.Datei("zwirk.ini", Text);

  std::ostringstream Warnungen;
  platform::SettingsFile Datei = platform::SettingsFile::Load(Pfad, Warnungen);
  const Settings Werte = Datei.Values();
  const platform::IniFile Ini = platform::IniFile::Parse(Text);
  PruefeWarnungen(Warnungen.str(), Name, Ini.Lines().size());
  PruefeWerte(Werte);

  // Written back unchanged.
  const std::string Wieder = Ini.Text();
  fuzz::Expect(Wieder == Text, "a file written back unchanged keeps every byte");
  std::ostringstream WiederWarnungen;
  const Settings WiederWerte = platform::ReadSettings(platform::IniFile::Parse(Wieder), Name,
                                                      Pfad.parent_path(), WiederWarnungen);
  fuzz::Expect(WiederWerte == Werte && WiederWarnungen.str() == Warnungen.str(),
               "a file written back unchanged reads the same, with the same warnings");

  // The player's changes, saved and read again.
  Settings Erwartet = Werte;
  Erwartet.fullscreen = !Werte.fullscreen;
  Erwartet.window = Werte.window == WindowSize{640, 480} ? WindowSize{800, 600}
                                                          : WindowSize{640, 480};
  Datei.SetFullscreen(Erwartet.fullscreen);
  Datei.SetWindow(*Erwartet.window);
  std::ostringstream Gespeichert;
  fuzz::Expect(Datei.Save(Gespeichert), "the changes are saved: " + Gespeichert.str());
  std::ostringstream Ungenutzt;
  fuzz::Expect(platform::SettingsFile::Load(Pfad, Ungenutzt).Values() == Erwartet,
               "the saved file reads back with the changes and nothing else changed");
}

const fuzz::Register kEintrag{"settings", Lauf};

}  // namespace
