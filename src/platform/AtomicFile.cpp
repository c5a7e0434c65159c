/*
 * Fills, syncs and closes a temporary file, then renames it over the target. Fail throws while
 * TemporaryFile is in scope, so unwinding closes the descriptor and deletes the file; Keep turns
 * the deletion off once the rename has succeeded.
 */
#include "platform/AtomicFile.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/Storage.h"
#endif

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/Error.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const fs::path& file, const std::string& what, int error) {
  throw FileError("cannot write " + file.string() + ": " + what + ": " + std::strerror(error));
}

// Closes the descriptor and removes the temporary file unless released.
class TemporaryFile {
 public:
  explicit TemporaryFile(const fs::path& target) : path_(target.string() + ".XXXXXX") {
    std::string name = path_.string();
    // mkstemp replaces the six X characters in place, hence the writable copy. The file lies
    // beside the target because rename cannot cross file systems. If this fails, the constructor
    // throws and the destructor does not run.
    fd_ = mkstemp(name.data());
    if (fd_ < 0) Fail(target, "cannot create a temporary file beside it", errno);
    path_ = name;
  }
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (!kept_) {
      std::error_code ignored;
      fs::remove(path_, ignored);
    }
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int Descriptor() const { return fd_; }
  const fs::path& Path() const { return path_; }
  // Closes the file; returns errno on failure, else 0.
  int Close() {
    const int result = close(fd_);
    // Cleared even when close failed, or the destructor would close a number that may by then
    // belong to another file.
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }
  void Keep() { kept_ = true; }

 private:
  fs::path path_;
  int fd_ = -1;
  bool kept_ = false;
};

void SyncFolder(const fs::path& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;  // the rename stands; only its durability is not forced
  fsync(fd);
  close(fd);
}

}  // namespace

void WriteFileAtomically(const fs::path& file, std::string_view bytes) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) Fail(file, "cannot create the folder " + folder.string(), error.value());

  TemporaryFile temporary(file);
  // mkstemp makes the file for its owner only: a replaced file keeps its rights,
  // a new one gets the usual ones.
  struct stat old {};
  fchmod(temporary.Descriptor(), stat(file.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
  // write may take fewer bytes than offered: if it takes 4 of 10, the next round offers 6 from
  // offset 4. An interrupted call is simply repeated.
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t written = write(temporary.Descriptor(), bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(file, "writing failed", errno);
    }
    done += static_cast<std::size_t>(written);
  }
  if (fsync(temporary.Descriptor()) != 0) Fail(file, "syncing to the disk failed", errno);
  // Closing can report a late write error, so it is checked before the old file is replaced.
  if (const int closeError = temporary.Close(); closeError != 0) {
    Fail(file, "closing failed", closeError);
  }
  if (std::rename(temporary.Path().c_str(), file.c_str()) != 0) {
    Fail(file, "cannot replace it", errno);
  }
  temporary.Keep();
  SyncFolder(folder);
#ifdef __EMSCRIPTEN__
  web::Persist();
#endif
}

}  // namespace platform
