# The Debian package of the program, built by CPack from the install rules:
#   cmake --build build && (cd build && cpack -G DEB)
# gives build/stakora_<version>_<arch>.deb. Its dependencies on shared
# libraries are found by dpkg-shlibdeps (dpkg-dev); the Qt platform plugins
# are named here, as no library links them.
set(CPACK_PACKAGE_NAME stakora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Stakora developers")
set(CPACK_PACKAGE_CONTACT "The Stakora developers <stakora@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "survey data of overhead transmission lines")
set(CPACK_PACKAGE_DESCRIPTION
  "Stakora does the office work after the field survey of an overhead power
transmission line. It opens survey point files (X, Y, H and a name per
line), decodes the point names, checks every point against the line,
computes its mileage, lists and draws the points, and exports the
plan-and-profile data of the DaoHeng design software and the SiWei format.

The package holds the desktop program stakora, the command line stakora-cli
and the help guide in Chinese and English.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(STAKORA_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
  # The Chinese font of the point list, Qt's dialogs in Chinese, and the
  # desktop's way of opening the help guide.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, qt6-translations-l10n, xdg-utils")
endif()
include(CPack)
