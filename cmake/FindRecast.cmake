# Recast/Detour as packaged by Debian (librecast-dev) ships neither a CMake config nor a
# pkg-config file, so look the headers and libraries up through CMake's usual search paths.
find_path(Recast_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
find_library(Recast_Recast_LIBRARY Recast)
find_library(Recast_Detour_LIBRARY Detour)
find_library(Recast_DetourCrowd_LIBRARY DetourCrowd)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Recast REQUIRED_VARS Recast_INCLUDE_DIR Recast_Recast_LIBRARY
                                  Recast_Detour_LIBRARY Recast_DetourCrowd_LIBRARY)
if(Recast_FOUND AND NOT TARGET Recast::Recast)
  foreach(part Recast Detour DetourCrowd)
    add_library(Recast::${part} UNKNOWN IMPORTED)
    set_target_properties(Recast::${part} PROPERTIES IMPORTED_LOCATION "${Recast_${part}_LIBRARY}"
                                                     INTERFACE_INCLUDE_DIRECTORIES "${Recast_INCLUDE_DIR}")
  endforeach()
  set_property(TARGET Recast::DetourCrowd APPEND PROPERTY INTERFACE_LINK_LIBRARIES Recast::Detour)
endif()
