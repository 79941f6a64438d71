# Installation like every desktop application, and the Debian package built
# from it by CPack (`make package`).
include(GNUInstallDirs)

set(KUMOZA_MAINTAINER "The Kumoza developers <kumoza@users.noreply.github.com>")
# The Debian changelog wants the release date in the mail form.
execute_process(COMMAND date -u -R -d "${KUMOZA_RELEASE_DATE} 12:00:00"
                OUTPUT_VARIABLE KUMOZA_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${PROJECT_BINARY_DIR}/packaging)
configure_file(${packaging}/${KUMOZA_APP_ID}.metainfo.xml.in ${generated}/${KUMOZA_APP_ID}.metainfo.xml @ONLY)
configure_file(${packaging}/changelog.in ${generated}/changelog @ONLY)
# Debian's documentation rule: the changelog compressed with gzip -9n.
add_custom_command(OUTPUT ${generated}/changelog.gz
                   COMMAND gzip -9nc ${generated}/changelog > ${generated}/changelog.gz
                   DEPENDS ${generated}/changelog VERBATIM)
add_custom_target(kumoza_changelog ALL DEPENDS ${generated}/changelog.gz)

install(TARGETS kumoza RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${packaging}/${KUMOZA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${generated}/${KUMOZA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icons the art tool paints from the same drawing as the window icon.
set(icons ${PROJECT_SOURCE_DIR}/ui/looks/assets/hicolor)
foreach(size 16 32 48 64 128 256)
  install(FILES ${icons}/${size}x${size}/apps/${KUMOZA_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${icons}/scalable/apps/${KUMOZA_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${packaging}/copyright ${generated}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kumoza)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT ${KUMOZA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KUMOZA_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # kumoza_<version>_<architecture>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/kumoza/kumoza)
# Depends: computed by dpkg-shlibdeps from the libraries the program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces the windows and documents use, pLaTeX with dvipdfmx for the
# documents, and Qt's Japanese texts for the standard buttons and dialogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, texlive-lang-japanese, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "seat-change tool for Japanese classrooms
Kumoza helps a teacher carry out a classroom seat change: it numbers the
desks at random, writes the lottery slips and the seat-number sheet, checks
the numbers the students drew, and writes the seating chart, with or without
kana readings. Its files are Shift_JIS text; its documents are for pLaTeX.

クモザは教室の席替えを手伝います。机に座席番号をランダムに付け、くじと
座席番号表を作り、生徒が引いた番号を調べ、座席表をふりがな付きまたは
ふりがななしで作ります。ファイルは Shift_JIS、書類は pLaTeX 用です。")
include(CPack)
