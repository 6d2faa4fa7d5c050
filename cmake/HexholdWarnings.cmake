# Project-wide compile flags, applied to every target through hexhold_options: the warnings
# (hexhold_warnings, which a target built without the sanitizers links alone) and the sanitizers.
add_library(hexhold_warnings INTERFACE)
add_library(hexhold_options INTERFACE)
target_link_libraries(hexhold_options INTERFACE hexhold_warnings)
target_compile_options(hexhold_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                                  -Wold-style-cast -Woverloaded-virtual
                                                  -Wextra-semi)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports std::string concatenation falsely at -O2 and above (its bug 105651).
  target_compile_options(hexhold_warnings INTERFACE -Wno-restrict)
endif()
# Warnings for the targets whose code is clean with them, linked PRIVATE by those targets (tests,
# benchmarks and tools go without). Implicit conversions that change a value or a sign are
# written out: the engine, the game, the app and the client. -Wnull-dereference fires only when
# optimising, so release builds show it: the engine, the game, the app and the client.
add_library(hexhold_conversion_warnings INTERFACE)
target_compile_options(hexhold_conversion_warnings INTERFACE -Wconversion -Wsign-conversion)
add_library(hexhold_null_warnings INTERFACE)
target_compile_options(hexhold_null_warnings INTERFACE -Wnull-dereference)

if(HEXHOLD_WERROR)
  target_compile_options(hexhold_warnings INTERFACE -Werror)
endif()
# GCC's undefined set leaves out float-cast-overflow (a float converted to an integer that cannot
# hold it): it is asked for by name. The sanitizers' reports need only function names and lines
# (-g1): full debug information made each test build folder about 5 GB.
if(HEXHOLD_SANITIZE)
  target_compile_options(hexhold_options INTERFACE
                         -g1 -gz -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(hexhold_options INTERFACE -gz -fsanitize=address,undefined,float-cast-overflow)
endif()

# Rebuilds of the same sources (several build folders, several work trees) come from the cache.
find_program(HEXHOLD_CCACHE ccache)
if(HEXHOLD_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${HEXHOLD_CCACHE} CACHE STRING "Compiler launcher")
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # Clang reads an aggregate built from a parenthesised list, but calls it an extension: clang 14,
  # a phone's toolchain, does not read it at all.
  target_compile_options(hexhold_warnings INTERFACE -Wc++20-extensions)
endif()
