; The Windows installer: makensis -DVERSION=1.0.0 -DVERSION_QUAD=1.0.0.0
;   -DFILES=<folder of the game's files> -DOUTFILE=<installer> woolblast.nsi
; Installs for every user into Program Files with an entry in the Start menu
; and one in Apps (Installed apps) to uninstall it. /S installs and
; uninstalls silently. The player's settings (in their application data
; folder) are theirs and stay when the game goes.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; The files keep the time stamps they were given (the release's own).
SetDateSave on

!define APP "Woolblast"
!define PUBLISHER "Quenlar Technologies LTD"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APP}"
RequestExecutionLevel admin
ManifestDPIAware true
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION_QUAD}"
VIAddVersionKey "ProductName" "${APP}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${APP} installer"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "Free software under the MIT licence"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; What the game is made of, in the install folder as in the portable zip.
!macro GameFiles action
  ${action} "$INSTDIR\woolblast.exe"
  ${action} "$INSTDIR\Diradedi.dll"
  ${action} "$INSTDIR\Radido.dll"
  ${action} "$INSTDIR\Woolblast.html"
  ${action} "$INSTDIR\LICENSE"
  ${action} "$INSTDIR\README.txt"
!macroend

Section "Woolblast"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${FILES}\woolblast.exe"
  File "${FILES}\Diradedi.dll"
  File "${FILES}\Radido.dll"
  File "${FILES}\Woolblast.html"
  File "${FILES}\LICENSE"
  File "${FILES}\README.txt"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\woolblast.exe" "" "$INSTDIR\woolblast.exe" 0

  SetRegView 64
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\woolblast.exe$\",0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\Uninstall.exe$\""
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\Uninstall.exe$\" /S"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  !insertmacro GameFiles Delete
  Delete "$INSTDIR\Uninstall.exe"
  ; Only if empty: a folder the player put files into is left to them.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${APP}.lnk"
  SetRegView 64
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
