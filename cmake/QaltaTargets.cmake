# Common compile settings and helpers for the project's targets.

add_library(qalta_warnings INTERFACE)
target_compile_options(qalta_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
target_compile_definitions(qalta_warnings INTERFACE
    QT_NO_CAST_FROM_BYTEARRAY QT_NO_NARROWING_CONVERSIONS_IN_CONNECT QT_USE_QSTRINGBUILDER)

if(QALTA_SANITIZE)
    target_compile_options(qalta_warnings INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(qalta_warnings INTERFACE -fsanitize=address,undefined)
endif()

# Precompiled Qt headers shared by the widget libraries.
set(QALTA_PCH_HEADERS <QtCore> <QtGui> <QtWidgets>)

# qalta_add_library(name SOURCES ... LIBS ... [WIDGETS])
function(qalta_add_library name)
    cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    # Window headers include their uic-generated form classes: consumers need those too.
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/include)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE qalta_warnings)
    if(ARG_WIDGETS)
        target_precompile_headers(${name} PRIVATE ${QALTA_PCH_HEADERS})
    endif()
endfunction()

# qalta_add_test(name SOURCES ... LIBS ... [DATABASE] [WIDGETS])
# DATABASE tests get the private PostgreSQL cluster of the run (fixture "pg").
function(qalta_add_test name)
    cmake_parse_arguments(ARG "DATABASE;WIDGETS" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} qalta_test_support GTest::gtest GTest::gmock qalta_warnings)
    if(ARG_WIDGETS)
        target_precompile_headers(${name} PRIVATE ${QALTA_PCH_HEADERS})
        target_link_libraries(${name} PRIVATE qalta_test_main_widgets Qt6::Widgets Qt6::Test)
    else()
        target_link_libraries(${name} PRIVATE qalta_test_main_core Qt6::Core)
    endif()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set(env "QT_QPA_PLATFORM=offscreen" "QALTA_TEST_PGENV=${CMAKE_BINARY_DIR}/pgtest.env"
            "QALTA_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "QALTA_BINARY_DIR=${CMAKE_BINARY_DIR}"
            "LC_ALL=C.UTF-8")
    if(QALTA_SANITIZE)
        list(APPEND env "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0"
                        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
    if(ARG_TIMEOUT)
        set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT})
    else()
        set_tests_properties(${name} PROPERTIES TIMEOUT 600)
    endif()
    if(ARG_DATABASE)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED pg)
    endif()
endfunction()
