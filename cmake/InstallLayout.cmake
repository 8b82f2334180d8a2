# SPDX-License-Identifier: GPL-3.0-or-later
# The application id and the install layout, shared by the generated version.h (the program
# finds its files through them) and the install rules in Install.cmake.
include(GNUInstallDirs)

# One reverse-DNS id for the desktop entry, the AppStream metadata, the icon and the MIME package.
set(QUILLO_APP_ID "example.tansywheel.Quillo")
# Templates/ and help/ of an installed program; beside the executables in a build folder.
set(QUILLO_DATA_DIR "${CMAKE_INSTALL_DATADIR}/quillo")
file(RELATIVE_PATH QUILLO_DATA_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/quillo")
