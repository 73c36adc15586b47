# Shared build rules: one warnings target, core libraries that may not link Qt,
# and helpers that register test executables with CTest.

# Includes are named from their room: "platform/TextFile.h", "toolkit/LineMemo.h",
# "levelfile/LevelReader.h" (a folder of mapwright), "core/Launcher.h" (a folder
# of modgate). The folder names of the two programs never repeat.
include_directories(${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/mapwright ${PROJECT_SOURCE_DIR}/modgate)

add_library(project_warnings INTERFACE)
target_compile_options(project_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
if(WERROR)
    target_compile_options(project_warnings INTERFACE -Werror)
endif()

# add_core_library(name SOURCES ... DEPS ...)
# A core library holds the rules of a program. It links only the C++ standard
# library, `platform` and other core libraries, never Qt.
function(add_core_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    foreach(dep IN LISTS ARG_DEPS)
        if(dep MATCHES "Qt")
            message(FATAL_ERROR "core library ${name} may not link ${dep}")
        endif()
    endforeach()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE project_warnings)
    set_property(GLOBAL APPEND PROPERTY CORE_LIBRARIES ${name})
endfunction()

# What most of the build's time goes to is parsing Qt's widget headers and
# GoogleTest again in every file, and optimising test code nobody profiles. So
# each Qt target parses those headers once, as a precompiled header, and test
# sources are compiled for debugging (-Og) while the code they test keeps the
# build type's optimisation.
set(QT_WIDGET_HEADERS
    <QApplication> <QCheckBox> <QComboBox> <QLabel> <QLineEdit> <QListWidget> <QPainter> <QPlainTextEdit>
    <QPushButton> <QSlider> <QTabWidget> <QTableView> <QTimer> <QToolButton> <QWidget>)
set(STANDARD_HEADERS <algorithm> <cstdint> <filesystem> <functional> <memory> <optional> <string> <vector>)

# use_qt_widget_headers(target): the target's sources include Qt's widget headers.
function(use_qt_widget_headers target)
    target_precompile_headers(${target} PRIVATE ${QT_WIDGET_HEADERS} ${STANDARD_HEADERS})
endfunction()

function(set_up_test_target name window)
    target_compile_options(${name} PRIVATE -Og)
    if(window)
        target_link_libraries(${name} PRIVATE qt_test_main Qt6::Test GTest::gtest project_warnings)
        target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <QTest> ${QT_WIDGET_HEADERS} ${STANDARD_HEADERS})
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main project_warnings)
        target_precompile_headers(${name} PRIVATE <gtest/gtest.h> ${STANDARD_HEADERS})
    endif()
endfunction()

# add_core_test(name SOURCES ... DEPS ...): a GoogleTest executable without a display.
function(add_core_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    set_up_test_target(${name} FALSE)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()

# add_window_test(name SOURCES ... DEPS ...): a GoogleTest executable that builds
# real Qt windows on the offscreen platform.
function(add_window_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    set_up_test_target(${name} TRUE)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# add_confined_test(name [WINDOW] SOURCES ... DEPS ...): a GoogleTest executable
# whose batches really remove and copy folders. It runs in a confinement where
# the system is read-only and only a private /tmp is writable, so a batch that
# goes astray can touch nothing but its own scratch folders.
find_program(BWRAP_PROGRAM bwrap REQUIRED)
function(add_confined_test name)
    cmake_parse_arguments(ARG "WINDOW" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    set_up_test_target(${name} ${ARG_WINDOW})
    add_test(NAME ${name}
        # /tmp first, so a checkout or build under /tmp stays visible.
        COMMAND ${BWRAP_PROGRAM} --ro-bind / / --tmpfs /tmp
                --ro-bind ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}
                --ro-bind ${PROJECT_BINARY_DIR} ${PROJECT_BINARY_DIR}
                --dev /dev --proc /proc --unshare-net
                --die-with-parent --setenv TMPDIR /tmp --setenv QT_QPA_PLATFORM offscreen
                $<TARGET_FILE:${name}>)
endfunction()
