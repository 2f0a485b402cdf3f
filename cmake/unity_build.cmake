# Unity builds: a target's sources compiled in batches of a few, each batch one translation unit,
# so that the headers its sources share are read and compiled once per batch, not once per source.
# Sources with their own compile definitions are compiled alone (CMake leaves them out of the
# batches). A source whose names at namespace scope would clash with another's in one unit is
# compiled alone too: list it in the target's folder with icefishing_compile_alone().
option(ICEFISHING_UNITY_BUILD "Compile the larger targets' sources in batches (unity builds)" ON)
set(ICEFISHING_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")

# Compiles each of `targets` in unity batches (when ICEFISHING_UNITY_BUILD is on).
function(icefishing_unity_build)
    if(NOT ICEFISHING_UNITY_BUILD)
        return()
    endif()
    foreach(target IN LISTS ARGN)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                              UNITY_BUILD_BATCH_SIZE ${ICEFISHING_UNITY_BATCH_SIZE})
    endforeach()
endfunction()

# Compiles each of the given sources (paths from the current folder) in a unit of its own.
function(icefishing_compile_alone)
    set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
