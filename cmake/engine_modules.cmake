# The engine layer's modules. A module is one folder of src/ built as the static library
# icefishing_<folder>; its CMakeLists.txt declares what it builds on (other modules and outside
# libraries) with target_link_libraries.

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
endfunction()

