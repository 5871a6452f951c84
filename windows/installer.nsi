; The Windows installer: Scoopalo for the current user only (no administrator asked), under
; %LOCALAPPDATA%\Programs\Scoopalo, with a Start-menu entry and an uninstaller in Windows' list of
; programs. Saves live in %APPDATA%\Scoopalo: neither an upgrade nor the uninstaller touches them.
; makensis -DVERSION=1.2.3 -DSTAGE=<the zip's folder> -DOUTFILE=<setup.exe> -DICON=<scoopalo.ico> installer.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Scoopalo"

Name "Scoopalo"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Scoopalo"
InstallDirRegKey HKCU "Software\Scoopalo" "InstallDir"
BrandingText "Scoopalo ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Scoopalo"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Scoopalo installer"
VIAddVersionKey "LegalCopyright" "Scoopalo developers"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\scoopalo.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "Scoopalo"
  SetOutPath "$INSTDIR"
  ; An older version's files go first, so that nothing it had and this one dropped stays behind.
  RMDir /r "$INSTDIR\assets"
  RMDir /r "$INSTDIR\licenses"
  File "${STAGE}\scoopalo.exe"
  File "${STAGE}\README.txt"
  File /r "${STAGE}\assets"
  File /r "${STAGE}\licenses"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Scoopalo.lnk" "$INSTDIR\scoopalo.exe" "" "$INSTDIR\scoopalo.exe" 0
  WriteRegStr HKCU "Software\Scoopalo" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Scoopalo"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Scoopalo developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\scoopalo.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The program and its files go; the saved progress in %APPDATA%\Scoopalo stays for a later install.
Section "Uninstall"
  Delete "$SMPROGRAMS\Scoopalo.lnk"
  Delete "$INSTDIR\scoopalo.exe"
  Delete "$INSTDIR\README.txt"
  RMDir /r "$INSTDIR\assets"
  RMDir /r "$INSTDIR\licenses"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Scoopalo"
SectionEnd
