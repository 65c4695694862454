# The CMake package a host's build finds, and the Debian packages.

include(CMakePackageConfigHelpers)

set(FBD_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/FbdEditorWidget)
set(FBD_INSTALL_INTERFACE_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/fbdeditorwidget)
set(FBD_INSTALL_MODULE ${FBD_INSTALL_PLUGINDIR}/libFbdEditorWidget.so)
configure_package_config_file(cmake/FbdEditorWidgetConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/FbdEditorWidgetConfig.cmake
    INSTALL_DESTINATION ${FBD_INSTALL_CMAKEDIR}
    PATH_VARS FBD_INSTALL_INTERFACE_INCLUDEDIR FBD_INSTALL_MODULE)
# Same major version, same interface: a host asks for a version it can use.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/FbdEditorWidgetConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES
    ${CMAKE_CURRENT_BINARY_DIR}/FbdEditorWidgetConfig.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/FbdEditorWidgetConfigVersion.cmake
    DESTINATION ${FBD_INSTALL_CMAKEDIR} COMPONENT dev)

set(CPACK_PACKAGE_NAME fbdeditorwidget)
set(CPACK_PACKAGE_VENDOR "FbdEditorWidget developers")
set(CPACK_PACKAGE_CONTACT "FbdEditorWidget developers <developers@fbdeditorwidget.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Qt plug-in module embedding a function block diagram editor")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME fbdeditorwidget)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEV_PACKAGE_NAME fbdeditorwidget-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
if(QT_VERSION_MAJOR EQUAL 6)
    set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "fbdeditorwidget (= ${PROJECT_VERSION}), qt6-base-dev")
else()
    set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "fbdeditorwidget (= ${PROJECT_VERSION}), qtbase5-dev")
endif()
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION
    "A Qt desktop host loads the module at run time and embeds its widget: a\nstill picture of the editor while the host designs its screens, the live\neditor when it runs. Contains the module, the editor library it uses and\nthe demo host fbd-host.")
set(CPACK_DEBIAN_DEV_DESCRIPTION
    "development files for the FBD editor widget module\nThe interface header a host application builds against, and the CMake\npackage that finds it and the installed module.")

# The documentation every Debian package carries.
set(_fbd_changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
execute_process(COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog
    OUTPUT_FILE ${_fbd_changelog_gz})
foreach(_fbd_component runtime dev)
    if(_fbd_component STREQUAL runtime)
        set(_fbd_package fbdeditorwidget)
    else()
        set(_fbd_package fbdeditorwidget-dev)
    endif()
    install(FILES packaging/copyright ${_fbd_changelog_gz}
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${_fbd_package}
        COMPONENT ${_fbd_component})
endforeach()
include(CPack)
