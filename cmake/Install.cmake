# SPDX-License-Identifier: GPL-3.0-or-later
# Install rules (cmake --install) and the Debian package (CPack, built by scripts/package.sh).
# The layout: bin/quillo, bin/quillo-cli, share/quillo/{Templates,help,translations}, the desktop entry, the
# MIME package, the AppStream metadata and the icons under the application id, the manual page.
# The desktop and MIME caches are refreshed by the system's triggers: no maintainer scripts.

set(QUILLO_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(QUILLO_DESKTOP_DIR ${CMAKE_BINARY_DIR}/desktop)

# The archive type the program registers for the user from a build folder
# (FileTypeMimeName(".alb", ProgramName)); the installed MIME package names the same type.
set(QUILLO_ALB_MIME "application/x-quillo-alb")
# The picture types the program opens from a file manager (the picture extension list), each one
# a type the installed package decodes; EMF is on the list but no installed decoder reads it.
set(QUILLO_PICTURE_MIME_TYPES
    image/jpeg image/png image/bmp image/tiff image/x-tga image/vnd.adobe.photoshop image/x-pcx
    image/x-photo-cd image/wmf image/x-wmf image/vnd.wap.wbmp
    image/webp image/heic image/heif image/avif image/jxl
    image/x-canon-cr2 image/x-canon-cr3 image/x-nikon-nef image/x-nikon-nrw image/x-sony-arw
    image/x-sony-srf image/x-sony-sr2 image/x-adobe-dng image/x-olympus-orf
    image/x-panasonic-rw2 image/x-fuji-raf image/x-pentax-pef image/x-samsung-srw
    image/x-kodak-kdc image/x-panasonic-raw image/x-hasselblad-3fr image/x-epson-erf
    image/x-minolta-mrw image/x-sigma-x3f)
list(JOIN QUILLO_PICTURE_MIME_TYPES ";" QUILLO_DESKTOP_MIME_TYPES)
set(QUILLO_DESKTOP_MIME_TYPES "${QUILLO_DESKTOP_MIME_TYPES};${QUILLO_ALB_MIME};")

# The manual's screenshots (scripts/screenshots.sh writes them into help/), with their captions;
# the AppStream metadata points at the published copies of the same files.
set(QUILLO_SCREENSHOT_BASE "https://www.tansywheel.example/quillo/help/")
set(QUILLO_SCREENSHOTS
    "main-window.png|Folders as thumbnails beside your albums"
    "album-viewer.png|An album with its description and pictures"
    "new-album-wizard.png|Making a new album from a folder of photos"
    "web-album-wizard.png|Choosing a template for a web album"
    "image-viewer.png|Viewing and editing a picture"
    "print-preview.png|Printing an album with a page layout"
    "settings.png|Settings")
set(QUILLO_METAINFO_SCREENSHOTS "")
set(kind " type=\"default\"")
foreach(entry IN LISTS QUILLO_SCREENSHOTS)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 file)
  list(GET parts 1 caption)
  string(APPEND QUILLO_METAINFO_SCREENSHOTS
         "    <screenshot${kind}>\n"
         "      <caption>${caption}</caption>\n"
         "      <image>${QUILLO_SCREENSHOT_BASE}${file}</image>\n"
         "    </screenshot>\n")
  set(kind "")
endforeach()

configure_file(${QUILLO_PACKAGING_DIR}/quillo.desktop.in
               ${QUILLO_DESKTOP_DIR}/${QUILLO_APP_ID}.desktop @ONLY)
configure_file(${QUILLO_PACKAGING_DIR}/quillo-mime.xml.in
               ${QUILLO_DESKTOP_DIR}/${QUILLO_APP_ID}.xml @ONLY)
configure_file(${QUILLO_PACKAGING_DIR}/quillo.metainfo.xml.in
               ${QUILLO_DESKTOP_DIR}/${QUILLO_APP_ID}.metainfo.xml @ONLY)

