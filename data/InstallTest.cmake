# Installs the desktop identity into a scratch prefix, checks each file's place, and lets AppStream
# check the installed tree as a whole (metainfo, its launchable desktop entry and the icons together).
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${SCRATCH} --component data
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
# The binary the desktop entry starts, beside the desktop files.
if(WITH_APP)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${SCRATCH} --component app
    RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${SCRATCH}/${BINDIR}/tarvolind)
    message(FATAL_ERROR "the application binary was not installed to ${BINDIR}")
  endif()
  file(STRINGS ${SCRATCH}/${DATADIR}/applications/${APP_ID}.desktop exec REGEX "^Exec=")
  if(NOT exec STREQUAL "Exec=tarvolind")
    message(FATAL_ERROR "the desktop entry starts ${exec}, not the installed binary")
  endif()
endif()
foreach(f
    ${DATADIR}/applications/${APP_ID}.desktop
    ${DATADIR}/metainfo/${APP_ID}.metainfo.xml
    ${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg
    ${DATADIR}/icons/hicolor/symbolic/apps/${APP_ID}-symbolic.svg)
  if(NOT EXISTS ${SCRATCH}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
execute_process(COMMAND appstreamcli validate-tree --no-net ${SCRATCH} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate-tree failed on the installed files")
endif()
file(REMOVE_RECURSE ${SCRATCH})
