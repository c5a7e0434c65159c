#pragma once
// Writing a file so that it is never seen half written: the bytes go to a
// temporary file beside it, are synced to the disk, and the temporary file is
// renamed over the old one. A crash, a full disk or a refused write leaves the
// old file as it was.

#include <filesystem>
#include <string_view>

namespace platform {

// Writes `bytes` to `file`, creating its folder when missing. Throws FileError
// naming the file and the reason; the old file then stays untouched and no
// temporary file is left behind.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace platform
