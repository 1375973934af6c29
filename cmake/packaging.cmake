# What the Debian package installs (scripts/package.sh: cpack -G DEB) and how it declares what it needs.
#   /usr/bin/credit_ledger            the launcher: chooses the working folder, then starts the program
#   /usr/lib/credit-ledger/credit_ledger   the program (templates and translations built in)
#   /usr/bin/ledger_createdb          the administrator's tool: new database, restore, templates
#   /usr/share/credit-ledger/etat/    the print templates as shipped (a reference; each working folder has its own)
#   the menu entry and its icon
include(GNUInstallDirs)
install(TARGETS credit_ledger RUNTIME DESTINATION lib/credit-ledger)
install(TARGETS ledger_createdb RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS packaging/credit_ledger.sh DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME credit_ledger)
install(DIRECTORY etat/ DESTINATION ${CMAKE_INSTALL_DATADIR}/credit-ledger/etat)
install(FILES packaging/credit-ledger.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/credit-ledger.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES packaging/credit-ledger.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME credit-ledger)
set(CPACK_PACKAGE_VENDOR "Orlantis")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Credit ledger of a shop: clients, suppliers, credits and payments")
set(CPACK_PACKAGE_DESCRIPTION "Orlantis Crédit - Versement: the credits and payments of a shop's clients \
and suppliers, their balances, vouchers and statements, in French or Arabic, on an embedded Firebird \
database or a Firebird server shared by several workstations.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Orlantis <support@orlantis.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION office)
# The libraries the programs link (Qt 6, libsodium, ICU, X11) come from dpkg-shlibdeps; the ones
# loaded at run time are named: the Firebird client and the embedded engine, Qt's platform plugins
# (xcb) and its own Arabic texts, a font with Arabic letters.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libfbclient2, firebird3.0-server-core, qt6-qpa-plugins, qt6-translations-l10n, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "firebird3.0-server, firebird3.0-utils")
include(CPack)
