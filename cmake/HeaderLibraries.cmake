# Debian's header-only libraries (CLI11, nlohmann-json, Boost, dtl) for the cross
# compiler. It cannot be pointed at /usr/include, whose Linux C library
# headers would come before mingw-w64's own, so it gets a folder that holds
# only links to these libraries' folders there. Each is the imported target
# its package's CMake files define in the native builds, so that a target
# links the same names in every build.
set(HEADER_LIBRARIES_DIR ${CMAKE_BINARY_DIR}/header_libraries)
file(MAKE_DIRECTORY ${HEADER_LIBRARIES_DIR})

# header_library(TARGET FOLDER PACKAGE): /usr/include/FOLDER, from PACKAGE.
function(header_library target folder package)
    if(NOT IS_DIRECTORY /usr/include/${folder})
        message(FATAL_ERROR "/usr/include/${folder} is missing: install Debian's ${package}")
    endif()
    file(CREATE_LINK /usr/include/${folder} ${HEADER_LIBRARIES_DIR}/${folder} SYMBOLIC)
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    # An imported target's folders are system ones: their warnings are not ours.
    target_include_directories(${target} INTERFACE ${HEADER_LIBRARIES_DIR})
endfunction()

header_library(CLI11::CLI11 CLI libcli11-dev)
header_library(nlohmann_json::nlohmann_json nlohmann nlohmann-json3-dev)
header_library(Boost::headers boost libboost-dev)
header_library(dtl::dtl dtl libdtl-dev)
