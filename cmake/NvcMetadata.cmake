# What the package and the AppStream metadata say about who ships the program and under
# what terms. The project states neither a licence nor a home page, so the files carry
# them only when the one who builds the package names them:
#   -DNVC_LICENSE=SPDX-ID            the licence (AppStream project_license, copyright file)
#   -DNVC_COPYRIGHT="YEAR HOLDER"    the copyright line of the copyright file
#   -DNVC_HOMEPAGE=URL               the home page (package field, AppStream url)
#   -DNVC_PACKAGE_MAINTAINER="Name <address>"   the package's maintainer
# The maintainer defaults, as Debian's own tools do, to DEBFULLNAME and DEBEMAIL from the
# environment; without them it is a placeholder on the domain reserved for examples.
set(NVC_LICENSE "" CACHE STRING "SPDX licence identifier for the package and the AppStream metadata (empty: none stated)")
set(NVC_COPYRIGHT "" CACHE STRING "Copyright line of the package's copyright file (empty: none stated)")
set(NVC_HOMEPAGE "" CACHE STRING "Home page for the package and the AppStream metadata (empty: none)")
if(DEFINED ENV{DEBEMAIL} AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
  set(nvc_default_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  string(STRIP "${nvc_default_maintainer}" nvc_default_maintainer)
else()
  set(nvc_default_maintainer "Unnamed packager <packager@example.org>")
endif()
set(NVC_PACKAGE_MAINTAINER "${nvc_default_maintainer}" CACHE STRING "Maintainer of the Debian package: Name <address>")

set(NVC_METADATA_DIR ${CMAKE_BINARY_DIR}/metadata)

# AppStream: the licence and the home page only when given.
set(NVC_METAINFO_LICENSE "")
if(NVC_LICENSE)
  set(NVC_METAINFO_LICENSE "\n  <project_license>${NVC_LICENSE}</project_license>")
endif()
set(NVC_METAINFO_URL "")
if(NVC_HOMEPAGE)
  set(NVC_METAINFO_URL "\n  <url type=\"homepage\">${NVC_HOMEPAGE}</url>")
endif()
configure_file(${CMAKE_SOURCE_DIR}/res/org.nvc11.nvc11.metainfo.xml.in ${NVC_METADATA_DIR}/org.nvc11.nvc11.metainfo.xml @ONLY)

# The Debian copyright file says what is known, and that nothing more was stated.
if(NVC_LICENSE)
  set(NVC_COPYRIGHT_LICENSE "${NVC_LICENSE}\n See the licence named above.")
else()
  set(NVC_COPYRIGHT_LICENSE "not-stated\n The authors of nvc11 have not stated a licence for it. Ask them before\n redistributing it.")
endif()
if(NVC_COPYRIGHT)
  set(NVC_COPYRIGHT_LINE "${NVC_COPYRIGHT}")
else()
  set(NVC_COPYRIGHT_LINE "2026 the authors of nvc11")
endif()
configure_file(${CMAKE_SOURCE_DIR}/res/debian/copyright.in ${NVC_METADATA_DIR}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/res/debian/changelog.in ${NVC_METADATA_DIR}/changelog @ONLY)
