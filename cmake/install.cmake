# Installing the game (GNUInstallDirs): the binary, its content under
# share/vroomtrail (found relative to the binary, see app/content_folder.h),
# the launcher's desktop entry, icons, AppStream metainfo and a man page; and
# CPack's Debian package of the same files.
if(EMSCRIPTEN)
  return()
endif()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(VT_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(VT_HELP2MAN help2man REQUIRED)
find_program(VT_GZIP gzip REQUIRED)

# The application's id names the entry, the icon and the metainfo.
file(STRINGS ${CMAKE_SOURCE_DIR}/content/settings.toml vt_id_line REGEX "^packageId *=")
string(REGEX REPLACE "^packageId *= *\"([^\"]+)\".*" "\\1" VT_APP_ID "${vt_id_line}")

set(vt_pkg ${CMAKE_BINARY_DIR}/packaging)
set(vt_icon_sizes 16 24 32 48 64 128 256 512)
file(GLOB vt_lang_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/lang/*.toml)

add_custom_command(
  OUTPUT ${vt_pkg}/${VT_APP_ID}.desktop ${vt_pkg}/${VT_APP_ID}.metainfo.xml
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/packaging/make-entries.py --content ${CMAKE_SOURCE_DIR}/content
          --version ${PROJECT_VERSION} --date ${VT_RELEASE_DATE} --binary vroomtrail --out ${vt_pkg}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/make-entries.py ${CMAKE_SOURCE_DIR}/content/settings.toml ${vt_lang_files}
  COMMENT "Desktop entry and metainfo")

set(vt_icons)
foreach(size IN LISTS vt_icon_sizes)
  add_custom_command(
    OUTPUT ${vt_pkg}/icons/${size}/${VT_APP_ID}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${vt_pkg}/icons/${size}
    COMMAND ${VT_RSVG_CONVERT} -w ${size} -h ${size} ${CMAKE_SOURCE_DIR}/packaging/icon.svg
            -o ${vt_pkg}/icons/${size}/${VT_APP_ID}.png
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/icon.svg)
  list(APPEND vt_icons ${vt_pkg}/icons/${size}/${VT_APP_ID}.png)
endforeach()

# The man page is the command line's own --help and --version, so it never
# says something the binary does not do.
add_custom_command(
  OUTPUT ${vt_pkg}/vroomtrail.6.gz
  COMMAND ${VT_HELP2MAN} --no-info --section=6 --name "ride an endless road through traffic"
          --output=${vt_pkg}/vroomtrail.6 $<TARGET_FILE:vroomtrail>
  COMMAND ${VT_GZIP} -9nf ${vt_pkg}/vroomtrail.6
  DEPENDS vroomtrail
  COMMENT "Man page from vroomtrail --help")

add_custom_command(
  OUTPUT ${vt_pkg}/changelog.gz
  COMMAND ${VT_GZIP} -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${vt_pkg}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)

add_custom_target(vt_package_files ALL DEPENDS ${vt_pkg}/${VT_APP_ID}.desktop ${vt_icons} ${vt_pkg}/vroomtrail.6.gz
                                               ${vt_pkg}/changelog.gz)

install(TARGETS vroomtrail RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET vroomtrail_window)
  install(TARGETS vroomtrail_window LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/games/vroomtrail)
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vroomtrail)
install(FILES ${vt_pkg}/${VT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${vt_pkg}/${VT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS vt_icon_sizes)
  install(FILES ${vt_pkg}/icons/${size}/${VT_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${VT_APP_ID}.svg)
install(FILES ${vt_pkg}/vroomtrail.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${vt_pkg}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: library dependencies from dpkg-shlibdeps, and what no
# library scan finds: the fonts the text is drawn with, the link opener and
# the pictures-folder lookup.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vroomtrail)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vroomtrail Team")
set(CPACK_PACKAGE_CONTACT "Vroomtrail Team <team@vroomtrail.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade riding game on an endless road through traffic")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Hold to speed up and steer along an endless road through three lanes of\n"
    "traffic, collecting coins and power-ups. Coins unlock 25 vehicles and 10\n"
    "road backgrounds in a garage. Plays with keyboard, mouse, touch or gamepad,\n"
    "in 19 languages.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk, xdg-utils, xdg-user-dirs")
set(CPACK_STRIP_FILES ON)
include(CPack)
