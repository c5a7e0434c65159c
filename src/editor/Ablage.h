#pragma once
// Where an edited level goes: the file itself, written whole with the old one
// kept as FILE~, and its autosave in the player's folder, written after every
// change, from which a crash or a closed window is recovered.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace editor {

// A level file's bytes; none when it does not exist. Throws platform::FileError
// when it exists but cannot be read or is larger than a level may be.
std::optional<std::string> LiesLeveldatei(const std::filesystem::path& Datei);

// Replaces the file with `Bytes`: the old file is first kept as FILE~, then the
// new bytes go to a temporary file, are synced and renamed over it. Throws
// platform::FileError naming the file and the reason; the file is then as it was.
void Speichere(const std::filesystem::path& Datei, std::string_view Bytes);

// The autosave of the level at `Datei` (an absolute path) in the player's
// folder: autosave/NAME-HASH.EXT, one for each level path.
std::filesystem::path Autosicherung(const std::filesystem::path& Spielerordner,
                                    const std::filesystem::path& Datei);

// The autosave's bytes when it is newer than the level file (or the file does
// not exist) and holds something else than the file.
std::optional<std::string> Wiederherstellbar(const std::filesystem::path& Datei,
                                             const std::filesystem::path& Sicherung);

}  // namespace editor
