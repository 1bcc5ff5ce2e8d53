# Installation under any prefix; debian/ builds the Debian package from it.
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
# format: debian/copyright, installed by every install. It must carry LICENSE's holder
# and text word for word (MIT's text is what that format calls Expat), so the two cannot
# drift apart.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n+(Permission[^\n].*)$")
  message(FATAL_ERROR "LICENSE holds no copyright line followed by the permission text")
endif()
set(holder "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" body)
# Every line of a field's text begins with a blank, and an empty one is a full stop.
string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" body "${body}")
string(REPLACE "\n" "\n " body " ${body}")
set(copyright ${PROJECT_SOURCE_DIR}/debian/copyright)
file(READ ${copyright} debian_copyright)
string(FIND "${debian_copyright}" "\nCopyright: ${holder}\nLicense: Expat\n" holder_at)
string(FIND "${debian_copyright}" "\nLicense: Expat\n${body}\n" body_at)
if(holder_at LESS 0 OR body_at LESS 0)
  message(FATAL_ERROR "debian/copyright does not carry the holder and the text of LICENSE as an Expat license")
endif()
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/LICENSE ${copyright})

# The changelog of a package that is its own upstream is share/doc/<package>/changelog.gz,
# and the Debian package's changelog is the same file: its newest entry must be this version.
set(changelog ${PROJECT_SOURCE_DIR}/debian/changelog)
file(STRINGS ${changelog} newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^zarngame \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "the newest entry of debian/changelog is not ${PROJECT_VERSION}: ${newest}")
endif()

file(STRINGS ${packaging}/zarngame.6 title LIMIT_COUNT 1)
if(NOT title MATCHES "\"ZarnGame ${PROJECT_VERSION}\"")
  message(FATAL_ERROR "the manual page's title line does not name ZarnGame ${PROJECT_VERSION}: ${title}")
endif()

# Debian keeps manual pages and changelogs compressed at the most, without a time stamp
# in the archive. Made while configuring, so that an install needs nothing built but the
# program.
foreach(from ${packaging}/zarngame.6 ${changelog})
  get_filename_component(name ${from} NAME)
  execute_process(COMMAND gzip -9 -n -c ${from}
    OUTPUT_FILE ${PROJECT_BINARY_DIR}/packaging/${name}.gz RESULT_VARIABLE gzipped)
  if(NOT gzipped EQUAL 0)
    message(FATAL_ERROR "cannot compress ${from}: ${gzipped}")
  endif()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${from})
endforeach()
set(manpage ${PROJECT_BINARY_DIR}/packaging/zarngame.6.gz)

# Debian's policy puts a game's program into /usr/games; other systems and a player's own
# prefix keep bin/. The data stays in share/zarngame either way, which ../share/zarngame
# from games/ reaches as well as from bin/.
option(ZARN_GAMES_LAYOUT "Install the program into games/ rather than bin/, as Debian's policy has it (debian/rules sets it)" OFF)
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
include(ZarnInstalledReadme)
zarn_installed_readme(${PROJECT_SOURCE_DIR}/README.md ${PROJECT_BINARY_DIR}/packaging/README.md readme_pictures)
install(FILES ${PROJECT_BINARY_DIR}/packaging/README.md ${readme_pictures} ${copyright}
  ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION share/doc/zarngame)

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
