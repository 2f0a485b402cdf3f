# The engine layer's modules and the check of what each includes.
#
# A module is one folder of src/ built as the static library icefishing_<folder>; its
# CMakeLists.txt declares what it builds on (other modules and outside libraries) with
# target_link_libraries. icefishing_check_includes() puts a library on the list that the
# module_includes test reads: every header a library's sources include must belong to the library
# itself, to a module or library it declares, or to the standard library and the system
# (cmake/check_module_includes.cmake).

# The module in the current folder. Its sources are the folder's .cpp files; it shares core's
# precompiled header unless NO_PRECOMPILED_HEADER is given.
function(icefishing_engine_module name)
    cmake_parse_arguments(PARSE_ARGV 1 module "NO_PRECOMPILED_HEADER" "" "")
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    set_property(GLOBAL APPEND PROPERTY ICEFISHING_ENGINE_MODULES ${name})
    add_library(icefishing_${name} STATIC ${sources})
    target_include_directories(icefishing_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    if(NOT name STREQUAL "core" AND NOT module_NO_PRECOMPILED_HEADER)
        target_precompile_headers(icefishing_${name} REUSE_FROM icefishing_core)
    endif()
    icefishing_check_includes(icefishing_${name} ${name} ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# Checks the includes of the sources in `folders` against what `target` links; `name` is how
# messages call it.
function(icefishing_check_includes target name)
    set_property(GLOBAL APPEND PROPERTY ICEFISHING_CHECKED_TARGETS ${target})
    set_property(TARGET ${target} PROPERTY ICEFISHING_CHECK_NAME ${name})
    set_property(TARGET ${target} PROPERTY ICEFISHING_CHECK_FOLDERS ${ARGN})
endfunction()

# Writes the checked libraries, their folders and what they link, for the module_includes test.
# Called once every library has been declared.
function(icefishing_write_module_table file)
    get_property(targets GLOBAL PROPERTY ICEFISHING_CHECKED_TARGETS)
    set(table "# Written by cmake/engine_modules.cmake: the libraries whose includes are checked.\n")
    string(APPEND table "set(CHECKED_TARGETS \"${targets}\")\n")
    foreach(target IN LISTS targets)
        get_target_property(name ${target} ICEFISHING_CHECK_NAME)
        get_target_property(folders ${target} ICEFISHING_CHECK_FOLDERS)
        get_target_property(links ${target} LINK_LIBRARIES)
        if(NOT links)
            set(links "")
        endif()
        string(APPEND table "set(${target}_NAME \"${name}\")\n")
        string(APPEND table "set(${target}_FOLDERS \"${folders}\")\n")
        string(APPEND table "set(${target}_LINKS \"${links}\")\n")
    endforeach()
    file(WRITE ${file} "${table}")
endfunction()
