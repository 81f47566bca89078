# A folder is a target: these functions take its sources from the folder and give it the shared precompiled header.

set(VM_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)

# The product's version is the project's, and every text that names it is made from this one.
file(CONFIGURE OUTPUT ${VM_GENERATED_DIR}/Product.h CONTENT [[#pragma once

namespace vm {

inline constexpr char ProductVersion[] = "@PROJECT_VERSION@";
/// The name and version that printouts carry, unless a workstation's setting "Application Name" says otherwise.
inline constexpr char ProductText[] = "Velmora @PROJECT_VERSION@";

}
]] @ONLY)

# Declares the precompiled header `pch_<kind>` of the given system headers.
function(_vm_precompiled_header kind)
    cmake_parse_arguments(ARG "" "" "HEADERS;LINKS" ${ARGN})
    file(CONFIGURE OUTPUT ${VM_GENERATED_DIR}/pch_${kind}.cpp CONTENT "")
    add_library(pch_${kind} OBJECT ${VM_GENERATED_DIR}/pch_${kind}.cpp)
    target_link_libraries(pch_${kind} PUBLIC ${ARG_LINKS})
    target_precompile_headers(pch_${kind} PRIVATE ${ARG_HEADERS})
endfunction()

set(_vm_core_headers <algorithm> <functional> <map> <memory> <optional> <ranges> <span> <variant> <vector>
    <QCoreApplication> <QDateTime> <QDir> <QFile> <QHash> <QLocale> <QPointer> <QRegularExpression> <QSet>
    <QStringList> <QTimer> <QVariant>)
set(_vm_widgets_headers ${_vm_core_headers} <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDialog>
    <QGroupBox> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QMenu> <QPainter> <QPlainTextEdit>
    <QPushButton> <QRadioButton> <QTabWidget> <QTableView> <QToolButton> <QTreeWidget>)

# Qt Test defines macros that name each folder, and no two folders could share a precompiled header with them.
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)

find_package(GTest REQUIRED)
include(GoogleTest)
_vm_precompiled_header(core HEADERS ${_vm_core_headers} LINKS Qt6::Core)
_vm_precompiled_header(widgets HEADERS ${_vm_widgets_headers} LINKS Qt6::Widgets)
_vm_precompiled_header(tests HEADERS ${_vm_widgets_headers} <QTest> <gmock/gmock.h> <gtest/gtest.h> <main/Printers.h>
    LINKS Qt6::Widgets Qt6::Test GTest::gmock)
target_include_directories(pch_tests PUBLIC ${PROJECT_SOURCE_DIR}/tests)

function(_vm_take_folder target kind)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp *.h)
    target_sources(${target} PRIVATE ${sources})
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${VM_GENERATED_DIR})
    target_link_libraries(${target} PUBLIC $<TARGET_PROPERTY:pch_${kind},INTERFACE_LINK_LIBRARIES>)
    target_precompile_headers(${target} REUSE_FROM pch_${kind})
endfunction()

# vm_library(<name> [WIDGETS] [MOC] [LINKS ...] [PRIVATE_LINKS ...])
# Without WIDGETS the library has Qt Core only. MOC is for folders whose classes declare signals.
function(vm_library name)
    cmake_parse_arguments(ARG "WIDGETS;MOC" "" "LINKS;PRIVATE_LINKS" ${ARGN})
    add_library(${name} STATIC)
    if(ARG_WIDGETS)
        _vm_take_folder(${name} widgets)
    else()
        _vm_take_folder(${name} core)
    endif()
    set_target_properties(${name} PROPERTIES AUTOMOC ${ARG_MOC})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
endfunction()

# vm_program(<name> [WIDGETS] [LINKS ...])
function(vm_program name)
    cmake_parse_arguments(ARG "WIDGETS" "" "LINKS" ${ARGN})
    add_executable(${name})
    if(ARG_WIDGETS)
        _vm_take_folder(${name} widgets)
    else()
        _vm_take_folder(${name} core)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
endfunction()

# vm_test_library(<name> [LINKS ...]): fixtures that several test programs share.
function(vm_test_library name)
    cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
    add_library(${name} STATIC)
    _vm_take_folder(${name} tests)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# vm_tests(<name> [LINKS ...]): the folder's tests as the program `<name>_tests`; CTest knows each as `<name>.Suite.Test`.
function(vm_tests name)
    cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
    add_executable(${name}_tests)
    _vm_take_folder(${name}_tests tests)
    set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/bin)
    target_link_libraries(${name}_tests PRIVATE test_main ${ARG_LINKS})
    gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# Adds every folder below the current one that has a CMakeLists.txt.
function(vm_add_subdirectories)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()