# Icons: the SVG as drawn, and PNGs rendered from it at the usual sizes.
set(QUILLO_ICON_SVG ${QUILLO_PACKAGING_DIR}/icons/quillo.svg)
set(QUILLO_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(generated "")
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  foreach(size IN LISTS QUILLO_ICON_SIZES)
    set(png ${QUILLO_DESKTOP_DIR}/icons/${size}x${size}/${QUILLO_APP_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLO_DESKTOP_DIR}/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --keep-aspect-ratio
              --output ${png} ${QUILLO_ICON_SVG}
      DEPENDS ${QUILLO_ICON_SVG} VERBATIM)
    list(APPEND generated ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(WARNING "rsvg-convert not found (scripts/install-deps.sh): no PNG icons installed")
endif()

# The manual pages of quillo and quillo-cli, made from their own --help and --version texts.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  foreach(entry IN ITEMS "quillo|the Quillo photo album manager"
                         "quillo-cli|command line of the Quillo photo album manager")
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 program)
    list(GET parts 1 summary)
    set(man ${QUILLO_DESKTOP_DIR}/${program}.1)
    add_custom_command(OUTPUT ${man}.gz
      COMMAND ${CMAKE_COMMAND} -DHELP2MAN=${HELP2MAN} -DPROGRAM=$<TARGET_FILE:${program}>
              -DNAME=${summary} -DINCLUDE=${QUILLO_PACKAGING_DIR}/${program}.h2m -DOUTPUT=${man}
              -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
      DEPENDS ${program} ${QUILLO_PACKAGING_DIR}/${program}.h2m
              ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
      VERBATIM)
    list(APPEND generated ${man}.gz)
    install(FILES ${man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
else()
  message(WARNING "help2man not found (scripts/install-deps.sh): no manual page installed")
endif()
# The package's documents: the machine-readable copyright file and the changelog, compressed
# reproducibly (no name or time stamp in the gzip header).
set(QUILLO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quillo)
set(changelog ${QUILLO_DESKTOP_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND gzip -9n -c ${QUILLO_PACKAGING_DIR}/changelog > ${changelog}
  DEPENDS ${QUILLO_PACKAGING_DIR}/changelog)
list(APPEND generated ${changelog})
install(FILES ${QUILLO_PACKAGING_DIR}/copyright ${changelog} DESTINATION ${QUILLO_DOC_DIR})
add_custom_target(quillo_desktop_files ALL DEPENDS ${generated})

install(TARGETS quillo quillo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Templates/ DESTINATION ${QUILLO_DATA_DIR}/Templates)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/help/ DESTINATION ${QUILLO_DATA_DIR}/help)
install(FILES ${QUILLO_DESKTOP_DIR}/${QUILLO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUILLO_DESKTOP_DIR}/${QUILLO_APP_ID}.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${QUILLO_DESKTOP_DIR}/${QUILLO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${QUILLO_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${QUILLO_APP_ID}.svg)

# The Debian package: quillo_<version>_<arch>.deb, Depends from the linked shared libraries
# and the ones opened at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Tansywheel)
set(CPACK_PACKAGE_CONTACT "Tansywheel <support@tansywheel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "photo album manager")
set(CPACK_PACKAGE_DESCRIPTION
    "Quillo keeps photos in albums: browse folders as thumbnails, gather pictures\n"
    "into albums, describe and edit them, find them again, and pass albums on as a\n"
    "web site, an album archive, an e-mail, a CD or on paper. quillo-cli does the\n"
    "same work from scripts.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.tansywheel.example/quillo/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Needed at run time but not seen by the step above:
#   libcurl (either TLS flavour) for mail, SANE for scanners, libvips for pictures too big to
#   decode whole, libheif for HEIC/AVIF, libjxl for JPEG XL, LibRaw for camera raw: opened on
#   first use;
#   Qt's SVG library: the toolbar and dialog icons are SVGs, read through Qt's SVG image plugin,
#   and the linker drops the unused Qt6::Svg link;
#   Qt's image format plugins: TIFF, WebP, TGA and WBMP pictures are read through them;
#   ImageMagick's extra coders: WMF pictures.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libcurl4 | libcurl3-gnutls, libsane1, libvips42, libheif1, libjxl0.7, libraw20,"
    " libqt6svg6, qt6-image-formats-plugins,"
    " libmagickcore-6.q16-6-extra")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}")
# xdg-open for the manual, web albums and mail links; Qt's own catalogues for the texts of Qt's
# dialogs and buttons in the program's languages.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
