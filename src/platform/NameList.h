#pragma once
// "a, b or c": the names that a message offers as the allowed ones.

#include <string>
#include <string_view>

namespace platform {

template <typename Names>
std::string NameList(const Names& names) {
  std::string list;
  const std::size_t count = std::size(names);
  std::size_t i = 0;
  for (const auto& name : names) {
    if (i > 0) list += i + 1 == count ? " or " : ", ";
    list += std::string_view(name);
    ++i;
  }
  return list;
}

}  // namespace platform
