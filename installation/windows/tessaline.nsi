; The Windows installer, made by scripts/teste-windows.sh with makensis:
;   makensis -DSOURCE=<staged files> -DICONE=<tessaline.ico> -DVERSION=<x.y> -DSORTIE=<installer.exe> tessaline.nsi
; For the current user, without administrator rights: the programs in the
; user's programs folder, a Start menu entry, an uninstaller. The site the
; user works on is in the documents folder (copied there by the first run):
; the uninstaller leaves it.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

Name "Tessaline"
OutFile "${SORTIE}"
Icon "${ICONE}"
UninstallIcon "${ICONE}"
InstallDir "$LOCALAPPDATA\Programs\Tessaline"
InstallDirRegKey HKCU "Software\Tessaline" "Dossier"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\French.nlf"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1036 "ProductName" "Tessaline"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de Tessaline"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "Tessaline"

!define DESINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessaline"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\desinstaller.exe"
  CreateShortcut "$SMPROGRAMS\Tessaline.lnk" "$INSTDIR\bin\tessaline.exe" "" "$INSTDIR\bin\tessaline.exe" 0
  WriteRegStr HKCU "Software\Tessaline" "Dossier" "$INSTDIR"
  WriteRegStr HKCU "${DESINSTALLATION}" "DisplayName" "Tessaline"
  WriteRegStr HKCU "${DESINSTALLATION}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${DESINSTALLATION}" "Publisher" "Tessaline"
  WriteRegStr HKCU "${DESINSTALLATION}" "DisplayIcon" "$INSTDIR\bin\tessaline.exe"
  WriteRegStr HKCU "${DESINSTALLATION}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${DESINSTALLATION}" "UninstallString" '"$INSTDIR\desinstaller.exe"'
  WriteRegStr HKCU "${DESINSTALLATION}" "QuietUninstallString" '"$INSTDIR\desinstaller.exe" /S'
  WriteRegDWORD HKCU "${DESINSTALLATION}" "NoModify" 1
  WriteRegDWORD HKCU "${DESINSTALLATION}" "NoRepair" 1
SectionEnd

; Only what the installer put there: the folder itself goes when nothing else
; is left in it, as the user may have chosen one that holds other files.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Tessaline.lnk"
  RMDir /r "$INSTDIR\bin"
  RMDir /r "$INSTDIR\plugins"
  RMDir /r "$INSTDIR\translations"
  RMDir /r "$INSTDIR\share\tessaline"
  RMDir "$INSTDIR\share"
  Delete "$INSTDIR\desinstaller.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${DESINSTALLATION}"
  DeleteRegKey HKCU "Software\Tessaline"
SectionEnd
