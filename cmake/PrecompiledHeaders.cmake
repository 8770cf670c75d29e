# Precompiled headers: the Qt and GoogleTest headers nearly every file includes are
# parsed once per target instead of once per file. With clang (what the scripts build
# with) a test file then compiles in about half the time. gcc's precompiled headers are six
# times larger and every file reads them whole: a gcc build from scratch took no less
# time with them, so gcc goes without. ccache caches no compilation that uses them
# unless told to, so a build with ccache as its launcher goes without them too.
# A file must not lean on them: every file includes what it uses, and scripts/test.sh
# builds its first pass without them, where a missing include fails.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND NOT CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(rz7_precompiled_headers_default ON)
else()
  set(rz7_precompiled_headers_default OFF)
endif()
option(RZ7_PRECOMPILED_HEADERS "Precompile the common Qt and GoogleTest headers"
  ${rz7_precompiled_headers_default})

# The program's own code.
set(RZ7_PROGRAM_PCH
  <QtCore/QByteArray>
  <QtCore/QList>
  <QtCore/QObject>
  <QtCore/QPointer>
  <QtCore/QString>
  <QtCore/QStringList>
  <QtCore/QTimer>
  <QtWidgets/QApplication>
  <QtWidgets/QDialog>
  <QtWidgets/QLabel>
  <QtWidgets/QWidget>)

# The tests: the same, and the test frameworks.
set(RZ7_TEST_PCH
  ${RZ7_PROGRAM_PCH}
  <QtTest/QTest>
  <gtest/gtest.h>)

# Gives `target` the headers; `from` names a target whose precompiled headers it takes
# over instead of building its own (the compile options must be the same).
function(rz7_precompile_headers target)
  if(NOT RZ7_PRECOMPILED_HEADERS)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FROM" "HEADERS")
  if(arg_FROM)
    target_precompile_headers(${target} REUSE_FROM ${arg_FROM})
  else()
    target_precompile_headers(${target} PRIVATE ${arg_HEADERS})
  endif()
endfunction()
