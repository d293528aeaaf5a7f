# release_version(<variable>): the version the release packages carry, the
# highest file version among the modules' version resources, read from the
# modules' resource scripts (toggles/*.rc, analog/*/*.rc), which the modules
# are built from. The release test checks it against the built modules.
function(release_version variable)
    file(GLOB scripts ${PROJECT_SOURCE_DIR}/toggles/*.rc ${PROJECT_SOURCE_DIR}/analog/*/*.rc)
    if(NOT scripts)
        message(FATAL_ERROR "no module resource script (toggles/*.rc, analog/*/*.rc)")
    endif()
    set(highest "0.0.0.0")
    foreach(script ${scripts})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script})
        file(STRINGS ${script} line REGEX "^FILEVERSION ")
        string(REGEX MATCH "([0-9]+), *([0-9]+), *([0-9]+), *([0-9]+)" found "${line}")
        if(NOT found)
            message(FATAL_ERROR "${script}: no FILEVERSION a, b, c, d line")
        endif()
        set(version "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}.${CMAKE_MATCH_4}")
        if(version VERSION_GREATER highest)
            set(highest ${version})
        endif()
    endforeach()
    set(${variable} ${highest} PARENT_SCOPE)
endfunction()
