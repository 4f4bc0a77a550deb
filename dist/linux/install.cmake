# SPDX-License-Identifier: MIT
# Installing the desk on Linux: the executable, its desktop entry, its AppStream metainfo, its
# icon in the hicolor theme and the font licences; and a Debian package of all that.
include(GNUInstallDirs)

set(HARROWLANE_APP_ID com.harrowlane.desk)
set(HARROWLANE_RELEASE_DATE 2026-12-16)
set(HARROWLANE_HOMEPAGE_URL "https://harrowlane.example/desk" CACHE STRING
    "The desk's home page, for software centres")
set(HARROWLANE_SCREENSHOTS_URL "${HARROWLANE_HOMEPAGE_URL}/docs" CACHE STRING
    "Where the screenshots in docs/ are published, for software centres")
set(dist ${PROJECT_SOURCE_DIR}/dist/linux)

configure_file(${dist}/${HARROWLANE_APP_ID}.metainfo.xml.in
    ${PROJECT_BINARY_DIR}/dist/${HARROWLANE_APP_ID}.metainfo.xml @ONLY)

install(TARGETS harrowlane-desk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${dist}/${HARROWLANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/dist/${HARROWLANE_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${HARROWLANE_ICON_SIZES})
    install(FILES ${dist}/icons/hicolor/${size}x${size}/apps/harrowlane-desk.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${dist}/icons/harrowlane-desk.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/assets/fonts/Poppins-OFL.txt ${PROJECT_SOURCE_DIR}/assets/fonts/MaterialIcons-LICENSE.txt
    DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The package's documents as Debian lays them out: a machine-readable copyright file with the
# licence texts, the changelog and the manual page, both compressed without a time stamp.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Harrowlane desk developers <desk@harrowlane.example>")
# A licence text from `first_line` on, as a copyright file's field continues: every line indented
# by a space, an empty line as " .".
function(harrowlane_copyright_text file first_line out)
    file(READ ${file} text)
    string(FIND "${text}" "${first_line}" start)
    string(SUBSTRING "${text}" ${start} -1 text)
    string(STRIP "${text}" text)
    string(REGEX REPLACE "[ \t]+\n" "\n" text "${text}")
    string(REPLACE "\n\n" "\n.\n" text "${text}")
    string(REPLACE "\n\n" "\n.\n" text "${text}")
    string(REPLACE "\n" "\n " text " ${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
harrowlane_copyright_text(${PROJECT_SOURCE_DIR}/LICENSE "Permission is hereby granted, free of charge, to any person obtaining a copy"
    harrowlane_mit_text)
harrowlane_copyright_text(${PROJECT_SOURCE_DIR}/assets/fonts/Poppins-OFL.txt "SIL OPEN FONT LICENSE Version 1.1 - 26 February 2007"
    harrowlane_ofl_text)
configure_file(${dist}/copyright.in ${PROJECT_BINARY_DIR}/dist/copyright @ONLY)
configure_file(${dist}/harrowlane-desk.1.in ${PROJECT_BINARY_DIR}/dist/harrowlane-desk.1 @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/assets/fonts/Poppins-OFL.txt ${dist}/changelog)
foreach(document ${dist}/changelog ${PROJECT_BINARY_DIR}/dist/harrowlane-desk.1)
    get_filename_component(name ${document} NAME)
    execute_process(COMMAND gzip -9 -n -c INPUT_FILE ${document} OUTPUT_FILE ${PROJECT_BINARY_DIR}/dist/${name}.gz
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/dist/copyright ${PROJECT_BINARY_DIR}/dist/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_BINARY_DIR}/dist/harrowlane-desk.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package. Its library dependencies are computed from the executable; the QML modules
# the views import (directly or through the Material style) and the platform plugins are loaded
# at run time, where no linker sees them, so they are listed here. The package test checks both
# against the executable and the imports.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME harrowlane-desk)
set(CPACK_PACKAGE_VENDOR Harrowlane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bookings desk of the Harrowlane apartment-rental office")
# The extended description, wrapped as Debian's control files want it.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Harrowlane desk is the bookings desk of the Harrowlane apartment-rental"
    "office. It lists the incoming bookings and shows, for the selected one, the"
    "guest's contact details, the apartment with its rent, the terms of the stay"
    "and the deposit, and the guest's latest e-mail, with controls to confirm,"
    "reject, print and reply."
    ""
    "The side menu names the office's eight sections; only the bookings are open"
    "to the signed-in user.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY harrowlane-desk)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The X11 platform plugin ships in qt6-qpa-plugins, which the Qt libraries only recommend.
set(harrowlane_debian_depends
    qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
    qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
    qml6-module-qtquick-window qml6-module-qtquick-shapes
    qt6-qpa-plugins)
# Where Qt has the QML language module (Qt 6.5 on), QtQml imports it, and Debian ships it apart.
if(EXISTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_QML}/QML/qmldir")
    list(APPEND harrowlane_debian_depends qml6-module-qml)
endif()
list(JOIN harrowlane_debian_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# Native Wayland windows; without it the desk runs through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
include(CPack)
