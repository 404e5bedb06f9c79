# What `cmake --install` puts under the prefix: the program, its XML module, its fonts and their
# outlines, the sample, the tips file, and the desktop's entry, file type and icons. The program finds
# its fonts in share/velmorant/fonts beside its bin folder, and its module in lib/velmorant.
include(GNUInstallDirs)
install(TARGETS velmorant RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS velmorant_xml LIBRARY DESTINATION ${VELMORANT_XML_MODULE_INSTALL_DIR})
install(DIRECTORY ${VELMORANT_FONT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velmorant/fonts
        PATTERN "*.stamp" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/resources/samples/sample.qjf DESTINATION ${CMAKE_INSTALL_DATADIR}/velmorant/samples)
install(FILES ${PROJECT_SOURCE_DIR}/resources/tips.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/velmorant)
set(desktop ${PROJECT_SOURCE_DIR}/resources/desktop)
install(FILES ${desktop}/velmorant.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop}/velmorant-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME velmorant.xml)
install(FILES ${desktop}/velmorant.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${desktop}/application-x-velmorant-qjf.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes)
