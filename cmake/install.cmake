# Installation (cmake --install build --prefix P) and the Debian package (cpack -G DEB).
include(GNUInstallDirs)

set(OLK_DATA ${PROJECT_SOURCE_DIR}/data)
set(_programs olkctl olknode-sim)
if(OLK_WITH_QT)
  list(PREPEND _programs olkmgr)
endif()
install(TARGETS ${_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(OLK_WITH_QT)
  install(FILES ${OLK_DATA}/olkmgr.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${OLK_DATA}/olkmgr-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME olkmgr.xml)
  install(FILES ${OLK_DATA}/olkmgr.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

  # The bitmap sizes desktops look for, drawn from the one SVG.
  find_program(OLK_RSVG_CONVERT rsvg-convert)
  if(OLK_RSVG_CONVERT)
    set(_pngs)
    foreach(_size 16 22 24 32 48 64 128 256)
      set(_png ${PROJECT_BINARY_DIR}/icons/${_size}x${_size}/olkmgr.png)
      add_custom_command(OUTPUT ${_png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${_size}x${_size}
        COMMAND ${OLK_RSVG_CONVERT} -w ${_size} -h ${_size} -o ${_png} ${OLK_DATA}/olkmgr.svg
        DEPENDS ${OLK_DATA}/olkmgr.svg VERBATIM)
      list(APPEND _pngs ${_png})
      install(FILES ${_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
    endforeach()
    add_custom_target(olk_icons ALL DEPENDS ${_pngs})
  else()
    message(WARNING "rsvg-convert not found (package librsvg2-bin): only the SVG icon is installed")
  endif()
endif()

# Manual pages from each program's own --help and --version, with the sections in data/man.
find_program(OLK_HELP2MAN help2man)
find_program(OLK_GZIP gzip REQUIRED)
if(OLK_HELP2MAN)
  set(_pages)
  foreach(_prog ${_programs})
    if(_prog STREQUAL olkmgr)
      set(_name "configure and diagnose Orvalink radio-telemetry nodes")
    elseif(_prog STREQUAL olkctl)
      set(_name "work with Orvalink node configurations and nodes from the command line")
    else()
      set(_name "a simulated Orvalink node on a pseudo-terminal")
    endif()
    set(_page ${PROJECT_BINARY_DIR}/man/${_prog}.1)
    # No display is needed: --help and --version answer before any window is made. The page is
    # installed compressed, without a time stamp, as Debian wants it.
    add_custom_command(OUTPUT ${_page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
      COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
              ${OLK_HELP2MAN} --no-info --section=1 --name=${_name}
              --include=${OLK_DATA}/man/${_prog}.h2m --output=${_page} $<TARGET_FILE:${_prog}>
      COMMAND ${OLK_GZIP} -9nf ${_page}
      DEPENDS ${_prog} ${OLK_DATA}/man/${_prog}.h2m VERBATIM)
    list(APPEND _pages ${_page}.gz)
    install(FILES ${_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
  add_custom_target(olk_manpages ALL DEPENDS ${_pages})
else()
  message(WARNING "help2man not found: the manual pages are not built")
endif()

# The package's version is the program's own (2.07C.0061, a valid Debian upstream version as it is),
# taken from the one place the programs print it from; the Debian revision follows it.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/platform/ProgramVersion.h _version_line
     REGEX "kProgramVersion = \"[^\"]+\"")
string(REGEX REPLACE ".*kProgramVersion = \"([^\"]+)\".*" "\\1" OLK_PROGRAM_VERSION "${_version_line}")
set(OLK_DEB_REVISION 1)
set(OLK_DEB_VERSION ${OLK_PROGRAM_VERSION}-${OLK_DEB_REVISION})

# /usr/share/doc/olkmgr: the machine-readable copyright file and the compressed Debian changelog.
set(_docdir ${CMAKE_INSTALL_DATADIR}/doc/olkmgr)
install(FILES ${OLK_DATA}/debian/copyright DESTINATION ${_docdir})
configure_file(${OLK_DATA}/debian/changelog ${PROJECT_BINARY_DIR}/debian/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz
  COMMAND ${OLK_GZIP} -9nkf ${PROJECT_BINARY_DIR}/debian/changelog.Debian
  DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.Debian VERBATIM)
add_custom_target(olk_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz)
install(FILES ${PROJECT_BINARY_DIR}/debian/changelog.Debian.gz DESTINATION ${_docdir})

set(CPACK_PACKAGE_NAME olkmgr)
set(CPACK_PACKAGE_VENDOR "Orvalink")
set(CPACK_PACKAGE_CONTACT "OLKMGR maintainers <olkmgr@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configuration and diagnostics tool for Orvalink radio-telemetry nodes")
# Debian wants the extended description in lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "olkmgr edits a node's configuration, keeps it in .olc files and sends it to\n\
and receives it from a node on a serial port. olkctl does the same from the\n\
command line, and olknode-sim simulates a node on a pseudo-terminal.")
set(CPACK_PACKAGE_VERSION ${OLK_PROGRAM_VERSION})
set(CPACK_DEBIAN_PACKAGE_VERSION ${OLK_PROGRAM_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${OLK_DEB_REVISION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package manager runs the triggers of the MIME, desktop and icon databases by itself.
# Qt's own translations give the standard buttons and file dialogs the user's language too.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${OLK_DATA}/debian/postinst;${OLK_DATA}/debian/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
