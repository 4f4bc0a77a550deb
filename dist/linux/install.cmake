# SPDX-License-Identifier: MIT
# Installing the desk on Linux: the executable, its desktop entry, its AppStream metainfo, its
# icon in the hicolor theme and the font licences; and a Debian package of all that.
include(GNUInstallDirs)

set(HARROWLANE_APP_ID com.harrowlane.desk)
set(HARROWLANE_RELEASE_DATE 2026-12-16)
set(HARROWLANE_SCREENSHOTS_URL "https://harrowlane.example/desk/docs" CACHE STRING
    "Where the screenshots in docs/ are published, for software centres")
set(dist ${PROJECT_SOURCE_DIR}/dist/linux)

configure_file(${dist}/${HARROWLANE_APP_ID}.metainfo.xml.in
    ${PROJECT_BINARY_DIR}/dist/${HARROWLANE_APP_ID}.metainfo.xml @ONLY)

install(TARGETS harrowlane-desk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${dist}/${HARROWLANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/dist/${HARROWLANE_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
    install(FILES ${dist}/icons/hicolor/${size}x${size}/apps/harrowlane-desk.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${dist}/icons/harrowlane-desk.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/assets/fonts/Poppins-OFL.txt ${PROJECT_SOURCE_DIR}/assets/fonts/MaterialIcons-LICENSE.txt
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/harrowlane-desk)

# The Debian package. Its dependencies are the Qt libraries the executable links, the QML modules
# the views import (directly or through the Material style) and the platform plugins; the
# package test checks them against the executable and the imports.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME harrowlane-desk)
set(CPACK_PACKAGE_VENDOR Harrowlane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bookings desk of the Harrowlane apartment-rental office")
set(CPACK_PACKAGE_DESCRIPTION "The list of bookings, and for the selected one the guest, the apartment, the terms of the stay and the guest's latest e-mail.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY harrowlane-desk)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Harrowlane desk developers <desk@harrowlane.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(harrowlane_debian_depends
    "libc6 (>= 2.36)" "libstdc++6 (>= 12)" libgcc-s1
    "libqt6core6 (>= 6.4.2)" "libqt6gui6 (>= 6.4.2)" "libqt6qml6 (>= 6.4.2)" "libqt6quick6 (>= 6.4.2)"
    "libqt6quickcontrols2-6 (>= 6.4.2)" "libqt6svg6 (>= 6.4.2)"
    qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
    qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
    qml6-module-qtquick-window qml6-module-qtquick-shapes
    qt6-qpa-plugins)
list(JOIN harrowlane_debian_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# Native Wayland windows; without it the desk runs through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
include(CPack)
