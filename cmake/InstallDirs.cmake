# Where the installed files go (GNUInstallDirs), and the relative paths by which the installed programs
# find each other, so that the package also works unpacked under another root.

# The library folder carries Debian's multiarch triplet whatever the prefix. GNUInstallDirs gives it only
# for the prefix /usr (the package's), and Qt's CMake files include GNUInstallDirs before this project does,
# with the default prefix /usr/local: a tree configured so would package the module in lib/qalta.
if(CMAKE_LIBRARY_ARCHITECTURE AND (NOT DEFINED CACHE{CMAKE_INSTALL_LIBDIR} OR CMAKE_INSTALL_LIBDIR STREQUAL "lib"))
    set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}
        CACHE PATH "Object code libraries (lib/<multiarch>)" FORCE)
endif()
include(GNUInstallDirs)

# Installed programs run from the system's library folders only.
set(CMAKE_SKIP_INSTALL_RPATH ON)

set(QALTA_PACKAGE_NAME qalta-compras)
# The module is the host's own, not a library for others: a private folder, off the linker's path.
set(QALTA_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/qalta)
set(QALTA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/qalta)
set(QALTA_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${QALTA_PACKAGE_NAME})

file(RELATIVE_PATH QALTA_MODULE_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/qalta)
file(RELATIVE_PATH QALTA_TRANSLATIONS_FROM_MODULEDIR ${CMAKE_INSTALL_FULL_LIBDIR}/qalta
     ${CMAKE_INSTALL_FULL_DATADIR}/qalta/translations)

set(QALTA_PACKAGE_MAINTAINER "Qalta maintainers <maintainers@users.noreply.c-seed-1e156e3f.example>"
    CACHE STRING "Maintainer of the Debian package: name <email>")
