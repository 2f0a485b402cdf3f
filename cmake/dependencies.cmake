# Libraries the project links; scripts/setup installs their Debian packages.
find_package(SQLite3 REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
if(ICEFISHING_TESTS)
    find_package(GTest REQUIRED)
endif()
find_package(Threads REQUIRED)

# Bullet's collision world, through CMake's own find module (not Bullet's config files).
find_package(Bullet MODULE REQUIRED)
add_library(icefishing_bullet INTERFACE)
target_include_directories(icefishing_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(icefishing_bullet INTERFACE ${BULLET_LIBRARIES})

# Recast/Detour ship no CMake files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
add_library(icefishing_recast INTERFACE)
target_include_directories(icefishing_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(icefishing_recast INTERFACE ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

# The desktop window: SDL2 and OpenGL ES 3.0 (Mesa's libGLESv2 on desktops).
# An Android build adds SDL's own source tree first, which makes the target (docs/android.md).
if(NOT TARGET SDL2::SDL2)
    find_package(SDL2 REQUIRED)
endif()
# SDL2_mixer plays the game's sounds (its CMake package, as Debian ships it).
if(NOT TARGET SDL2_mixer::SDL2_mixer)
    find_package(SDL2_mixer REQUIRED)
endif()
find_library(GLESV2_LIBRARY GLESv2 REQUIRED)
# glTF models: Debian's build of tinygltf (with its own JSON and image decoders).
find_package(TinyGLTF REQUIRED)
find_path(STB_INCLUDE_DIR stb/stb_truetype.h REQUIRED)
add_library(icefishing_stb INTERFACE)
target_include_directories(icefishing_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
