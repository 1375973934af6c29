; The Windows installer of the ledger: makensis -DSOURCE=<deployment folder> -DOUTPUT=<file> credit-ledger.nsi
; (scripts/windows/build.sh makes it). It installs the program folder for the user who runs it (no
; administrator needed), a start menu entry, and chooses the working folder, where the program keeps
; the shop's database, settings and templates. Firebird itself is not installed here (see the last page).
; Silent: Orlantis-Credit-Setup.exe /S [/WORKFOLDER=C:\path] [/D=C:\program folder]  (/D last)
; A 64-bit installer, as the program: it runs where the program runs (and under a 64-bit wine alone).
Target amd64-unicode
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!ifndef SOURCE
  !error "SOURCE: the deployment folder"
!endif
!ifndef OUTPUT
  !define OUTPUT "Orlantis-Credit-Setup.exe"
!endif

Name "Orlantis Crédit - Versement"
OutFile "${OUTPUT}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Orlantis Credit"
SetCompressor /SOLID lzma
Var WorkFolder
Var StartMenuFolder

!define MUI_ICON "${NSISDIR}\Contrib\Graphics\Icons\modern-install.ico"
!define MUI_UNICON "${NSISDIR}\Contrib\Graphics\Icons\modern-uninstall.ico"

!insertmacro MUI_PAGE_DIRECTORY
; The working folder: a second folder page.
!define MUI_PAGE_HEADER_TEXT "Dossier de travail"
!define MUI_PAGE_HEADER_SUBTEXT "Le dossier où le programme garde la base, les réglages et les modèles d'impression."
!define MUI_DIRECTORYPAGE_TEXT_TOP "Le programme travaille dans ce dossier : la base locale (data\KORVAL.ORL), ses réglages, ses modèles (etat), ses archives ; ou, pour un serveur, Fbclient.dll et Ch.txt. Il est gardé quand le programme est désinstallé."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Dossier de travail"
!define MUI_DIRECTORYPAGE_VARIABLE $WorkFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "Orlantis Crédit - Versement est installé"
!define MUI_FINISHPAGE_TEXT "Deux façons de travailler, choisies par le dossier de travail :$\r$\n$\r$\n\
• Base locale (un seul poste) : installez Firebird 3 (paquet Windows 64 bits de Firebird 3.0, serveur ou « embedded »), \
puis lancez le programme : au premier démarrage il propose de créer la base data\KORVAL.ORL.$\r$\n$\r$\n\
• Serveur (plusieurs postes) : copiez Fbclient.dll de Firebird 3 (64 bits) dans le dossier de travail, \
écrivez dans Ch.txt la base du serveur (par exemple 192.168.1.10/3050:C:\Firebird\KORVAL.ORL) et, \
dans data\settings.ini, l'utilisateur du registre et son mot de passe.$\r$\n$\r$\nDossier de travail : $WorkFolder"
!define MUI_FINISHPAGE_RUN "$INSTDIR\credit_ledger.exe"
!define MUI_FINISHPAGE_RUN_PARAMETERS "--offer-installation"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Arabic"

Function .onInit
  StrCpy $WorkFolder "$LOCALAPPDATA\Orlantis Credit"
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/WORKFOLDER=" $1
  ${IfNot} ${Errors}
    StrCpy $WorkFolder $1
  ${EndIf}
FunctionEnd

Section "Programme" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateDirectory "$WorkFolder"
  ; The working folder is known to the uninstaller only to say that it is kept.
  WriteRegStr HKCU "Software\Orlantis\Credit" "InstallFolder" "$INSTDIR"
  WriteRegStr HKCU "Software\Orlantis\Credit" "WorkingFolder" "$WorkFolder"
  ; The program starts in the working folder (its current folder); a first start there offers to
  ; create the database.
  StrCpy $StartMenuFolder "$SMPROGRAMS\Orlantis Crédit"
  CreateDirectory "$StartMenuFolder"
  SetOutPath "$WorkFolder"
  CreateShortcut "$StartMenuFolder\Orlantis Crédit - Versement.lnk" "$INSTDIR\credit_ledger.exe" "--offer-installation" "$INSTDIR\credit_ledger.exe" 0
  CreateShortcut "$StartMenuFolder\Désinstaller.lnk" "$INSTDIR\uninstall.exe"
  WriteRegStr HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall\OrlantisCredit" "DisplayName" "Orlantis Crédit - Versement"
  WriteRegStr HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall\OrlantisCredit" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall\OrlantisCredit" "Publisher" "Orlantis"
SectionEnd

; The working folder and what it holds (the shop's database) stay.
Section "Uninstall"
  RMDir /r "$INSTDIR"
  RMDir /r "$SMPROGRAMS\Orlantis Crédit"
  DeleteRegKey HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall\OrlantisCredit"
  DeleteRegKey HKCU "Software\Orlantis\Credit"
SectionEnd
