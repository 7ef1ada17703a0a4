# What `cmake --install` puts under the prefix; debian/ packages it (dh_auto_install) with
# TUMBLOR_DEBIAN. Paths follow GNUInstallDirs; the game finds its data folder from its own
# executable, so a staged (DESTDIR) or moved tree runs as well as an installed one.
set(TUMBLOR_APP_ID org.tumblor.tumblor)
set(TUMBLOR_RELEASE_DATE 2026-12-25)
# Where docs/screenshots/ is published, for software centres showing the metainfo.
set(TUMBLOR_SCREENSHOT_URL "https://tumblor.example.org/screenshots" CACHE STRING
    "Public address of the folder holding docs/screenshots/")
set(DATA_IN ${CMAKE_SOURCE_DIR}/data)
set(DATA_OUT ${CMAKE_BINARY_DIR}/data)
find_program(GZIP gzip REQUIRED)

# The icon, drawn from the game's own shapes by its own painter.
add_executable(tumblor_icon app/icon/IconTool.cpp)
target_link_libraries(tumblor_icon PRIVATE tumblor_app)
# The sizes the desktop's icon theme looks for first, and a large one for software centres.
set(TUMBLOR_ICON_SIZES 48 64 128 256 512)
set(ICON_PNGS)
foreach(size IN LISTS TUMBLOR_ICON_SIZES)
  set(png ${DATA_OUT}/icons/${size}/${TUMBLOR_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DATA_OUT}/icons/${size}
    COMMAND ${CMAKE_COMMAND} -E env TUMBLOR_DATA_DIR=${ASSET_OUT} $<TARGET_FILE:tumblor_icon> ${png} ${size}
    DEPENDS tumblor_icon tumblor_assets
    COMMENT "Drawing the ${size} px icon")
  list(APPEND ICON_PNGS ${png})
endforeach()

configure_file(${DATA_IN}/${TUMBLOR_APP_ID}.metainfo.xml.in ${DATA_OUT}/${TUMBLOR_APP_ID}.metainfo.xml @ONLY)
configure_file(${DATA_IN}/tumblor.6 ${DATA_OUT}/tumblor.6 @ONLY)
# Compressed, without a time stamp, as Debian ships manual pages and changelogs.
set(MAN_GZ ${DATA_OUT}/tumblor.6.gz)
set(CHANGELOG_GZ ${DATA_OUT}/changelog.gz)
add_custom_command(OUTPUT ${MAN_GZ} ${CHANGELOG_GZ}
  COMMAND ${GZIP} -9nkf ${DATA_OUT}/tumblor.6
  COMMAND ${GZIP} -9nc ${CMAKE_SOURCE_DIR}/CHANGELOG.md > ${CHANGELOG_GZ}
  DEPENDS ${DATA_OUT}/tumblor.6 ${CMAKE_SOURCE_DIR}/CHANGELOG.md)
# The desktop entry and the metainfo with their translations from po/, merged by msgfmt.
set(DESKTOP_OUT ${DATA_OUT}/${TUMBLOR_APP_ID}.desktop)
set(METAINFO_OUT ${DATA_OUT}/translated/${TUMBLOR_APP_ID}.metainfo.xml)
add_custom_command(OUTPUT ${DESKTOP_OUT} ${METAINFO_OUT}
  COMMAND ${MSGFMT} --desktop --template=${DATA_IN}/${TUMBLOR_APP_ID}.desktop -d ${CMAKE_SOURCE_DIR}/po -o ${DESKTOP_OUT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DATA_OUT}/translated
  COMMAND ${MSGFMT} --xml --template=${DATA_OUT}/${TUMBLOR_APP_ID}.metainfo.xml -d ${CMAKE_SOURCE_DIR}/po -o ${METAINFO_OUT}
  DEPENDS ${PO_FILES} ${CMAKE_SOURCE_DIR}/po/LINGUAS ${DATA_IN}/${TUMBLOR_APP_ID}.desktop
          ${DATA_OUT}/${TUMBLOR_APP_ID}.metainfo.xml)
add_custom_target(tumblor_data ALL DEPENDS ${ICON_PNGS} ${MAN_GZ} ${CHANGELOG_GZ} ${DESKTOP_OUT} ${METAINFO_OUT})

install(TARGETS tumblor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TUMBLOR_DEBIAN)
  # The fonts come from Debian's own packages, linked rather than copied, as Debian wants of a
  # font every package may share: whole, so a name on the ranking in any of their scripts shows.
  install(DIRECTORY ${ASSET_OUT}/ DESTINATION ${TUMBLOR_DATA_DIR} PATTERN "*.ttf" EXCLUDE PATTERN "*.ttc" EXCLUDE)
  foreach(name IN LISTS FONT_NAMES)
    file(RELATIVE_PATH target ${TUMBLOR_FULL_DATA_DIR} ${FONT_${name}_SYSTEM})
    install(CODE "file(CREATE_LINK ${target} \$ENV{DESTDIR}${TUMBLOR_FULL_DATA_DIR}/${name} SYMBOLIC)")
  endforeach()
else()
  install(DIRECTORY ${ASSET_OUT}/ DESTINATION ${TUMBLOR_DATA_DIR})
  # A Debian package gets these from debhelper (debian/copyright, dh_installchangelogs).
  install(FILES ${CMAKE_SOURCE_DIR}/debian/copyright ${CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
install(FILES ${DESKTOP_OUT} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${METAINFO_OUT} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS TUMBLOR_ICON_SIZES)
  install(FILES ${DATA_OUT}/icons/${size}/${TUMBLOR_APP_ID}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${DATA_IN}/${TUMBLOR_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
