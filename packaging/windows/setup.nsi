; The Windows setup program: the zip's folder installed for the user alone,
; with no administrator, in %LOCALAPPDATA%\Programs\Quorindel (or where the
; user says), a Start-menu shortcut and an entry in "Apps & features". The
; data file is the user's: a setup never replaces it, and the uninstaller
; leaves it when it is no longer the sample.
;
; make-setup.sh defines VERSION, PUBLISHER, FILES (the unpacked folder),
; ICON, OUTFILE, UNINSTALL_LIST (the Delete and RMDir lines of its files)
; and, to sign the uninstaller, SIGN (a command that signs the file named
; after it in place).
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define PROGRAM Quorindel.exe
!define DATA Quorindel.txt
!define UNINSTALLER Uninstall.exe
!define SHORTCUT "Алгоритм 3.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorindel"

Name "Алгоритм 3"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quorindel"
; An upgrade goes where the last setup went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" InstallLocation
BrandingText "Quorindel ${VERSION}"
!ifdef SIGN
  !uninstfinalize '${SIGN} "%1"' = 0
!endif

!include MUI2.nsh
!include LogicLib.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!insertmacro MUI_PAGE_FINISH

; What the last page says: whether the data file stayed.
Var UninstalledText
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "$UninstalledText"
!insertmacro MUI_UNPAGE_FINISH

; English first: Windows in a language of neither gets it.
!insertmacro MUI_LANGUAGE English
!insertmacro MUI_LANGUAGE Russian

LangString DesktopShortcut ${LANG_ENGLISH} "Desktop shortcut"
LangString DesktopShortcut ${LANG_RUSSIAN} "Ярлык на рабочем столе"
LangString DataKept ${LANG_ENGLISH} "Your data file was left in place, as you edited it:"
LangString DataKept ${LANG_RUSSIAN} "Ваш файл с исходными данными оставлен на месте, так как вы его изменили:"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} ProductName "Quorindel"
VIAddVersionKey /LANG=${LANG_ENGLISH} ProductVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} FileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} FileDescription "Quorindel ${VERSION} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} LegalCopyright "${PUBLISHER}"


Section "-Program" ProgramSection
  SetOutPath "$INSTDIR"
  File /r /x "${DATA}" "${FILES}/*"
  ; The sample only where there is no data yet.
  SetOverwrite off
  File "${FILES}/${DATA}"
  SetOverwrite on
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayName "Алгоритм 3 (Quorindel)"
  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" Publisher "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\${PROGRAM},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoRepair 1
  SectionGetSize ${ProgramSection} $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" EstimatedSize $0
SectionEnd

Section /o "$(DesktopShortcut)"
  CreateShortcut "$DESKTOP\${SHORTCUT}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0
SectionEnd

; SameBytes FIRST SECOND: $0 is 1 when both files can be read and hold the
; same bytes, else 0.
!macro SameBytes first second
  Push "${first}"
  Push "${second}"
  Call un.SameBytes
!macroend

Function un.SameBytes
  Exch $2  ; second
  Exch
  Exch $1  ; first
  Push $3
  Push $4
  Push $5
  Push $6
  StrCpy $0 0
  FileOpen $3 "$1" r
  FileOpen $4 "$2" r
  ${If} $3 != ""
  ${AndIf} $4 != ""
    FileSeek $3 0 END $5
    FileSeek $4 0 END $6
    ${If} $5 = $6
      FileSeek $3 0 SET
      FileSeek $4 0 SET
      StrCpy $0 1
      ${Do}
        ClearErrors
        FileReadByte $3 $5
        ${IfThen} ${Errors} ${|} ${ExitDo} ${|}
        FileReadByte $4 $6
        ${If} $5 != $6
          StrCpy $0 0
          ${ExitDo}
        ${EndIf}
      ${Loop}
    ${EndIf}
  ${EndIf}
  ${IfThen} $3 != "" ${|} FileClose $3 ${|}
  ${IfThen} $4 != "" ${|} FileClose $4 ${|}
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $1
  Pop $2
FunctionEnd

Section Uninstall
  StrCpy $UninstalledText "$(MUI_UNTEXT_FINISH_INFO_TEXT)"
  !include "${UNINSTALL_LIST}"
  ; The data file goes only while it is the sample.
  InitPluginsDir
  File "/oname=$PLUGINSDIR\${DATA}" "${FILES}/${DATA}"
  ${If} ${FileExists} "$INSTDIR\${DATA}"
    !insertmacro SameBytes "$INSTDIR\${DATA}" "$PLUGINSDIR\${DATA}"
    ${If} $0 = 1
      Delete "$INSTDIR\${DATA}"
    ${Else}
      StrCpy $UninstalledText "$(DataKept)$\r$\n$INSTDIR\${DATA}$\r$\n$\r$\n$UninstalledText"
      DetailPrint "$(DataKept) $INSTDIR\${DATA}"
    ${EndIf}
  ${EndIf}
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${SHORTCUT}"
  Delete "$DESKTOP\${SHORTCUT}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
