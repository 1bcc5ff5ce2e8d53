include(GoogleTest)

# zarn_test_code_flags(<target>)
# The tests' own sources are most of what a build compiles, and their speed matters
# little: they are built at -O1 with line tables only. What they test, the libraries,
# keeps the build's flags, and a Debug build stays as it is.
function(zarn_test_code_flags target)
  target_compile_options(${target} PRIVATE "$<$<NOT:$<CONFIG:Debug>>:-O1;-g1>")
endfunction()

# zarn_add_test(NAME <name> LABEL <area> SOURCES <files...> LIBS <targets...>
#               [ENV <variable=value>] [DEFINES <name=value...>])
# One GoogleTest executable whose cases CTest runs one by one under the area's label.
# Without BUILD_TESTING there is no such target, so whatever a test needs goes in here.
function(zarn_add_test)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS;ENV;DEFINES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main zarn_options)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  # Golden files are found from the top of the source tree (platform/testing/golden_file.h).
  target_compile_definitions(${T_NAME} PRIVATE ${T_DEFINES} ZARN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  zarn_test_code_flags(${T_NAME})
  gtest_discover_tests(${T_NAME}
    PROPERTIES LABELS ${T_LABEL} ENVIRONMENT "${T_ENV}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# zarn_add_bench(NAME <name> SOURCES <files...> LIBS <targets...>)
function(zarn_add_bench)
  if(NOT ZARN_BENCH)
    return()
  endif()
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    return()
  endif()
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark zarn_options)
  target_include_directories(${B_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()

# With ZARN_FUZZ every library of ours is compiled for coverage, whichever fuzzer ends up
# linking it: libFuzzer steers only by the branches it can see, and a parser in a library
# without the instrumentation is a wall to it. Executables are left alone; a fuzzer's own
# sources get the full -fsanitize=fuzzer below.
if(ZARN_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  target_compile_options(zarn_options INTERFACE
    $<$<NOT:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>>:-fsanitize=fuzzer-no-link>)
  target_link_options(zarn_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# zarn_add_fuzzer(NAME <name> SOURCES <files...> LIBS <targets...> CORPUS <dir> DICT <file>
#                 [ARGS <libFuzzer flags...>])
# Built only with ZARN_FUZZ under clang. CTest replays the committed corpus and then
# fuzzes for a few seconds, so every CI run exercises the parser a little further. The
# dictionary holds the format's keywords and magic numbers, which random bytes seldom hit.
function(zarn_add_fuzzer)
  if(NOT ZARN_FUZZ OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  cmake_parse_arguments(F "" "NAME;CORPUS;LABEL;DICT" "SOURCES;LIBS;ARGS" ${ARGN})
  if(NOT F_DICT)
    message(FATAL_ERROR "fuzzer ${F_NAME} has no DICT: give it the keywords of its format")
  endif()
  add_executable(${F_NAME} ${F_SOURCES})
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS} zarn_options)
  target_include_directories(${F_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  set(work ${PROJECT_BINARY_DIR}/fuzz-work/${F_NAME})
  file(MAKE_DIRECTORY ${work})
  add_test(NAME ${F_NAME}
    COMMAND ${F_NAME} -max_total_time=20 -rss_limit_mb=1024 -timeout=10 -dict=${F_DICT} ${F_ARGS}
      ${work} ${F_CORPUS})
  # Each keeps a core busy for its whole time: started first, the short tests fill in
  # around them.
  set_tests_properties(${F_NAME} PROPERTIES LABELS "${F_LABEL};fuzz" TIMEOUT 120 COST 20)
  set_property(GLOBAL APPEND PROPERTY ZARN_FUZZERS ${F_NAME})
endfunction()

# The libraries of ours that `target` links, directly or through other targets.
function(zarn_project_libraries target out)
  set(found)
  set(queue ${target})
  set(seen ${target})
  while(queue)
    list(POP_FRONT queue t)
    set(links)
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(more ${t} ${property})
      if(more)
        list(APPEND links ${more})
      endif()
    endforeach()
    foreach(link ${links})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(NOT TARGET ${link} OR link IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${link})
      get_target_property(imported ${link} IMPORTED)
      if(imported)
        continue()
      endif()
      list(APPEND queue ${link})
      get_target_property(type ${link} TYPE)
      if(type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
        list(APPEND found ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Once every folder has declared its targets: a test that fails when a fuzzer links code
# of ours that was built without coverage, so that no new target starts out blind.
function(zarn_check_fuzzer_coverage)
  get_property(fuzzers GLOBAL PROPERTY ZARN_FUZZERS)
  if(NOT fuzzers)
    return()
  endif()
  set(check ${PROJECT_SOURCE_DIR}/fuzz/check_coverage.sh)
  set(command)
  foreach(fuzzer ${fuzzers})
    zarn_project_libraries(${fuzzer} libraries)
    list(APPEND command --target ${fuzzer} "$<TARGET_OBJECTS:${fuzzer}>")
    foreach(library ${libraries})
      get_target_property(type ${library} TYPE)
      if(type STREQUAL "OBJECT_LIBRARY")
        list(APPEND command "$<TARGET_OBJECTS:${library}>")
      else()
        list(APPEND command "$<TARGET_FILE:${library}>")
      endif()
    endforeach()
  endforeach()
  add_test(NAME fuzzers_see_their_code COMMAND bash ${check} ${CMAKE_NM} ${command})
  # The same check on an object built without coverage next to one built with it: it must
  # name exactly the first, or it could pass on a build that sees nothing.
  set(blind ${PROJECT_BINARY_DIR}/fuzz-check)
  file(WRITE ${blind}/blind.cpp "int Blind(int x) { return x > 1 ? x : 0; }\n")
  file(WRITE ${blind}/seen.cpp "int Seen(int x) { return x > 1 ? x : 0; }\n")
  add_library(fuzz_check_blind OBJECT ${blind}/blind.cpp)
  add_library(fuzz_check_seen OBJECT ${blind}/seen.cpp)
  target_link_libraries(fuzz_check_seen PRIVATE zarn_options)
  add_test(NAME fuzzers_see_their_code_finds_blind COMMAND bash ${check} ${CMAKE_NM}
    --target sample "$<TARGET_OBJECTS:fuzz_check_blind>" "$<TARGET_OBJECTS:fuzz_check_seen>")
  set_tests_properties(fuzzers_see_their_code_finds_blind PROPERTIES
    PASS_REGULAR_EXPRESSION "^sample: [^\n]*blind\\.cpp\\.o has no coverage\n2 objects with code, 1 without coverage\n$")
  set_tests_properties(fuzzers_see_their_code fuzzers_see_their_code_finds_blind PROPERTIES LABELS fuzz)
endfunction()
cmake_language(DEFER CALL zarn_check_fuzzer_coverage)
