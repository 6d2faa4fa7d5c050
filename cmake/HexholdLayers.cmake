# Includes are written from the repository root ("engine/ui/UiCanvas.h", "game/ui/UIController.h").
# Each layer gets an include folder of its own in the build tree holding one link to its source
# folder, and passes it on to the layers above it. So the engine's compile line names a folder in
# which only engine/ exists: a game or app header is unreachable from the engine, and likewise
# app/ from the game.
function(hexhold_include_root target folder)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${folder})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  if(ARGC GREATER 2)
    target_include_directories(${target} ${ARGV2} ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
