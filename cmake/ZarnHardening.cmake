# The protections Debian builds its own packages with (dpkg-buildflags with
# hardening=+all), for every optimised build of every target: the program reads
# bitmaps, settings and sound files a player may have been handed. Debug builds are
# left alone: _FORTIFY_SOURCE needs the optimiser, and the sanitizers check more.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

option(ZARN_HARDENING "Build optimised builds with stack protection, fortified functions, PIE and full RELRO" ON)

set(ZARN_HARDENED_CONFIGS Release RelWithDebInfo MinSizeRel)
set(ZARN_HARDENED OFF)
if(NOT ZARN_HARDENING OR ZARN_SANITIZE OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  return()
endif()

set(ZARN_HARDENED ON)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

set(zarn_hardening_compile -fstack-protector-strong)
# A compiler that defines its own level would warn of the redefinition (an error
# under ZARN_WERROR).
list(APPEND zarn_hardening_compile -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
# Both depend on the target: x86 and arm64 have them, others may not.
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "ZARN_HAS${flag}" known)
  check_cxx_compiler_flag(${flag} ${known})
  if(${known})
    list(APPEND zarn_hardening_compile ${flag})
  endif()
endforeach()

string(REPLACE ";" "," zarn_configs "${ZARN_HARDENED_CONFIGS}")
set(zarn_release "$<CONFIG:${zarn_configs}>")
foreach(flag ${zarn_hardening_compile})
  add_compile_options("$<${zarn_release}:${flag}>")
endforeach()
# Relocations read-only after start-up, and every symbol bound then, so no table of
# pointers stays writable while the game runs.
add_link_options("$<${zarn_release}:LINKER:-z,relro>" "$<${zarn_release}:LINKER:-z,now>")
