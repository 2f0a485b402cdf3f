# Checks that every library of the module table (cmake/engine_modules.cmake) includes only headers
# of its own folders, of the modules and outside libraries it links, and of the standard library or
# the system, and that the modules do not depend on each other in a cycle. Run by the
# module_includes test:
#   cmake -DMODULE_TABLE=<table> -DSOURCE_DIR=<project root> -P check_module_includes.cmake
# Each fault is reported as the file, the include and what the library would have to declare.

cmake_minimum_required(VERSION 3.25)
include(${MODULE_TABLE})

# Outside libraries as "name ~ header pattern ~ link pattern": a header whose path matches the
# first pattern belongs to the library whose link item matches the second.
set(OUTSIDE_LIBRARIES
    "Bullet ~ ^(bt[A-Z]|Bullet|LinearMath/) ~ icefishing_bullet"
    "Recast/Detour ~ ^(Recast|Detour) ~ icefishing_recast"
    "SQLite ~ ^sqlite3\\.h$ ~ SQLite"
    "SDL2 ~ ^SDL ~ SDL2"
    "SDL2_mixer ~ ^SDL2/SDL_mixer ~ SDL2_mixer"
    "OpenGL ES ~ ^(GLES[0-9]*|EGL|KHR)/ ~ GLESv2"
    "stb ~ ^stb/ ~ icefishing_stb"
    "tinygltf ~ ^tiny_gltf\\.h$ ~ TinyGLTF"
    "glm ~ ^glm/ ~ glm"
    "nlohmann json ~ ^nlohmann/ ~ nlohmann_json")

# ---- Which library each folder belongs to ----
foreach(target IN LISTS CHECKED_TARGETS)
    foreach(folder IN LISTS ${target}_FOLDERS)
        file(RELATIVE_PATH relative ${SOURCE_DIR} ${folder})
        # Includes name a folder below src/ or app/: "physics/collider.h", "sim/simulator.h".
        string(REGEX REPLACE "^(src|app)/" "" include_prefix "${relative}")
        set(OWNER_${include_prefix} ${target})
    endforeach()
endforeach()

set(faults "")
# Adds one fault; the arguments are the parts of its message.
macro(fault)
    string(CONCAT fault_message ${ARGN})
    string(APPEND faults "  ${fault_message}\n")
endmacro()

# ---- Includes ----
foreach(target IN LISTS CHECKED_TARGETS)
    set(name ${${target}_NAME})
    set(links ${${target}_LINKS})
    foreach(folder IN LISTS ${target}_FOLDERS)
        file(GLOB sources ${folder}/*.h ${folder}/*.cpp)
        foreach(source IN LISTS sources)
            file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
            file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
            foreach(line IN LISTS includes)
                string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" spelled "${line}")
                set(header ${CMAKE_MATCH_1})
                if(spelled MATCHES "^\"")
                    # A project header: the folder it names decides whose it is.
                    string(REGEX MATCH "^([^/]+)/" has_folder "${header}")
                    if(NOT has_folder)
                        continue()  # beside the including file
                    endif()
                    set(prefix ${CMAKE_MATCH_1})
                    set(owner "${OWNER_${prefix}}")
                    if(owner STREQUAL "")
                        fault("${shown}: #include \"${header}\" names no module's folder")
                    elseif(NOT owner STREQUAL target AND NOT owner IN_LIST links)
                        fault("${shown}: #include \"${header}\" is a header of "
                              "${${owner}_NAME} (${owner}), which ${name} does not declare: add "
                              "it to target_link_libraries(${target} ...)")
                    endif()
                else()
                    foreach(entry IN LISTS OUTSIDE_LIBRARIES)
                        string(REPLACE " ~ " ";" entry "${entry}")
                        list(GET entry 0 library)
                        list(GET entry 1 header_pattern)
                        list(GET entry 2 link_pattern)
                        if(header MATCHES "${header_pattern}")
                            set(linked FALSE)
                            foreach(link IN LISTS links)
                                if(link MATCHES "${link_pattern}")
                                    set(linked TRUE)
                                endif()
                            endforeach()
                            if(NOT linked)
                                fault("${shown}: #include <${header}> is a header of ${library}, "
                                      "which ${name} does not link")
                            endif()
                        endif()
                    endforeach()
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()

# ---- No cycles among the libraries ----
# Depth-first search over the checked libraries that each links; `path` is the chain so far.
function(visit target path)
    if(target IN_LIST path)
        list(APPEND path ${target})
        list(JOIN path " -> " chain)
        set_property(GLOBAL APPEND PROPERTY CYCLES "${chain}")
        return()
    endif()
    get_property(done GLOBAL PROPERTY VISITED)
    if(target IN_LIST done)
        return()
    endif()
    list(APPEND path ${target})
    foreach(link IN LISTS ${target}_LINKS)
        if(link IN_LIST CHECKED_TARGETS)
            visit(${link} "${path}")
        endif()
    endforeach()
    set_property(GLOBAL APPEND PROPERTY VISITED ${target})
endfunction()
foreach(target IN LISTS CHECKED_TARGETS)
    visit(${target} "")
endforeach()
get_property(cycles GLOBAL PROPERTY CYCLES)
foreach(cycle IN LISTS cycles)
    fault("the libraries depend on each other in a cycle: ${cycle}")
endforeach()

if(faults)
    message(FATAL_ERROR "The module graph is broken:\n${faults}")
endif()
list(LENGTH CHECKED_TARGETS count)
message(STATUS "The includes of ${count} libraries match their declared dependencies")
