# The 64-bit Windows build: the same program and tests, which 64-bit Wine runs natively.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw_toolchain.cmake)
