# Checked builds: AddressSanitizer and UndefinedBehaviorSanitizer for everything built
# here (RZ7_SANITIZE), and libFuzzer's coverage for the fuzz targets (RZ7_FUZZ, clang
# only). Any finding stops the program at once, so a test or a fuzz run fails on it.
# The bounds checks of the standard library and of Qt's inline containers are switched
# on as well: an index outside a std::array or a QList is then caught even where the
# memory next to it belongs to the program (ASan alone would not see it).
add_compile_options(
  -fsanitize=address,undefined
  -fno-sanitize-recover=all
  -fno-omit-frame-pointer)
add_compile_definitions(_GLIBCXX_ASSERTIONS QT_FORCE_ASSERTS)
add_link_options(-fsanitize=address,undefined)

if(RZ7_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "RZ7_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage for the fuzzer in every object; only the fuzz targets link libFuzzer itself.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
