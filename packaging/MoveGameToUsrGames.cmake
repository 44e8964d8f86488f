# Run by cpack between its staging install and the package: Debian keeps the binaries of games
# in /usr/games. The game still finds its data one folder up, in /usr/share/tincan.
set(_root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${_root}/games")
file(RENAME "${_root}/bin/tincan" "${_root}/games/tincan")
file(GLOB _left "${_root}/bin/*")
if(NOT _left)
  file(REMOVE_RECURSE "${_root}/bin")
endif()
