# Read by cpack before it makes the Debian package: adds to Depends the
# packages of the shared libraries the two programs link, as dpkg-shlibdeps
# finds them. (CPack's own shlibdeps step runs `file` once per packaged file,
# some 400 processes for the flag pictures; one call on the two programs
# gives the same list.)
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
find_program(ZIRKO_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT ZIRKO_DPKG_SHLIBDEPS)
  message(FATAL_ERROR "dpkg-shlibdeps not found: install the Debian package dpkg-dev")
endif()
foreach(program IN LISTS CPACK_ZIRKO_PROGRAMS)
  if(NOT EXISTS "${program}")
    message(FATAL_ERROR "${program} is not built: build before making the package")
  endif()
endforeach()

# dpkg-shlibdeps wants a debian/control in the folder it runs in.
set(work "${CPACK_PACKAGE_DIRECTORY}/_zirko_shlibdeps")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}/debian")
file(TOUCH "${work}/debian/control")
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${ZIRKO_DPKG_SHLIBDEPS} -O ${CPACK_ZIRKO_PROGRAMS}
                WORKING_DIRECTORY "${work}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(REMOVE_RECURSE "${work}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-shlibdeps failed:\n${errors}")
endif()
if(NOT output MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps gave no Depends:\n${output}${errors}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${CMAKE_MATCH_1}")
