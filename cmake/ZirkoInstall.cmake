# What `cmake --install` puts where, and the Debian package made of it
# (CPack's DEB generator; scripts/package builds it into build/).
include(GNUInstallDirs)

set(ZIRKO_PACKAGE_MAINTAINER "Zirko developers <zirko@example.org>"
    CACHE STRING "Maintainer field of the Debian package and its changelog")
set(ZIRKO_FLAG_ICONS_VERSION 7.6.0)

# The two programs.
install(TARGETS zirko zirko-modem RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Data the start-up check finds at <prefix>/share/zirko (cty.dat comes from
# Debian's hamradio-files): the flag pictures with their licence, and the
# table of the flag set's file behind each country.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/Flags DESTINATION ${CMAKE_INSTALL_DATADIR}/zirko)
install(FILES ${PROJECT_SOURCE_DIR}/data/flags/countries.csv DESTINATION ${CMAKE_INSTALL_DATADIR}/zirko)

# Desktop entry and icon.
install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/zirko.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/zirko.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The USB SDR boards' access rule, in udev's folder below the prefix.
install(FILES ${PROJECT_SOURCE_DIR}/data/udev/60-zirko-sdr.rules DESTINATION lib/udev/rules.d)

# Writes <file>.gz beside <file>, without a time stamp (as Debian wants its
# documents and manual pages). Runs when CMake configures: each file comes
# from configure_file, whose source is tracked, so an edit configures again.
function(zirko_gzip file)
  execute_process(COMMAND gzip -9nc ${file} OUTPUT_FILE ${file}.gz RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${file}")
  endif()
endfunction()

# Manual pages.
set(ZIRKO_MAN_DIR ${CMAKE_BINARY_DIR}/installer/man)
foreach(page zirko.1 zirko-modem.1)
  configure_file(${PROJECT_SOURCE_DIR}/installer/man/${page} ${ZIRKO_MAN_DIR}/${page} COPYONLY)
  zirko_gzip(${ZIRKO_MAN_DIR}/${page})
  install(FILES ${ZIRKO_MAN_DIR}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# Debian's documents: the copyright file (with the bundled flag set's licence)
# and the changelog.
set(ZIRKO_DEBIAN_DIR ${CMAKE_BINARY_DIR}/installer/debian)
file(READ ${PROJECT_SOURCE_DIR}/data/Flags/LICENSE ZIRKO_FLAG_ICONS_LICENSE)
configure_file(${PROJECT_SOURCE_DIR}/installer/debian/copyright.in ${ZIRKO_DEBIAN_DIR}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/installer/debian/changelog.in ${ZIRKO_DEBIAN_DIR}/changelog @ONLY)
zirko_gzip(${ZIRKO_DEBIAN_DIR}/changelog)
install(FILES ${ZIRKO_DEBIAN_DIR}/copyright ${ZIRKO_DEBIAN_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zirko)

# The package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zirko)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Zirko developers")
set(CPACK_PACKAGE_CONTACT ${ZIRKO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "weak-signal station program for radio amateurs and CB operators")
set(CPACK_PACKAGE_DESCRIPTION
    "Zirko sends and receives a very slow, weak-signal on-off-keyed digital mode
through the sound card; a transmission carries one callsign. Around that modem
it is a whole station: continuous decoding with SNR, distance and bearing,
beacon, tune and CW-ID transmission, CAT rig control, USB SDR boards, spot
networks, an ADIF logbook and remote operation over TCP.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZIRKO_PACKAGE_MAINTAINER})
# Depends: the ALSA plugin that routes the sound devices through PulseAudio,
# the country file, and the shared libraries the programs link (dpkg-shlibdeps,
# run by ZirkoPackageDepends.cmake when cpack starts).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libasound2-plugins, hamradio-files")
set(CPACK_ZIRKO_PROGRAMS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/zirko ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/zirko-modem)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/ZirkoPackageDepends.cmake)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/installer/debian/postinst
    ${PROJECT_SOURCE_DIR}/installer/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
