# Third-party code for a cross-build, where the host's CMake packages cannot be used: their
# include folder is the host's /usr/include, whose C headers would shadow the target's.

# nlohmann-json is header-only: its headers alone, from the host's package.
set(VELDORA_NLOHMANN_JSON_INCLUDE /usr/include CACHE PATH "Folder holding nlohmann/json.hpp")
if(NOT EXISTS ${VELDORA_NLOHMANN_JSON_INCLUDE}/nlohmann/json.hpp)
  message(FATAL_ERROR "nlohmann/json.hpp not found under ${VELDORA_NLOHMANN_JSON_INCLUDE}")
endif()
set(_veldora_json_dir ${CMAKE_BINARY_DIR}/third_party/include)
file(MAKE_DIRECTORY ${_veldora_json_dir})
file(CREATE_LINK ${VELDORA_NLOHMANN_JSON_INCLUDE}/nlohmann ${_veldora_json_dir}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${_veldora_json_dir})

# GoogleTest compiled from source for the target (Debian's googletest package).
if(VELDORA_BUILD_TESTS)
  set(VELDORA_GTEST_SOURCE /usr/src/googletest/googletest CACHE PATH "GoogleTest's sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${VELDORA_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/third_party/googletest
    EXCLUDE_FROM_ALL SYSTEM)
endif()
