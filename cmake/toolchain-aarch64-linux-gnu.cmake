# Cross-builds for Linux aarch64 with Debian's cross compiler and the arm64 -dev packages
# installed through multiarch (scripts/packages-arm64.txt). Tests run under user-mode qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Multiarch keeps arm64 libraries in /usr/lib/aarch64-linux-gnu and architecture-independent
# headers in /usr/include, shared with the host: search the host tree too (ONLY would miss
# /usr/include), while the library architecture above picks the arm64 libraries. Programs run
# at build time are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# Test programs (and test discovery) run under user-mode qemu. It finds the arm64 loader and
# libraries where multiarch puts them (/lib/ld-linux-aarch64.so.1, /usr/lib/aarch64-linux-gnu).
# No "-L /usr/aarch64-linux-gnu": with that prefix, a forked child of a dynamically linked
# program spins before its first system call under Debian's qemu 7.2, so tests that fork hang.
find_program(QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_AARCH64})
