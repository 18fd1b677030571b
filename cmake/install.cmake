# The installed layout: the program in bin/, its assets in share/vexlor/ (which the program finds
# as ../share/vexlor beside itself), the launcher entry, the icon in the hicolor theme and the
# AppStream metainfo. Included from the top-level CMakeLists.txt once the targets exist.
set(VEXLOR_APP_ID org.vexlor.Vexlor)

# --version prints the project version; a program still in its build folder uses the source assets.
target_compile_definitions(vexlor PRIVATE VEXLOR_VERSION="${PROJECT_VERSION}"
                                          VEXLOR_BUILD_DIR="$<TARGET_FILE_DIR:vexlor>")

install(TARGETS vexlor RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION share/vexlor PATTERN "README.md" EXCLUDE)

set(VEXLOR_DESKTOP_FILE ${CMAKE_SOURCE_DIR}/dist/${VEXLOR_APP_ID}.desktop)
set(VEXLOR_METAINFO_FILE ${CMAKE_BINARY_DIR}/dist/${VEXLOR_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/dist/${VEXLOR_APP_ID}.metainfo.xml.in ${VEXLOR_METAINFO_FILE} @ONLY)
install(FILES ${VEXLOR_DESKTOP_FILE} DESTINATION share/applications)
install(FILES ${VEXLOR_METAINFO_FILE} DESTINATION share/metainfo)

# The icon: the SVG as drawn, plus PNGs rendered from it for desktops that want bitmaps.
set(VEXLOR_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/icons/vexlor.svg)
find_program(VEXLOR_RSVG_CONVERT rsvg-convert)
if(NOT VEXLOR_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert (package librsvg2-bin) renders the icons: run scripts/setup.sh")
endif()
install(FILES ${VEXLOR_ICON_SVG} DESTINATION share/icons/hicolor/scalable/apps RENAME ${VEXLOR_APP_ID}.svg)
set(VEXLOR_ICON_PNGS)
foreach(size 16 24 32 48 64 128 256 512)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${VEXLOR_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
                     COMMAND ${VEXLOR_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${VEXLOR_ICON_SVG}
                     DEPENDS ${VEXLOR_ICON_SVG}
                     COMMENT "Rendering the ${size}x${size} icon" VERBATIM)
  list(APPEND VEXLOR_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(vexlor_icons ALL DEPENDS ${VEXLOR_ICON_PNGS})

if(VEXLOR_TESTS)
  target_compile_definitions(vexlor_tests PRIVATE VEXLOR_VERSION="${PROJECT_VERSION}")
  find_program(VEXLOR_DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(VEXLOR_APPSTREAMCLI appstreamcli)
  if(NOT VEXLOR_DESKTOP_FILE_VALIDATE OR NOT VEXLOR_APPSTREAMCLI)
    message(FATAL_ERROR "desktop-file-validate and appstreamcli (packages desktop-file-utils, appstream) "
                        "check the launcher entry: run scripts/setup.sh")
  endif()
  add_test(NAME Install.DesktopEntryValidates COMMAND ${VEXLOR_DESKTOP_FILE_VALIDATE} ${VEXLOR_DESKTOP_FILE})
  add_test(NAME Install.MetainfoValidates COMMAND ${VEXLOR_APPSTREAMCLI} validate --no-net ${VEXLOR_METAINFO_FILE})
endif()
