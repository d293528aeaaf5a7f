# Cross build of the host for Windows: the same mingw-w64 i686 toolchain as
# the modules', in its posix thread model, whose libstdc++ has std::thread
# and std::mutex (on winpthreads); the win32 model that the modules are
# built with, and need no threads from, has neither.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-i686.cmake)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
