# Writes the licences of the browser libraries the page carries: every
# package of panelhost/web_packages/package-lock.json (the libraries and
# what their distributed files bundle), with its version, its licence and
# the text of its licence file, in the lock file's order, so that the file
# is the same at every build.
#
#   cmake -DLOCK_FILE=.../package-lock.json -DMODULES=.../node_modules
#         -DOUTPUT=.../web-libraries-licences.txt -P WebPackageLicences.cmake
file(READ ${LOCK_FILE} lock)
string(JSON packages GET "${lock}" packages)
string(JSON count LENGTH "${packages}")
set(text "The libraries of this page, moveable.js and selecto.js, are the distributed\n")
string(APPEND text "files of the npm packages moveable and selecto; each bundles the packages it\n")
string(APPEND text "depends on. Every package, with its version and licence:\n")
math(EXPR last "${count} - 1")
set(bodies "")
foreach(index RANGE ${last})
    string(JSON path MEMBER "${packages}" ${index})
    if(path STREQUAL "")
        continue()
    endif()
    string(REGEX REPLACE "^.*node_modules/" "" name "${path}")
    string(JSON version GET "${packages}" "${path}" version)
    string(JSON licence ERROR_VARIABLE no_licence GET "${packages}" "${path}" license)
    if(no_licence)
        set(licence "(none named)")
    endif()
    string(APPEND text "\n  ${name} ${version}: ${licence}")
    file(GLOB licence_files "${MODULES}/${name}/LICEN[CS]E*" "${MODULES}/${name}/licen[cs]e*")
    list(SORT licence_files)
    string(APPEND bodies "\n\n==== ${name} ${version} (${licence})\n\n")
    if(licence_files)
        list(GET licence_files 0 licence_file)
        file(READ ${licence_file} body)
        string(APPEND bodies "${body}")
    else()
        string(APPEND bodies "The package carries no licence file; its package.json names the ${licence} licence.\n")
    endif()
endforeach()
file(WRITE ${OUTPUT} "${text}\n${bodies}")
