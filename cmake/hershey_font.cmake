# Font 2, the stroked lyric font, is made at build time from the Hershey
# simplex font of Debian's hershey-fonts-data: tools/fontgen turns the glyph
# strokes into a C++ table, so the program reads no font file when it runs.
set(HERSHEY_JHF_FILE /usr/share/hershey-fonts/futural.jhf CACHE FILEPATH
    "Hershey simplex font (futural.jhf) from the hershey-fonts-data package")
if(NOT EXISTS ${HERSHEY_JHF_FILE})
  message(FATAL_ERROR "${HERSHEY_JHF_FILE} not found: install the Debian package "
                      "hershey-fonts-data (scripts/install-deps.sh does it)")
endif()

add_executable(lullopy_fontgen ${PROJECT_SOURCE_DIR}/tools/fontgen/fontgen.cpp)
# A build tool, not part of what is shipped, so it stays out of the stage.
set_target_properties(lullopy_fontgen PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools/fontgen)

set(HERSHEY_FONT_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/generated/hershey_simplex.cpp)
add_custom_command(
  OUTPUT ${HERSHEY_FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND lullopy_fontgen ${HERSHEY_JHF_FILE} ${HERSHEY_FONT_SOURCE}
  DEPENDS lullopy_fontgen ${HERSHEY_JHF_FILE}
  COMMENT "Generating the stroked font from ${HERSHEY_JHF_FILE}"
  VERBATIM)
