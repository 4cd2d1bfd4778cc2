# `cmake --install` and the Debian package (`cpack -G DEB`, see scripts/package).
if(NOT TARGET selvanor)
    return()
endif()

install(TARGETS selvanor RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# Authored resources and the pictures drawn at build time share one folder.
install(DIRECTORY "${SELVANOR_SOURCE_RESOURCES}/" DESTINATION "${SELVANOR_INSTALL_DATA}")
install(DIRECTORY "${SELVANOR_GENERATED_RESOURCES}/" DESTINATION "${SELVANOR_INSTALL_DATA}")

foreach(size 48 64 128 256 512)
    install(FILES "${SELVANOR_GENERATED_RESOURCES}/icons/selvanor-${size}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps"
            RENAME selvanor.png)
endforeach()
install(FILES "${SELVANOR_GENERATED_RESOURCES}/icons/selvanor.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/org.selvanor.Selvanor.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/org.selvanor.Selvanor.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/selvanor.1" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME selvanor)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Selvanor maintainers")
set(CPACK_PACKAGE_CONTACT "Selvanor maintainers <maintainers@selvanor.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Daily horoscope with a Russian interface")
set(CPACK_PACKAGE_DESCRIPTION
    "The daily forecast of your zodiac sign for yesterday, today and tomorrow, a moon calendar, a compatibility check, a Japanese-style horoscope and ten themes, in a window with phone proportions.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY selvanor)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies come from dpkg-shlibdeps; the font is looked up at run time, libnotify
# is loaded when a reminder is shown.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fontconfig, libnotify4, libdeflate0")
include(CPack)
