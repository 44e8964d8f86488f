# `cpack -G DEB` (from the build folder) wraps the install above into a Debian package: the game
# in /usr/games, its data in /usr/share/tincan, the desktop files beside them. The library
# dependencies are read from the binary by dpkg-shlibdeps, libcurl's named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tincan)
set(CPACK_PACKAGE_VENDOR "Tin Can Alley developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(TINCAN_PACKAGE_MAINTAINER "Tin Can Alley developers <developers@tincanalley.com>"
    CACHE STRING "The Maintainer of the Debian package: name <address>")
set(CPACK_PACKAGE_CONTACT "${TINCAN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/packaging/MoveGameToUsrGames.cmake")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl is opened when the first web request is made, not linked, so dpkg-shlibdeps cannot see
# it; the version is the first with the string forms of the protocol options the game sets.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.85.0)")
# The privacy and store pages open in the desktop's browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# cpack indents the lines after the synopsis itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "casual 3D can-knockdown game
Flick a ball at stacks of tin cans and knock every can off the counter
before the balls run out. Cans that fall score, explosive cans blow their
neighbours away and extra-ball cans give one more throw.
.
76 levels on a level grid, each worth up to three stars, and a casual mode;
played with the mouse, the keyboard or a game controller.")
include(CPack)
