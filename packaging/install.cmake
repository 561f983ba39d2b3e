# Installing Lullopy like any other program, and its Debian package.
#
#   bin/lullopy, bin/lullopy-sim       the program and its simulated twin
#   libexec/lullopy/plany, plany.exe   the clip player, off the users' PATH
#   share/lullopy/                     pictures (*.bgi) and clips (*.wav)
#   share/applications, share/icons, share/man/man6, share/doc/lullopy
#
# The stage directory stays as it is; this only says where things go.
include(GNUInstallDirs)

# The programs find their files by these relations alone (the program looks
# in <bin>/../share/lullopy, plany in <libexec>/lullopy/../../share/lullopy,
# the command processor's PATH gets <bin>/../libexec/lullopy), so a layout
# that breaks them is refused here rather than installed broken.
function(lullopy_require_layout from to want)
  file(RELATIVE_PATH got "/${from}" "/${to}")
  if(IS_ABSOLUTE "${from}" OR IS_ABSOLUTE "${to}" OR NOT got STREQUAL want)
    message(FATAL_ERROR "Lullopy looks for its files in ${want} from ${from}, but this layout "
                        "puts them in ${to}; keep CMAKE_INSTALL_BINDIR, LIBEXECDIR and DATADIR "
                        "at their defaults (bin, libexec, share)")
  endif()
endfunction()
set(LULLOPY_HELPER_INSTALL_DIR ${CMAKE_INSTALL_LIBEXECDIR}/lullopy)
set(LULLOPY_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/lullopy)
lullopy_require_layout(${CMAKE_INSTALL_BINDIR} ${LULLOPY_DATA_INSTALL_DIR} ../share/lullopy)
lullopy_require_layout(${CMAKE_INSTALL_BINDIR} ${LULLOPY_HELPER_INSTALL_DIR} ../libexec/lullopy)
lullopy_require_layout(${LULLOPY_HELPER_INSTALL_DIR} ${LULLOPY_DATA_INSTALL_DIR} ../../share/lullopy)

install(TARGETS lullopy lullopy-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS plany RUNTIME DESTINATION ${LULLOPY_HELPER_INSTALL_DIR})
# The stage's plany.exe is a symbolic link to plany and is installed as one.
install(FILES $<TARGET_FILE_DIR:plany>/plany.exe DESTINATION ${LULLOPY_HELPER_INSTALL_DIR})

# The data files are named after their sources, as assets/ makes them.
file(GLOB picture_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/pictures/*.svg)
file(GLOB clip_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/clips/*.clip)
set(data_files)
foreach(source IN LISTS picture_sources clip_sources)
  get_filename_component(name ${source} NAME_WE)
  get_filename_component(kind ${source} LAST_EXT)
  if(kind STREQUAL ".svg")
    list(APPEND data_files ${LULLOPY_STAGE_DIR}/${name}.bgi)
  else()
    list(APPEND data_files ${LULLOPY_STAGE_DIR}/${name}.wav)
  endif()
endforeach()
install(FILES ${data_files} DESTINATION ${LULLOPY_DATA_INSTALL_DIR})

# The desktop's view of the program: menu entry, icon and manual page, made
# at build time into packaging/ of the build directory.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)
set(icon_svg ${PROJECT_SOURCE_DIR}/assets/icon/lullopy.svg)
set(desktop_dir ${CMAKE_BINARY_DIR}/packaging)
set(desktop_outputs)
foreach(size 48 128 256)
  set(png ${desktop_dir}/icons/${size}x${size}/lullopy.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${desktop_dir}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon_svg}
    DEPENDS ${icon_svg}
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
  list(APPEND desktop_outputs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# The manual page gets the version filled in; gzip's -n leaves the name and
# time out, so the same page makes the same package.
configure_file(${PROJECT_SOURCE_DIR}/man/lullopy.6 ${desktop_dir}/lullopy.6 @ONLY)
set(man_gz ${desktop_dir}/lullopy.6.gz)
add_custom_command(
  OUTPUT ${man_gz}
  COMMAND ${GZIP} -9 -n -c ${desktop_dir}/lullopy.6 > ${man_gz}
  DEPENDS ${desktop_dir}/lullopy.6
  COMMENT "Compressing the manual page"
  VERBATIM)
list(APPEND desktop_outputs ${man_gz})
add_custom_target(desktop_files ALL DEPENDS ${desktop_outputs})

install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lullopy.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/NOTICE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

# The Debian package: `make package` (or cpack in the build directory).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lullopy)
set(CPACK_PACKAGE_VENDOR "The Lullopy developers")
set(CPACK_PACKAGE_CONTACT "The Lullopy developers <lullopy@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sing-along nursery songs for small children")
# CPack puts the summary above it as the package's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A child picks one of thirteen nursery songs from a menu; the words appear
with their syllables spread out, a highlight bar hops from syllable to
syllable in time with a square-wave tune, and pictures and little animations
go with the words, on a 640x480 screen in 16 colours.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The build keeps its debug information; the package does not need it.
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
