# The game's faces in the asset folder, each from its Debian package: DejaVu (fonts-dejavu-core)
# for Latin, Greek and Cyrillic; Noto for Arabic and Devanagari (fonts-noto-core) and CJK
# (fonts-noto-cjk, the Japanese face of its collection). The Noto fonts are cut down (hb-subset)
# to the characters the game's texts use: those of the sources' string literals, the assets,
# every po/*.po and data/font-characters.txt (digits, signs, a few words), collected by
# scripts/font-characters.py, so that a new text or catalogue cuts them again. DejaVu is cut
# down too in the browser, where every byte is downloaded; the desktop copies it whole, as it
# always has. The Debian package links every face to its package instead (cmake/Install.cmake).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(HB_SUBSET hb-subset REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(FONT_LICENSES ${CMAKE_SOURCE_DIR}/licenses/DejaVu-Fonts.txt ${CMAKE_SOURCE_DIR}/licenses/Noto-Fonts.txt)
# NAME=FILE: the face's name in the asset folder and the system file it comes from.
set(DEJAVU_DIR /usr/share/fonts/truetype/dejavu)
set(NOTO_DIR /usr/share/fonts/truetype/noto)
set(NOTO_CJK_DIR /usr/share/fonts/opentype/noto)
set(FONTS_WHOLE_ON_DESKTOP
  DejaVuSans-Bold.ttf=${DEJAVU_DIR}/DejaVuSans-Bold.ttf
  DejaVuSans.ttf=${DEJAVU_DIR}/DejaVuSans.ttf)
set(FONTS_CUT
  NotoSansArabic-Bold.ttf=${NOTO_DIR}/NotoSansArabic-Bold.ttf
  NotoSansArabic-Regular.ttf=${NOTO_DIR}/NotoSansArabic-Regular.ttf
  NotoSansDevanagari-Bold.ttf=${NOTO_DIR}/NotoSansDevanagari-Bold.ttf
  NotoSansDevanagari-Regular.ttf=${NOTO_DIR}/NotoSansDevanagari-Regular.ttf
  # One face of a collection comes out as a font of its own; it keeps the collection's name,
  # which the Debian package links to the collection.
  NotoSansCJK-Bold.ttc=${NOTO_CJK_DIR}/NotoSansCJK-Bold.ttc
  NotoSansCJK-Regular.ttc=${NOTO_CJK_DIR}/NotoSansCJK-Regular.ttc)
if(EMSCRIPTEN)
  list(APPEND FONTS_CUT ${FONTS_WHOLE_ON_DESKTOP})
  set(FONTS_COPIED "")
else()
  set(FONTS_COPIED ${FONTS_WHOLE_ON_DESKTOP})
endif()

file(GLOB_RECURSE FONT_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
list(FILTER FONT_TEXT_SOURCES EXCLUDE REGEX "/src/server/")
file(GLOB FONT_TEXT_DATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.json ${CMAKE_SOURCE_DIR}/po/*.po)
set(FONT_CHARACTERS ${CMAKE_BINARY_DIR}/font-characters.txt)
# The file keeps its time when its characters stay the same: the collection runs again after a
# change of a source, the cutting only after a change of the characters.
add_custom_command(OUTPUT ${FONT_CHARACTERS}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/font-characters.py ${FONT_CHARACTERS}
          ${FONT_TEXT_SOURCES} ${FONT_TEXT_DATA} ${CMAKE_SOURCE_DIR}/data/font-characters.txt
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/font-characters.py ${FONT_TEXT_SOURCES} ${FONT_TEXT_DATA}
          ${CMAKE_SOURCE_DIR}/data/font-characters.txt
  COMMENT "Collecting the characters of the game's texts" VERBATIM)

set(FONT_OUTPUTS "")
set(FONT_NAMES "")
foreach(entry IN LISTS FONTS_CUT FONTS_COPIED)
  string(REPLACE "=" ";" pair ${entry})
  list(GET pair 0 name)
  list(GET pair 1 file)
  list(APPEND FONT_NAMES ${name})
  set(FONT_${name}_SYSTEM ${file})
  set(output ${ASSET_OUT}/${name})
  if(entry IN_LIST FONTS_CUT)
    # hb-subset's own set of layout features holds what the game shapes with (kerning, the
    # Arabic joining forms, the Devanagari conjuncts; ShapedWordTest checks each); every
    # feature would keep the CJK face's forms for other languages too, at 2.5 times the bytes.
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ASSET_OUT}
      COMMAND ${HB_SUBSET} --font-file=${file} --face-index=0 --text-file=${FONT_CHARACTERS}
              --output-file=${output}
      DEPENDS ${FONT_CHARACTERS} ${file}
      COMMENT "Cutting ${name} down to the game's characters" VERBATIM)
  else()
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ASSET_OUT}
      COMMAND ${CMAKE_COMMAND} -E copy ${file} ${output}
      DEPENDS ${file} VERBATIM)
  endif()
  list(APPEND FONT_OUTPUTS ${output})
endforeach()
add_custom_target(tumblor_fonts ALL DEPENDS ${FONT_OUTPUTS})
