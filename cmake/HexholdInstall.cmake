# What `cmake --install` puts where a Linux desktop expects it, and the Debian package CPack
# makes of it (`make package`):
#   bin/hexhold                                     the command that starts the game
#   libexec/hexhold/hexhold                         the game program (cmake/HexholdLauncher.cmake)
#   share/hexhold/                                  its assets and its synthesised sounds
#   share/applications/com.hexhold.game.desktop    the menu entry
#   share/metainfo/com.hexhold.game.metainfo.xml   the software centre's description
#   share/icons/hicolor/NxN/apps/com.hexhold.game.png
# The game finds share/hexhold from its own path (libexec/hexhold/../../share/hexhold,
# app/platform/AssetLocator), and the command finds the game from its own, so these folders keep
# their places under any prefix.
if(NOT TARGET hexhold)
  return()
endif()

set(HEXHOLD_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/app/desktop)
set(HEXHOLD_DESKTOP_FILE ${HEXHOLD_DESKTOP_DIR}/com.hexhold.game.desktop)
set(HEXHOLD_METAINFO_FILE ${CMAKE_BINARY_DIR}/desktop/com.hexhold.game.metainfo.xml)
set(HEXHOLD_SCREENSHOT_URL "https://hexhold.example.org/screenshots" CACHE STRING
    "Where the published screenshots (app/desktop/screenshots) are served from")
set(HEXHOLD_SCREENSHOT_BASE ${HEXHOLD_SCREENSHOT_URL})
configure_file(${HEXHOLD_DESKTOP_DIR}/com.hexhold.game.metainfo.xml.in ${HEXHOLD_METAINFO_FILE} @ONLY)

install(TARGETS hexhold RUNTIME DESTINATION bin)
if(TARGET hexhold_program)
  install(TARGETS hexhold_program RUNTIME DESTINATION ${HEXHOLD_PROGRAM_DIR})
endif()
install(DIRECTORY ${HEXHOLD_ASSET_DIR}/ DESTINATION share/hexhold)
if(TARGET hexhold_sounds)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/sounds DESTINATION share/hexhold
          PATTERN .made EXCLUDE)
endif()
install(FILES ${HEXHOLD_DESKTOP_FILE} DESTINATION share/applications)
install(FILES ${HEXHOLD_METAINFO_FILE} DESTINATION share/metainfo)

# The icon, drawn at build time by tools/make_icon.cpp.
if(TARGET make_icon)
  set(HEXHOLD_ICON_OUT ${CMAKE_BINARY_DIR}/icons)
  add_custom_command(OUTPUT ${HEXHOLD_ICON_OUT}/.made
                     COMMAND make_icon --out ${HEXHOLD_ICON_OUT}
                     COMMAND ${CMAKE_COMMAND} -E touch ${HEXHOLD_ICON_OUT}/.made
                     DEPENDS make_icon COMMENT "Drawing the game's icon")
  add_custom_target(hexhold_icons ALL DEPENDS ${HEXHOLD_ICON_OUT}/.made)
  add_dependencies(hexhold hexhold_icons)
  install(DIRECTORY ${HEXHOLD_ICON_OUT}/hicolor DESTINATION share/icons)
endif()

# The Debian package. Its library dependencies are read from the program by dpkg-shlibdeps; what
# the game opens only at run time is named here: the OpenGL library libepoxy loads, and a font
# with Chinese glyphs (found through fontconfig).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hexhold)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "grow and defend a settlement on an island of hexagonal tiles")
set(CPACK_PACKAGE_DESCRIPTION
    "A rider on a horse grows a settlement on an island of hexagonal tiles: he pays coins to open "
    "tiles, runs factories whose workmen gather wood, stone, ore and crystals, sells goods at a "
    "market, upgrades the castle, the towers and the factories, and survives an invasion every day.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Hexhold developers <developers@hexhold.example.org>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-wqy-microhei | fonts-noto-cjk")
include(CPack)
