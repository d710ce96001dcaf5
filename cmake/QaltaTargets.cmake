# Common compile settings and helpers for the project's targets.

option(QALTA_DESK_TESTS "Also run the window tests that play a user on a real X server (Xvfb + openbox)" ON)
# A sanitized build is not what the package ships: its tests belong to the plain build.
include(CMakeDependentOption)
cmake_dependent_option(QALTA_PACKAGE_TESTS "Also make the Debian package and test it unpacked" ON
                       "NOT QALTA_SANITIZE" OFF)

add_library(qalta_warnings INTERFACE)
target_compile_options(qalta_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
target_compile_definitions(qalta_warnings INTERFACE
    QT_NO_CAST_FROM_BYTEARRAY QT_NO_NARROWING_CONVERSIONS_IN_CONNECT QT_USE_QSTRINGBUILDER)

if(QALTA_SANITIZE)
    target_compile_options(qalta_warnings INTERFACE
        -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
    target_link_options(qalta_warnings INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()

# Precompiled Qt headers, built twice per tree and reused by every widget target: once position
# independent for the libraries, once for the test programs (a header precompiled with -fPIC does not
# serve a -fPIE compilation). Each target compiling its own took most of a cold build.
set(QALTA_PCH_HEADERS <QtCore> <QtGui> <QtWidgets>)
add_library(qalta_pch_library OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
add_executable(qalta_pch_program EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
foreach(donor qalta_pch_library qalta_pch_program)
    target_link_libraries(${donor} PRIVATE Qt6::Widgets qalta_warnings)
    target_precompile_headers(${donor} PRIVATE ${QALTA_PCH_HEADERS})
endforeach()

# qalta_add_library(name SOURCES ... LIBS ... [WIDGETS])
function(qalta_add_library name)
    cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    # Window headers include their uic-generated form classes: consumers need those too.
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/include)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE qalta_warnings)
    if(ARG_WIDGETS)
        target_precompile_headers(${name} REUSE_FROM qalta_pch_library)
    endif()
endfunction()

# qalta_add_test(name SOURCES ... LIBS ... [DATABASE] [WIDGETS] [TIMEOUT s] [DESK [DESK_FILTER pattern]])
# DATABASE tests get the private PostgreSQL cluster of the run (fixture "pg").
# Window tests run offscreen. DESK registers the program once more, as <name>_desk, on the run's real X
# server with a window manager (fixture "desk", platform xcb), where focus and activation come from the
# window system as on a user's desk; DESK_FILTER (a GoogleTest filter) narrows that run to the tests that
# play a user. The desk tests take turns on the one screen.
# PROGRAM runs the tests of another test program already added, instead of building one; FILTER (a
# GoogleTest filter) narrows both runs (the desk run to DESK_FILTER when given).
function(qalta_add_test name)
    cmake_parse_arguments(ARG "DATABASE;WIDGETS;DESK" "TIMEOUT;DESK_FILTER;FILTER;PROGRAM" "SOURCES;LIBS" ${ARGN})
    set(program ${name})
    if(ARG_PROGRAM)
        set(program ${ARG_PROGRAM})
    else()
        add_executable(${name} ${ARG_SOURCES})
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} qalta_test_support GTest::gtest GTest::gmock
                                              qalta_warnings)
        if(ARG_WIDGETS)
            target_precompile_headers(${name} REUSE_FROM qalta_pch_program)
            target_link_libraries(${name} PRIVATE qalta_test_main_widgets Qt6::Widgets Qt6::Test)
        else()
            target_link_libraries(${name} PRIVATE qalta_test_main_core Qt6::Core)
        endif()
    endif()
    set(filter)
    if(ARG_FILTER)
        set(filter --gtest_filter=${ARG_FILTER})
    endif()
    add_test(NAME ${name} COMMAND ${program} --gtest_brief=1 ${filter})
    set(env "QT_QPA_PLATFORM=offscreen" "QALTA_TEST_PGENV=${CMAKE_BINARY_DIR}/pgtest.env"
            "QALTA_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "QALTA_BINARY_DIR=${CMAKE_BINARY_DIR}"
            "LC_ALL=C.UTF-8")
    if(QALTA_SANITIZE)
        list(APPEND env "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0"
                        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 600)
    endif()
    set(fixtures)
    if(ARG_DATABASE)
        list(APPEND fixtures pg)
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT})
    if(fixtures)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${fixtures}")
    endif()

    if(ARG_DESK AND QALTA_DESK_TESTS)
        set(args --gtest_brief=1)
        if(ARG_DESK_FILTER)
            list(APPEND args --gtest_filter=${ARG_DESK_FILTER})
        elseif(ARG_FILTER)
            list(APPEND args ${filter})
        endif()
        # CTest fixes a test's environment when it configures; the desk's display is known only once the
        # fixture has started it, so a wrapper reads it.
        add_test(NAME ${name}_desk
                 COMMAND ${PROJECT_SOURCE_DIR}/tests/desk_fixture.sh run ${CMAKE_BINARY_DIR} $<TARGET_FILE:${program}> ${args})
        list(TRANSFORM env REPLACE "^QT_QPA_PLATFORM=.*" "QT_QPA_PLATFORM=xcb")
        set_tests_properties(${name}_desk PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT}
                             FIXTURES_REQUIRED "${fixtures};desk" RESOURCE_LOCK desk LABELS desk)
    endif()
endfunction()
