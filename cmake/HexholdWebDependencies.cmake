# The libraries of the browser build, as imported targets of the names the desktop build finds.
# SDL2, SDL2_mixer and Recast/Detour were built with emscripten by scripts/web-deps into
# HEXHOLD_WEB_DEPS (emscripten's own ports are not used); the header-only libraries come from the
# Debian packages, each through a folder of its own (the whole of /usr/include would bring glibc's
# headers in).
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-deps --root OUTPUT_VARIABLE web_deps_root
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(HEXHOLD_WEB_DEPS "${web_deps_root}/prefix" CACHE PATH
    "Where scripts/web-deps installed the browser build's libraries")
set(web_lib ${HEXHOLD_WEB_DEPS}/lib)
set(web_include ${HEXHOLD_WEB_DEPS}/include)
foreach(file ${web_lib}/libSDL2.a ${web_lib}/libSDL2_mixer.a ${web_lib}/libRecast.a
             ${HEXHOLD_WEB_DEPS}/imgui/imgui.cpp)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing: run scripts/web-deps (after scripts/setup) first")
  endif()
endforeach()

# One folder per header-only library, each holding a link to the Debian package's headers.
set(web_headers ${CMAKE_BINARY_DIR}/header-libraries)
foreach(name glm nlohmann CLI stb)
  file(MAKE_DIRECTORY ${web_headers}/${name})
  if(NOT EXISTS ${web_headers}/${name}/${name})
    file(CREATE_LINK /usr/include/${name} ${web_headers}/${name}/${name} SYMBOLIC)
  endif()
endforeach()
function(hexhold_web_header_library target folder)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${folder}
                                             INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${folder})
endfunction()
hexhold_web_header_library(glm::glm ${web_headers}/glm)
hexhold_web_header_library(nlohmann_json::nlohmann_json ${web_headers}/nlohmann)
hexhold_web_header_library(CLI11::CLI11 ${web_headers}/CLI)
hexhold_web_header_library(hexhold_web_stb ${web_headers}/stb/stb)

function(hexhold_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${file} INTERFACE_INCLUDE_DIRECTORIES
                                             "${ARGN}")
endfunction()
hexhold_web_library(Recast::Recast ${web_lib}/libRecast.a ${web_include}/recastnavigation)
hexhold_web_library(Recast::Detour ${web_lib}/libDetour.a ${web_include}/recastnavigation)
hexhold_web_library(Recast::DetourCrowd ${web_lib}/libDetourCrowd.a ${web_include}/recastnavigation)
set_property(TARGET Recast::DetourCrowd APPEND PROPERTY INTERFACE_LINK_LIBRARIES Recast::Detour)
hexhold_web_library(hexhold_web_sdl2 ${web_lib}/libSDL2.a ${web_include}/SDL2)
hexhold_web_library(hexhold_web_sdl2_mixer ${web_lib}/libSDL2_mixer.a ${web_include}/SDL2)
set_property(TARGET hexhold_web_sdl2_mixer APPEND PROPERTY INTERFACE_LINK_LIBRARIES hexhold_web_sdl2)

# What emscripten's libc++ 13 lacks, given by small headers of the browser build's own
# (app/web/compat), found before the library's; and the flags every object needs.
target_include_directories(hexhold_options SYSTEM BEFORE INTERFACE ${CMAKE_SOURCE_DIR}/app/web/compat)
# clang 14 warns on the coroutines of <experimental/coroutine> that the fallback above names,
# and on constants that only a static_assert reads.
target_compile_options(hexhold_options INTERFACE -fexceptions -Wno-deprecated-experimental-coroutine
                                                  -Wno-unused-const-variable)
target_link_options(hexhold_options INTERFACE -fexceptions)

if(HEXHOLD_TESTS)
  # GoogleTest from the sources Debian's libgtest-dev ships.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  target_compile_options(gtest PRIVATE -fexceptions -w)
  target_compile_options(gmock PRIVATE -fexceptions -w)
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gmock ALIAS gmock)
  endif()
endif()

# A test program in wasm for node: the host's files reached directly (the suites read the assets
# and fixtures and write temporary folders), the heap free to grow. A program has no fork, so a
# death test compiles to one that is reported and skipped (EXPECT_DEATH_IF_SUPPORTED).
function(hexhold_web_test_program name)
  target_compile_definitions(${name} PRIVATE "EXPECT_DEATH=EXPECT_DEATH_IF_SUPPORTED")
  # The suites' own sources and their link at -O1 (after the build type's -O3): they time nothing,
  # and at -O3 most of their build went to optimising them. The libraries they test are the
  # page's, at the page's optimisation.
  target_compile_options(${name} PRIVATE -O1)
  target_link_options(${name} PRIVATE -O1)
  target_link_options(${name} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1
                      -sEXIT_RUNTIME=1 -sTOTAL_STACK=8388608)
  set_target_properties(${name} PROPERTIES SUFFIX ".js")
endfunction()
