# gauge_module(<name> SOURCES <files...> RESOURCES <file.rc> [LIBRARIES <targets...>])
#
# In the modules build: <name>.gau in GAUGE_DIST_DIR, a freestanding PE32 DLL
# that exports Linkage and ImportTable and imports nothing.
# In the tests and fuzz builds: the static library <name>_code, the same
# module code compiled for i386 Linux, which unit tests and fuzz targets link.

# Flags that module code is compiled with in every build. The module has no
# C runtime behind it. (The analog modules' readings are computed in SSE2
# arithmetic: analog/CMakeLists.txt.)
#
# The stack: 32-bit Windows code keeps it aligned to 4 bytes, and so does
# module code, which holds no vectors and at most a double on the stack. So
# it neither assumes more on entry nor realigns to 16 for the calls it
# makes; where a frame wants a double 8-byte aligned the compiler, told
# that only 4 comes in, realigns that frame itself. Arguments are pushed
# just before each call, not stored into an area reserved on entry, which
# would have to be rebuilt after every stdcall callee popped its share.
# Stack probes matter only for frames larger than a 4 KB page, and the
# frame limit refuses any frame close to that at build time.
#
# The fuzz build compiles the same code natively with clang, which spells
# the stack alignment in one flag and has no outgoing argument area to drop.
set(GAUGE_MODULE_COMPILE_OPTIONS
    -O2 -ffreestanding -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables
    -fno-stack-protector
    $<$<CXX_COMPILER_ID:GNU>:-fno-tree-loop-distribute-patterns -mincoming-stack-boundary=2
    -mpreferred-stack-boundary=2 -mno-accumulate-outgoing-args -mno-stack-arg-probe>
    $<$<CXX_COMPILER_ID:Clang>:-mstack-alignment=4>
    -Wframe-larger-than=1024
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
    ${GAUGE_WARNING_OPTIONS})

set(GAUGE_MODULE_LINK_OPTIONS
    -nostdlib -nostartfiles -s
    -Wl,--entry,_gauge_library_entry@12
    -Wl,--no-insert-timestamp
    -Wl,--image-base,0x10000000
    -Wl,--dynamicbase
    -Wl,--subsystem,windows
    -Wl,--exclude-all-symbols
    -Wl,--disable-auto-import)

# The linker's own script for a DLL, less the five zero words it always
# writes as the end of an import list: a module imports nothing, so it gets
# no import directory at all rather than one that holds only its end.
function(write_freestanding_dll_script path)
    # With no input files the linker only prints its script and writes nothing.
    execute_process(COMMAND ${CMAKE_LINKER} -shared --verbose
                    OUTPUT_VARIABLE verbose ERROR_QUIET)
    string(REGEX REPLACE "^.*\n=+\n(.*)\n=+\n.*$" "\\1" script "${verbose}")
    string(REGEX REPLACE "[ \t]*/\\* These zeroes mark the end of the import list\\.  \\*/\n"
                         "" script "${script}")
    string(REPLACE "LONG (0); LONG (0); LONG (0); LONG (0); LONG (0);" "" script "${script}")
    if(NOT script MATCHES "SECTIONS")
        message(FATAL_ERROR "could not read the linker's DLL script from ${CMAKE_LINKER}")
    endif()
    file(WRITE ${path} "${script}\n")
endfunction()

if(GAUGE_BUILD STREQUAL "modules")
    # Every .gau, and nothing the tests alone need.
    add_custom_target(gauge_modules)
    set(GAUGE_MODULE_LINKER_SCRIPT ${CMAKE_BINARY_DIR}/freestanding_dll.ld)
    write_freestanding_dll_script(${GAUGE_MODULE_LINKER_SCRIPT})
    list(APPEND GAUGE_MODULE_LINK_OPTIONS -Wl,-T,${GAUGE_MODULE_LINKER_SCRIPT})
endif()

function(gauge_module name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;RESOURCES;LIBRARIES")
    set(frame ${PROJECT_SOURCE_DIR}/gauge_interface/module_frame.cpp)
    if(GAUGE_BUILD STREQUAL "modules")
        add_library(${name} MODULE ${ARG_SOURCES} ${frame} ${ARG_RESOURCES}
                    ${PROJECT_SOURCE_DIR}/gauge_interface/gauge_module.def)
        # The module's own folder is searched for headers and for the files
        # that its resource script names.
        target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
        target_link_libraries(${name} PRIVATE gauge_interface ${ARG_LIBRARIES} gcc)
        target_compile_options(${name} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${GAUGE_MODULE_COMPILE_OPTIONS}>)
        target_link_options(${name} PRIVATE ${GAUGE_MODULE_LINK_OPTIONS})
        add_dependencies(gauge_modules ${name})
        set_target_properties(${name} PROPERTIES
            PREFIX "" SUFFIX ".gau"
            LIBRARY_OUTPUT_DIRECTORY ${GAUGE_DIST_DIR})
    elseif(GAUGE_BUILD MATCHES "^(tests|fuzz)$")
        add_library(${name}_code STATIC ${ARG_SOURCES} ${frame})
        target_include_directories(${name}_code PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
        target_link_libraries(${name}_code PUBLIC gauge_interface ${ARG_LIBRARIES})
        target_compile_options(${name}_code PRIVATE ${GAUGE_MODULE_COMPILE_OPTIONS})
    endif()
endfunction()
