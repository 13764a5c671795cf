# `cmake --build BUILD --target package` makes nvc11_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nvc11)
set(CPACK_PACKAGE_VERSION ${NVC_VERSION})
set(CPACK_PACKAGE_VENDOR "nvc11 maintainers")
set(CPACK_PACKAGE_CONTACT "nvc11 maintainers <maintainers@nvc11.org>")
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
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://nvc11.org/")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
