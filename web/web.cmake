# The browser edition's page: tumblor.js and tumblor.wasm, the assets packed into tumblor.data
# (unpacked to /assets before main), the page's own files beside them, and the game's icon.
set(WEB_PAGE_FILES index.html manifest.webmanifest sw.js)
list(TRANSFORM WEB_PAGE_FILES PREPEND ${CMAKE_SOURCE_DIR}/web/ OUTPUT_VARIABLE WEB_PAGE_SOURCES)
set_target_properties(tumblor PROPERTIES SUFFIX ".js" LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js;${CMAKE_SOURCE_DIR}/web/a11y.js")
target_link_options(tumblor PRIVATE
  "SHELL:--preload-file ${ASSET_OUT}@/assets"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/a11y.js"
  -lidbfs.js
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  # The ranking server's client (platform/web/HttpClient.cpp).
  -sFETCH=1
  -sEXPORTED_FUNCTIONS=_main,_tumblor_dump,_tumblor_page_point,_tumblor_clickable,_tumblor_verify,_tumblor_a11y,_tumblor_a11y_press
  -sEXPORTED_RUNTIME_METHODS=ccall
  # What SDL's audio calls: its context resumed on the first tap or key, and its callback.
  # Read from a file, since the names begin with a dollar sign.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-audio-deps.json)
add_custom_command(TARGET tumblor POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_PAGE_SOURCES} ${CMAKE_BINARY_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/org.tumblor.tumblor.svg ${CMAKE_BINARY_DIR}/icon.svg
  COMMENT "Copying the page's files")
