/*
 * Builds headless games for the benchmarks and supplies their input. The constructor chains
 * backend, application and form and resets the global game state, then Start() loads the level and
 * Laufe() plays it. Those globals are shared, so making or destroying one Benchspiel resets them
 * under any other still alive.
 */
#include "Benchspiel.h"

#include <fstream>
#include <random>

#include "platform/Error.h"

namespace fs = std::filesystem;

fs::path SpielOrdner() { return ZWIRK_GAME_DIR; }

platform::InputScript Siegeslauf(const std::string& Level) {
  const fs::path Lauf =
      fs::path(ZWIRK_SOURCE_DIR) / "levels" / fs::path(Level).replace_extension(".run");
  return platform::LoadInputScript(Lauf);
}

std::string ZehntausendHindernisse() {
  constexpr int kObjekte = 10000;
  std::string Zeilen = "1,100,140,40,1,100,1,0,false,start,\n";
  // Two floor blocks (40 x 40) to every ledge (120 x 20, high above the figure).
  for (int i = 1; i < kObjekte; ++i) {
    const int Nr = i;  // its index in Objekte
    if (i % 3 != 0) {
      // Counts blocks without the ledges between them: i = 1, 2, 4, 5 give 0, 1, 2, 3, so the
      // floor has no gap.
      const int Block = i - i / 3 - 1;
      Zeilen += "7," + std::to_string(Block * 40) + ",40,40,1,40,1,0,false,block," +
                std::to_string(Nr) + ",\n";
    } else {
      const int Steg = i / 3 - 1;
      // i = 3, 6 give 0, 1; ledges 120 wide start every 80, so neighbours overlap by 40.
      Zeilen += "7," + std::to_string(Steg * 80) + ",260,120,1,20,1,0,false,steg," +
                std::to_string(Nr) + ",\n";
    }
  }
  return std::to_string(kObjekte) + "\n" + Zeilen + "himmel\n";
}

const std::string& ZehntausendHindernisseDatei() {
  static const std::string Datei = [] {
    std::random_device Zufall;
    const fs::path Ordner =
        fs::temp_directory_path() / ("zwirk_bench_" + std::to_string(Zufall()));
    fs::create_directories(Ordner);
    const fs::path Pfad = Ordner / "Hindernisse10000.txt";
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // name is returned.
    std::ofstream(Pfad, std::ios::binary) << ZehntausendHindernisse();
    // Removed with the process.
    static const struct Aufraeumen {
      fs::path Ordner;
      ~Aufraeumen() {
        // Takes the error instead of an exception, which would end the process if it left this
        // destructor.
        std::error_code Fehler;
        fs::remove_all(Ordner, Fehler);
      }
    } Aufraeumer{Ordner};
    return Pfad.string();
  }();
  return Datei;
}

Benchspiel::Benchspiel(const std::string& Level, const platform::InputScript& Skript,
                       std::int64_t Bis) {
  Backend = std::make_unique<platform::HeadlessBackend>(Skript.events, Bis);
  Backend->SetEchoMessages(false);
  App = std::make_unique<platform::Application>(*Backend, platform::GameFolder(SpielOrdner()));
  App->Rng().SetFixedSeed(Skript.seed.value_or(1));
  SpielzustandZuruecksetzen();
  MapDatei = Level;
  Form = std::make_unique<TForm1>(*App);
}

Benchspiel::~Benchspiel() {
  SpielzustandZuruecksetzen();
  Form.reset();
}

void Benchspiel::Start() {
  App->Dispatch([this] { Form->FormCreate(); });
  if (!LevelBereit) throw platform::Error("the level " + MapDatei + " did not start");
}
