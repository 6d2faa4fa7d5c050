# The `hexhold` command (app/launcher/main.cpp): it blocks the quit signals and runs the game
# program, HEXHOLD_PROGRAM_DIR/hexhold beside its own bin/ folder (bin/../libexec/hexhold/hexhold).
# It is linked statically, so the system runs it without loading a library, and on x86-64 and
# AArch64 its entry point blocks the signals before the C library's start-up. It is built without
# the sanitizers (they cannot link statically, and it has no code of the game to check).
include(CheckLinkerFlag)
add_executable(hexhold ${PROJECT_SOURCE_DIR}/app/launcher/main.cpp)
target_link_libraries(hexhold PRIVATE hexhold_warnings hexhold_conversion_warnings)
# In the build folder too: app/hexhold runs ../libexec/hexhold/hexhold.
target_compile_definitions(hexhold PRIVATE HEXHOLD_LAUNCHED_PROGRAM="../${HEXHOLD_PROGRAM_DIR}/hexhold")
check_linker_flag(CXX -static HEXHOLD_LINKS_STATIC)
if(HEXHOLD_LINKS_STATIC)
  target_link_options(hexhold PRIVATE -static)
endif()
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|aarch64|arm64)$")
  target_compile_definitions(hexhold PRIVATE HEXHOLD_LAUNCHER_ENTRY=1)
  target_link_options(hexhold PRIVATE -Wl,-e,hexhold_launcher_entry)
endif()
add_dependencies(hexhold hexhold_program)
