# Every target of ours builds at -Wall -Wextra with no warning left standing.
add_library(zarn_options INTERFACE)
target_compile_options(zarn_options INTERFACE -Wall -Wextra -Wpedantic -Werror=return-type)
if(ZARN_WERROR)
  target_compile_options(zarn_options INTERFACE -Werror)
endif()
if(ZARN_SANITIZE)
  target_compile_options(zarn_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(zarn_options INTERFACE -fsanitize=address,undefined)
endif()
# ThreadSanitizer, for the sound module's threads (README, "Testing"): it cannot be
# combined with AddressSanitizer, so it is a build of its own.
option(ZARN_TSAN "Build with ThreadSanitizer" OFF)
if(ZARN_TSAN)
  target_compile_options(zarn_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(zarn_options INTERFACE -fsanitize=thread)
endif()
