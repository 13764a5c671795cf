# `cmake --build BUILD --target package` makes nvc11_<version>_<arch>.deb on Linux and an
# installer on Windows: nvc11-<version>-win64.exe (NSIS), or with `cpack -G WIX` an .msi.
if(WIN32)
  set(CPACK_GENERATOR NSIS)
else()
  set(CPACK_GENERATOR DEB)
endif()
set(CPACK_PACKAGE_NAME nvc11)
set(CPACK_PACKAGE_VERSION ${NVC_VERSION})
set(CPACK_PACKAGE_VENDOR nvc11)
set(CPACK_PACKAGE_CONTACT "${NVC_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming tool for 16-channel hand-held two-way radios")
# The synopsis is the summary above; this is the extended description below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "nvc11 reads the memory of a family of 16-channel hand-held radios
(VHF, UHF and a PMR446 model) over a serial programming cable, edits
the channels (frequencies, QT/DQT codes, scan, bandwidth, power) and
the radio-wide settings, writes the memory back and keeps copies in
parameter files.
.
The package holds the desktop program nvc11, the command-line tool
nvc11-cli and the virtual radio nvc11-radio, which answers the
programming protocol on a pseudo-terminal for training and tests.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(NVC_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${NVC_HOMEPAGE}")
endif()
set(CPACK_STRIP_FILES ON)
if(UNIX)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()

# Windows installers: a folder under Program Files, a Start-menu entry for the desktop
# program, and an uninstaller (NSIS) or an entry under Apps (WiX).
set(CPACK_PACKAGE_INSTALL_DIRECTORY nvc11)
set(CPACK_PACKAGE_EXECUTABLES nvc11 nvc11)
set(CPACK_NSIS_DISPLAY_NAME nvc11)
set(CPACK_NSIS_PACKAGE_NAME "nvc11 ${NVC_VERSION}")
set(CPACK_NSIS_MUI_ICON ${CMAKE_SOURCE_DIR}/res/icons/nvc11.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_SOURCE_DIR}/res/icons/nvc11.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME bin/nvc11.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The same code for every version, so that an installer of a newer version replaces an older one.
set(CPACK_WIX_UPGRADE_GUID 6A1D6F8E-2C3B-4F5A-9D7E-1B0C8E4A2F63)
set(CPACK_WIX_PRODUCT_ICON ${CMAKE_SOURCE_DIR}/res/icons/nvc11.ico)
set(CPACK_WIX_PROGRAM_MENU_FOLDER nvc11)
include(CPack)
