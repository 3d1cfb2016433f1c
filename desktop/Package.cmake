# `cpack -G DEB` in the release build: a Debian package of what `cmake --install` lays out, under
# /usr. The library dependencies come from dpkg-shlibdeps (dpkg-dev); only what is opened at run time
# and so no linked library names is listed by hand: EGL and with it the Mesa drivers (SDL opens them),
# and SDL_mixer (the engine opens it when sound is first needed; 2.6 has every function it calls).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME care-game)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "care game for young children: an expectant mother and her baby")
set(CPACK_PACKAGE_DESCRIPTION "A touch-driven game for young children in six levels: a check-up, meals,
bath time and care for an expectant mother and then for her baby. It plays with a mouse or
with fingers in a window.")
set(CPACK_PACKAGE_CONTACT "Care Game developers <care-game@localhost>" CACHE STRING "Package maintainer")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libgl1-mesa-dri, libsdl2-mixer-2.0-0 (>= 2.6)")
include(CPack)
