/*
 * Reads and writes level files and decides whether an autosave is worth offering. Saving and
 * recovery both read through LiesLeveldatei, so its size limit holds for the old file and the
 * autosave alike.
 */
#include "editor/Ablage.h"

#include <cstdint>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "shell/Levelformat.h"

namespace editor {

namespace fs = std::filesystem;

std::optional<std::string> LiesLeveldatei(const fs::path& Datei) {
  std::error_code Fehler;
  if (!fs::exists(Datei, Fehler)) return std::nullopt;
  std::ifstream In(Datei, std::ios::binary);
  if (!In) throw platform::FileError("cannot open " + Datei.string());
  // One byte more than allowed: a full buffer proves the file too large without reading the rest.
  // A shorter file ends in eof, which bad() does not report, and gcount gives its true length.
  std::string Bytes(kMaxLevelgroesse + 1, '\0');
  In.read(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  if (In.bad()) throw platform::FileError("cannot read " + Datei.string());
  Bytes.resize(static_cast<std::size_t>(In.gcount()));
  if (Bytes.size() > kMaxLevelgroesse) {
    throw platform::FileError(Datei.string() + " is larger than " +
                              std::to_string(kMaxLevelgroesse) + " bytes");
  }
  return Bytes;
}

void Speichere(const fs::path& Datei, std::string_view Bytes) {
  // An old file that cannot be read or is too large throws here, before anything is written.
  if (const auto Alt = LiesLeveldatei(Datei)) {
    platform::WriteFileAtomically(fs::path(Datei.string() + "~"), *Alt);
  }
  platform::WriteFileAtomically(Datei, Bytes);
}

fs::path Autosicherung(const fs::path& Spielerordner, const fs::path& Datei) {
  // FNV-1a of the path: the same level always finds its autosave.
  std::uint32_t Hash = 2166136261u;
  // Normalizing makes "a/./b" and "a/b" share one autosave.
  for (const char c : Datei.lexically_normal().string()) {
    Hash = (Hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  std::ostringstream Name;
  // Padding keeps the hash at eight digits: level.txt with hash 0x1a2b becomes level-00001a2b.txt.
  Name << Datei.stem().string() << '-' << std::hex << std::setw(8) << std::setfill('0') << Hash
       << Datei.extension().string();
  return Spielerordner / "autosave" / Name.str();
}

std::optional<std::string> Wiederherstellbar(const fs::path& Datei, const fs::path& Sicherung) {
  std::error_code Fehler;
  const auto Gesichert = fs::last_write_time(Sicherung, Fehler);
  if (Fehler) return std::nullopt;
  const auto Geschrieben = fs::last_write_time(Datei, Fehler);
  // Equal times count as saved. A level file without a readable time does not stop the recovery.
  if (!Fehler && Geschrieben >= Gesichert) return std::nullopt;
  std::optional<std::string> Sicherungsbytes;
  std::optional<std::string> Dateibytes;
  try {
    Sicherungsbytes = LiesLeveldatei(Sicherung);
  } catch (const platform::FileError&) {
    return std::nullopt;
  }
  try {
    Dateibytes = LiesLeveldatei(Datei);
  } catch (const platform::FileError&) {
    // A file that cannot be read is all the more reason to offer the autosave.
  }
  // A missing or unreadable level leaves Dateibytes without a value, which differs even from an
  // empty autosave.
  if (!Sicherungsbytes || Sicherungsbytes == Dateibytes) return std::nullopt;
  return Sicherungsbytes;
}

}  // namespace editor
