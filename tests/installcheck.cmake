# Installs the build into a scratch prefix and checks what a desktop finds there: the
# program, its desktop entry (validated when desktop-file-validate is installed) and icon.
set(prefix "${BUILD_DIR}/install-check")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "install failed")
endif()

foreach(path bin/brevant share/applications/brevant.desktop share/icons/hicolor/48x48/apps/brevant.png)
    if(NOT EXISTS "${prefix}/${path}")
        message(FATAL_ERROR "missing after install: ${path}")
    endif()
endforeach()

find_program(VALIDATOR desktop-file-validate)
if(VALIDATOR)
    execute_process(COMMAND "${VALIDATOR}" "${prefix}/share/applications/brevant.desktop"
                    RESULT_VARIABLE valid OUTPUT_VARIABLE report ERROR_VARIABLE report)
    if(NOT valid EQUAL 0 OR NOT report STREQUAL "")
        message(FATAL_ERROR "desktop entry rejected:\n${report}")
    endif()
else()
    message(STATUS "desktop-file-validate not installed: entry not validated")
endif()
file(REMOVE_RECURSE "${prefix}")
