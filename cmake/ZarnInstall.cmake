# Installation under any prefix, and the Debian package built from it by CPack.
#
# The program finds its data as <dir of the executable>/../share/zarngame, so the two
# destinations below are fixed rather than taken from GNUInstallDirs: a BINDIR or
# DATADIR moved elsewhere would install a program that cannot find its patterns.
if(NOT TARGET zarngame)
  return()
endif()

set(ZARN_APP_ID org.brenfold.ZarnGame)
set(ZARN_SCREENSHOT_URL "" CACHE STRING
  "Web address of docs/screenshot.png where it is published, for the AppStream metainfo (left out when empty)")
set(ZARN_MAINTAINER "ZarnGame developers <zarngame@brenfold.invalid>" CACHE STRING
  "Maintainer field of the Debian package")

# AppStream wants a web address for a screenshot; a file in the package does not
# validate. Without a published copy the metainfo carries none rather than a made-up one.
set(ZARN_SCREENSHOTS "")
if(ZARN_SCREENSHOT_URL)
  string(CONCAT ZARN_SCREENSHOTS
    "  <screenshots>\n"
    "    <screenshot type=\"default\">\n"
    "      <caption>The field before the first game, with the start tile</caption>\n"
    "      <caption xml:lang=\"ja\">スタート前の盤</caption>\n"
    "      <image>${ZARN_SCREENSHOT_URL}</image>\n"
    "    </screenshot>\n"
    "  </screenshots>\n")
endif()
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
configure_file(${packaging}/${ZARN_APP_ID}.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/packaging/${ZARN_APP_ID}.metainfo.xml @ONLY)

# Debian looks for the license in share/doc/<package>/copyright, in its machine-readable
# format; the holder and the text come from LICENSE word for word, so the two cannot
# drift apart. MIT's text is what that format calls Expat.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n+(Permission[^\n].*)$")
  message(FATAL_ERROR "LICENSE holds no copyright line followed by the permission text")
endif()
set(ZARN_COPYRIGHT_HOLDER "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" body)
# Every line of a field's text begins with a blank, and an empty one is a full stop.
string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" body "${body}")
string(REPLACE "\n" "\n " ZARN_LICENSE_BODY " ${body}")
configure_file(${packaging}/copyright.in ${PROJECT_BINARY_DIR}/packaging/copyright @ONLY)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)

# The changelog of a package that is its own upstream is share/doc/<package>/changelog.gz;
# its newest entry must be this version.
file(STRINGS ${packaging}/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^zarngame \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "the newest entry of packaging/changelog is not ${PROJECT_VERSION}: ${newest}")
endif()

file(STRINGS ${packaging}/zarngame.6 title LIMIT_COUNT 1)
if(NOT title MATCHES "\"ZarnGame ${PROJECT_VERSION}\"")
  message(FATAL_ERROR "the manual page's title line does not name ZarnGame ${PROJECT_VERSION}: ${title}")
endif()

# Debian keeps manual pages and changelogs compressed at the most, without a time stamp
# in the archive. Made while configuring, so that an install needs nothing built but the
# program.
foreach(pair "zarngame.6|zarngame.6.gz" "changelog|changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  execute_process(COMMAND gzip -9 -n -c ${packaging}/${from}
    OUTPUT_FILE ${PROJECT_BINARY_DIR}/packaging/${to} RESULT_VARIABLE gzipped)
  if(NOT gzipped EQUAL 0)
    message(FATAL_ERROR "cannot compress packaging/${from}: ${gzipped}")
  endif()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${packaging}/${from})
endforeach()
set(manpage ${PROJECT_BINARY_DIR}/packaging/zarngame.6.gz)

# Debian's policy puts a game's program into /usr/games; other systems and a player's own
# prefix keep bin/. The data stays in share/zarngame either way, which ../share/zarngame
# from games/ reaches as well as from bin/.
option(ZARN_GAMES_LAYOUT "Install the program into games/ rather than bin/, as Debian's policy has it (the .deb sets it)" OFF)
if(ZARN_GAMES_LAYOUT)
  set(ZARN_PROGRAM_DIR games)
else()
  set(ZARN_PROGRAM_DIR bin)
endif()

install(TARGETS zarngame RUNTIME DESTINATION ${ZARN_PROGRAM_DIR})
# The sound backend, a module only the program opens: private, so in a folder of its
# own, which ../lib/zarngame reaches from games/ as from bin/.
install(TARGETS zarn_sound_module LIBRARY DESTINATION lib/zarngame)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/res/data/ DESTINATION share/zarngame)
install(FILES ${packaging}/${ZARN_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${ZARN_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/res/icons/hicolor DESTINATION share/icons)
install(FILES ${manpage} DESTINATION share/man/man6)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_BINARY_DIR}/packaging/copyright
  ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION share/doc/zarngame)
if(EXISTS ${PROJECT_SOURCE_DIR}/docs/screenshot.png)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/screenshot.png DESTINATION share/doc/zarngame)
endif()

# Installs into a temporary prefix, validates what landed and starts the installed copy.
add_test(NAME install_prefix
  COMMAND bash ${packaging}/install_test.sh ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${ZARN_PROGRAM_DIR})
set_tests_properties(install_prefix PROPERTIES LABELS e2e TIMEOUT 240)

# The program and its sound module as built carry the protections (skipped without Debian's devscripts).
if(ZARN_HARDENED AND CMAKE_BUILD_TYPE IN_LIST ZARN_HARDENED_CONFIGS)
  add_test(NAME hardening
    COMMAND bash ${packaging}/check_hardening.sh $<TARGET_FILE:zarngame> ${PROJECT_BINARY_DIR}
      $<TARGET_FILE:zarn_sound_module>)
  set_tests_properties(hardening PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 60)
endif()

# cpack -G DEB in the build folder: zarngame_<version>_<arch>.deb for /usr.
set(CPACK_PACKAGE_NAME zarngame)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Brenfold)
set(CPACK_PACKAGE_CONTACT "${ZARN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour-block puzzle with a Japanese user interface")
# The long description as Debian shows it: lines of under 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Blocks ride a conveyor in along the bottom row of a field four columns\n"
  "wide; lift a column by one cell to let the conveyor feed the gap. Four\n"
  "blocks of one colour in a row, a column or a diagonal vanish, and every\n"
  "further line before the next move earns a wild white block. Three levels,\n"
  "two high-score tables, tile pictures of your choice, sound effects and\n"
  "background music.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZARN_MAINTAINER}")
# The libraries come from dpkg-shlibdeps; what the program opens by path does not show
# there: the soundfont for the music and a font with the Japanese glyphs.
find_program(ZARN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ZARN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6, libsdl2-mixer-2.0-0, ")
endif()
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
  "timgm6mb-soundfont | fluid-soundfont-gm, fonts-ipafont-gothic | fonts-noto-cjk")
# Qt's own texts (the buttons of the message boxes and the file dialog) in Japanese, and
# Qt's wayland platform for a desktop that has no X server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
set(CPACK_GENERATOR DEB)
# No ldconfig calls for the private sound module (see the script).
set(CPACK_POST_BUILD_SCRIPTS ${packaging}/drop_ldconfig.cmake)
# A .deb of a build configured without the games layout installs and runs, but is no
# Debian game: say so when it is made.
if(NOT ZARN_GAMES_LAYOUT)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/packaging/cpack_project.cmake)
  file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
    "if(CPACK_GENERATOR STREQUAL \"DEB\")\n"
    "  message(WARNING \"configure with -DZARN_GAMES_LAYOUT=ON for a Debian package: the program belongs in /usr/games\")\n"
    "endif()\n")
endif()
include(CPack)
