#pragma once
// The input script: one event per line, "MS WHAT [ARGS]", '#' starts a comment.
// It may begin with "# level NAME" and "# seed N", as a recording writes them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Error.h"
#include "platform/InputEvent.h"

namespace platform {

class ScriptError : public Error {
 public:
  ScriptError(const std::string& source, int line, const std::string& reason);
  int Line() const { return line_; }

 private:
  int line_;
};

struct InputScript {
  std::optional<std::string> level;
  std::optional<std::int64_t> seed;
  std::vector<InputEvent> events;
};

// `source` names the script in error messages.
InputScript ParseInputScript(std::string_view text, const std::string& source);
InputScript LoadInputScript(const std::filesystem::path& file);

}  // namespace platform
