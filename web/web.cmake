# The browser edition's page: tumblor.js and tumblor.wasm, the assets packed into tumblor.data
# (unpacked to /assets before main), the page's own files beside them, and the game's icon.
set(WEB_PAGE_FILES index.html page.js manifest.webmanifest sw.js)
list(TRANSFORM WEB_PAGE_FILES PREPEND ${CMAKE_SOURCE_DIR}/web/ OUTPUT_VARIABLE WEB_PAGE_SOURCES)
# The page's scripts run before the module starts: pre.js, durable.js (the settings folder in
# IndexedDB) and a11y.js (the screen's buttons mirrored for a screen reader).
set(WEB_PRE_JS ${CMAKE_SOURCE_DIR}/web/pre.js ${CMAKE_SOURCE_DIR}/web/durable.js ${CMAKE_SOURCE_DIR}/web/a11y.js)
set_target_properties(tumblor PROPERTIES SUFFIX ".js" LINK_DEPENDS "${WEB_PRE_JS}")
target_link_options(tumblor PRIVATE
  "SHELL:--preload-file ${ASSET_OUT}@/assets"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/durable.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/a11y.js"
  -lidbfs.js
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  # The ranking server's client (platform/web/HttpClient.cpp).
  -sFETCH=1
  -sEXPORTED_FUNCTIONS=_main,_tumblor_dump,_tumblor_page_point,_tumblor_clickable,_tumblor_verify,_tumblor_stop,_tumblor_cancel_press,_tumblor_a11y,_tumblor_a11y_press,_tumblor_page_texts
  -sEXPORTED_RUNTIME_METHODS=ccall
  # What SDL's audio calls: its context resumed on the first tap or key, and its callback.
  # Read from a file, since the names begin with a dollar sign.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-audio-deps.json)
# Copied whenever one changes, whether or not the game is linked again.
list(TRANSFORM WEB_PAGE_FILES PREPEND ${CMAKE_BINARY_DIR}/ OUTPUT_VARIABLE WEB_PAGE_COPIES)
add_custom_command(OUTPUT ${WEB_PAGE_COPIES} ${CMAKE_BINARY_DIR}/icon.svg
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_PAGE_SOURCES} ${CMAKE_BINARY_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/org.tumblor.tumblor.svg ${CMAKE_BINARY_DIR}/icon.svg
  DEPENDS ${WEB_PAGE_SOURCES} ${CMAKE_SOURCE_DIR}/data/org.tumblor.tumblor.svg
  COMMENT "Copying the page's files")
add_custom_target(tumblor_page ALL DEPENDS ${WEB_PAGE_COPIES} ${CMAKE_BINARY_DIR}/icon.svg)

# The home screen's maskable icon: the same picture inside the safe circle (its middle 80 %),
# on the icon's own background to the edges.
set(ICON_SVG ${CMAKE_SOURCE_DIR}/data/org.tumblor.tumblor.svg)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ICON_SVG})
file(READ ${ICON_SVG} ICON_TEXT)
set(ICON_BOX "viewBox=\"0 0 1080 1080\">")
string(FIND "${ICON_TEXT}" "${ICON_BOX}" ICON_BOX_AT)
if(ICON_BOX_AT LESS 0)
  message(FATAL_ERROR "${ICON_SVG}: no ${ICON_BOX} to widen for the maskable icon")
endif()
string(REPLACE "${ICON_BOX}" "viewBox=\"-135 -135 1350 1350\">\n  <rect x=\"-135\" y=\"-135\" width=\"1350\" height=\"1350\" fill=\"#FBE7C6\"/>"
  ICON_TEXT "${ICON_TEXT}")
file(WRITE ${CMAKE_BINARY_DIR}/icon-maskable.svg "${ICON_TEXT}")
