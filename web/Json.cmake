# nlohmann-json for the page: the system's headers, copied beside the build so
# that the compiler for the browser sees them without the rest of /usr/include.
find_path(ZWIRK_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include /usr/local/include
  NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED)
set(_json ${CMAKE_CURRENT_BINARY_DIR}/json-include)
file(COPY ${ZWIRK_JSON_INCLUDE}/nlohmann DESTINATION ${_json})
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${_json})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
