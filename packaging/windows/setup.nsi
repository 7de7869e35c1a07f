; The Windows setup program: the zip's folder installed for the user alone,
; with no administrator, in %LOCALAPPDATA%\Programs\Quorindel (or where the
; user says), a Start-menu shortcut and an entry in "Apps & features".
;
; Schools run it silently and read its exit code: whatever the setup or the
; uninstaller cannot do ends it with exit code 2 and leaves the entry as it
; was. A file that cannot be written or removed (the program is open, a
; folder is in its place) stops it before it changes anything, and a user
; who sees the wizard may close the program and retry; a folder given with
; /D= that NSIS would silently replace by the default is refused.
;
; The data file is the user's, as dpkg keeps a conffile: a setup replaces it,
; and the uninstaller removes it, only while it is byte for byte a sample
; that a setup shipped.
;
; make-setup.sh defines VERSION, PUBLISHER, FILES (the unpacked folder),
; ICON, OUTFILE, FILE_LIST (macros over its files, its folders and the
; samples) and, to sign the uninstaller, SIGN (a command that signs the file
; named after it in place).
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
; A file that cannot be written asks Retry or Cancel, and cancels when
; silent; by default NSIS would let a silent setup skip it and succeed.
AllowSkipFiles off

!define PROGRAM Quorindel.exe
!define DATA Quorindel.txt
; The program's own name: the folder may be shared with other programs.
!define UNINSTALLER Quorindel-Uninstall.exe
!define SHORTCUT "Алгоритм 3.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorindel"
; Held by a running setup, so that an uninstaller's cleanup leaves its folder.
!define SETUP_MUTEX "Local\Quorindel-setup"
!define SYNCHRONIZE 0x00100000

Name "Алгоритм 3"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quorindel"
; An upgrade goes where the last setup went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" InstallLocation
BrandingText "Quorindel ${VERSION}"
FileErrorText "$(InUse)" "$(InUse)"
!ifdef SIGN
  !uninstfinalize '${SIGN} "%1"' = 0
!endif

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh
!include StrFunc.nsh
${StrStr}
!include "${FILE_LIST}"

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
; $0: the file.
LangString InUse ${LANG_ENGLISH} "Алгоритм 3 is open, or another program is using this file:$\r$\n$0$\r$\n$\r$\nClose it, then click Retry."
LangString InUse ${LANG_RUSSIAN} "Программа «Алгоритм 3» открыта, или этот файл занят другой программой:$\r$\n$0$\r$\n$\r$\nЗакройте её и нажмите «Повторить»."
; $0: the folder.
LangString FolderRefused ${LANG_ENGLISH} "The folder given with /D= cannot be used:$\r$\n$0$\r$\n$\r$\nGive the full path of a folder, such as D:\School programs\Quorindel, with backslashes, without quotes, last on the command line."
LangString FolderRefused ${LANG_RUSSIAN} "Папку, заданную ключом /D=, использовать нельзя:$\r$\n$0$\r$\n$\r$\nУкажите полный путь к папке, например D:\Программы\Quorindel, с обратной косой чертой, без кавычек, последним в командной строке."

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} ProductName "Quorindel"
VIAddVersionKey /LANG=${LANG_ENGLISH} ProductVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} FileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} FileDescription "Quorindel ${VERSION} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} LegalCopyright "${PUBLISHER}"


; The functions the setup and the uninstaller share, each defined for both
; (the uninstaller's names begin with "un.").
!macro SHARED_FUNCTIONS un

; SameBytes FIRST SECOND: $0 is 1 when both files can be read and hold the
; same bytes, else 0.
Function ${un}SameBytes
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

; Writable FILE: FILE is absent, or no program holds it and no folder is in
; its place, so that it can be replaced or removed. Else the user is asked
; to close the program and retry; silently, or on Cancel, the setup ends.
; A folder where the uninstaller's file was is not its own: left alone.
Function ${un}Writable
  Exch $0
  Push $1
  retry:
  ${If} ${FileExists} "$0"
  !if "${un}" == "un."
  ${AndIfNot} ${FileExists} "$0\*.*"
  !endif
    ClearErrors
    FileOpen $1 "$0" a
    ${If} ${Errors}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(InUse)" /SD IDCANCEL IDRETRY retry
      Abort
    ${EndIf}
    FileClose $1
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd

; IsSample: $0 is 1 when the data file is absent or byte for byte one of the
; samples, 0 when the user's own (a folder of its name too). A data file
; that cannot be read is held by a program, which the user is asked to
; close, as by Writable.
Function ${un}IsSample
  Push $1
  StrCpy $1 0
  retry:
  ${IfNot} ${FileExists} "$INSTDIR\${DATA}"
    StrCpy $1 1
  ${ElseIfNot} ${FileExists} "$INSTDIR\${DATA}\*.*"
    ClearErrors
    FileOpen $0 "$INSTDIR\${DATA}" r
    ${If} ${Errors}
      StrCpy $0 "$INSTDIR\${DATA}"
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(InUse)" /SD IDCANCEL IDRETRY retry
      Abort
    ${EndIf}
    FileClose $0
    InitPluginsDir
    !insertmacro EACH_SAMPLE TRY_SAMPLE
  ${EndIf}
  StrCpy $0 $1
  Pop $1
FunctionEnd

!macroend

; TRY_SAMPLE FILE: in IsSample, $1 is 1 if the data file is FILE's bytes.
!macro TRY_SAMPLE file
  ${If} $1 = 0
    File "/oname=$PLUGINSDIR\sample.txt" "${file}"
    Push "$INSTDIR\${DATA}"
    Push "$PLUGINSDIR\sample.txt"
    Call ${__UN}SameBytes
    StrCpy $1 $0
  ${EndIf}
!macroend

!define __UN ""
!insertmacro SHARED_FUNCTIONS ""
!undef __UN
!define __UN "un."
!insertmacro SHARED_FUNCTIONS "un."
!undef __UN

!macro WRITABLE file
  Push "$INSTDIR\${file}"
  Call Writable
!macroend

; $R8: the bytes of the files installed so far.
!macro ADD_SIZE file
  Push "$INSTDIR\${file}"
  Call AddSize
!macroend
Function AddSize
  Exch $0
  Push $1
  Push $2
  ClearErrors
  FileOpen $1 "$0" r
  ${IfNot} ${Errors}
    FileSeek $1 0 END $2
    FileClose $1
    IntOp $R8 $R8 + $2
  ${EndIf}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

Section "-Program" ProgramSection
  SetOutPath "$INSTDIR"
  ; Nothing is written while anything cannot be.
  !insertmacro EACH_FILE WRITABLE
  !insertmacro WRITABLE "${UNINSTALLER}"
  Call IsSample
  StrCpy $R9 $0
  ${If} $R9 = 1
    !insertmacro WRITABLE "${DATA}"
  ${EndIf}

  File /r /x "${DATA}" "${FILES}/*"
  ; The sample where there is no data yet, or only a sample.
  ${If} $R9 = 1
    File "${FILES}/${DATA}"
  ${EndIf}
  retry:
  ClearErrors
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  ${If} ${Errors}
    StrCpy $0 "$INSTDIR\${UNINSTALLER}"
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(InUse)" /SD IDCANCEL IDRETRY retry
    Abort
  ${EndIf}
  ClearErrors
  CreateShortcut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0
  ${IfThen} ${Errors} ${|} Abort ${|}
SectionEnd

Section /o "$(DesktopShortcut)" DesktopSection
  ClearErrors
  CreateShortcut "$DESKTOP\${SHORTCUT}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0
  ${IfThen} ${Errors} ${|} Abort ${|}
SectionEnd

; The entry last, once everything else is in place.
Section "-Entry"
  ClearErrors
  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayName "Алгоритм 3 (Quorindel)"
  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" Publisher "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\${PROGRAM},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\${UNINSTALLER}"'
  ; _?= runs the uninstaller where it is, so that the command waits for it
  ; and ends with its exit code.
  WriteRegStr HKCU "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\${UNINSTALLER}" /S _?=$INSTDIR'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoRepair 1
  ${IfThen} ${Errors} ${|} Abort ${|}
  ; In KiB, rounded up: the files as installed, the uninstaller among them.
  StrCpy $R8 0
  !insertmacro EACH_FILE ADD_SIZE
  !insertmacro ADD_SIZE "${DATA}"
  !insertmacro ADD_SIZE "${UNINSTALLER}"
  IntOp $R8 $R8 + 1023
  IntOp $R8 $R8 / 1024
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" EstimatedSize $R8
  ${IfThen} ${Errors} ${|} Abort ${|}
SectionEnd

; RefuseFolder: the folder in $0, given with /D=, is not the one NSIS would
; install into. A silent setup ends with exit code 2; the wizard says so
; and offers NSIS's folder.
Function RefuseFolder
  MessageBox MB_OK|MB_ICONSTOP "$(FolderRefused)" /SD IDOK
  ${If} ${Silent}
    SetErrorLevel 2
    Quit
  ${EndIf}
FunctionEnd

Function .onInit
  System::Call 'kernel32::CreateMutexW(p 0, i 0, w "${SETUP_MUTEX}") p .r0'
  ; NSIS takes /D= only last and unquoted, cuts it off $CMDLINE, and would
  ; install into the default folder where it does not like the folder; the
  ; command line as given tells what was asked for.
  System::Call 'kernel32::GetCommandLineW() t .r1'
  StrLen $0 $CMDLINE
  StrCpy $1 $1 "" $0
  StrCpy $0 $1 4
  ${If} $0 S== " /D="
    StrCpy $0 $1 "" 4
    ; A /S after /D= asks for silence too; NSIS took it for part of the folder.
    ${StrStr} $2 "$0 " " /S "
    ${IfThen} $2 != "" ${|} SetSilent silent ${|}
    ; NSIS drops last backslashes and spaces, as Windows does.
    StrCpy $2 $0
    ${DoWhile} $2 != ""
      StrCpy $3 $2 "" -1
      ${If} $3 != "\"
      ${AndIf} $3 != " "
        ${ExitDo}
      ${EndIf}
      StrCpy $2 $2 -1
    ${Loop}
    ${If} $2 S!= $INSTDIR
      Call RefuseFolder
    ${EndIf}
  ${EndIf}
  ; A /D= NSIS did not see at all: quoted, or in lower case.
  ${GetParameters} $1
  ${StrStr} $0 $1 "/D="
  ${If} $0 != ""
    StrCpy $0 $0 "" 3
    Call RefuseFolder
  ${EndIf}
  ClearErrors
  ${GetOptions} $1 "/DESKTOP" $0
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${DesktopSection}
  ${EndIf}
FunctionEnd


!macro UN_WRITABLE file
  Push "$INSTDIR\${file}"
  Call un.Writable
!macroend

; Remove FILE: FILE is gone, or the user is asked to close what holds it.
!macro REMOVE file
  Push "$INSTDIR\${file}"
  Call un.Remove
!macroend
Function un.Remove
  Exch $0
  retry:
  ClearErrors
  Delete "$0"
  ${If} ${Errors}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(InUse)" /SD IDCANCEL IDRETRY retry
    Abort
  ${EndIf}
  Pop $0
FunctionEnd

!macro REMOVE_FOLDER folder
  RMDir "$INSTDIR\${folder}"
!macroend

; The uninstaller itself. The copy that NSIS starts in the temporary folder
; removes it once it has ended, which it does at once. Run where it is
; (_?=), it holds its own file open: a copy of it started in the temporary
; folder (/CLEANUP) removes it once it has ended.
Function un.RemoveUninstaller
  GetFullPathName /SHORT $1 "$EXEPATH"
  GetFullPathName /SHORT $2 "$INSTDIR\${UNINSTALLER}"
  ${If} $1 != $2
    ${For} $1 1 100
      ClearErrors
      Delete "$INSTDIR\${UNINSTALLER}"
      ${IfNot} ${Errors}
        Return
      ${EndIf}
      Sleep 50
    ${Next}
    Push "$INSTDIR\${UNINSTALLER}"
    Call un.Remove
  ${Else}
    GetTempFileName $1
    CopyFiles /SILENT "$EXEPATH" $1
    Exec '"$1" /CLEANUP _?=$INSTDIR'
  ${EndIf}
FunctionEnd

; /CLEANUP: removes the uninstaller in $INSTDIR as soon as it has ended,
; and then the folder if that leaves it empty; unless a setup has started
; meanwhile, which writes the folder anew.
Function un.Cleanup
  ${For} $1 1 6000
    System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${SETUP_MUTEX}") p .r0'
    ${If} $0 != 0
      System::Call 'kernel32::CloseHandle(p r0)'
      ${ExitFor}
    ${EndIf}
    ClearErrors
    Delete "$INSTDIR\${UNINSTALLER}"
    ${IfNot} ${Errors}
      RMDir "$INSTDIR"
      ${ExitFor}
    ${EndIf}
    Sleep 10
  ${Next}
FunctionEnd

Function un.onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/CLEANUP" $1
  ${IfNot} ${Errors}
    Call un.Cleanup
    Quit
  ${EndIf}
FunctionEnd

Section Uninstall
  StrCpy $UninstalledText "$(MUI_UNTEXT_FINISH_INFO_TEXT)"
  ; Nothing is removed while anything cannot be.
  !insertmacro EACH_FILE UN_WRITABLE
  Call un.IsSample
  StrCpy $R9 $0
  ${If} $R9 = 1
    !insertmacro UN_WRITABLE "${DATA}"
  ${EndIf}

  !insertmacro EACH_FILE REMOVE
  ; The data file goes only while it is a sample.
  ${If} $R9 = 1
    !insertmacro REMOVE "${DATA}"
  ${Else}
    StrCpy $UninstalledText "$(DataKept)$\r$\n$INSTDIR\${DATA}$\r$\n$\r$\n$UninstalledText"
    DetailPrint "$(DataKept) $INSTDIR\${DATA}"
  ${EndIf}
  !insertmacro EACH_FOLDER REMOVE_FOLDER
  Push "$SMPROGRAMS\${SHORTCUT}"
  Call un.Remove
  Push "$DESKTOP\${SHORTCUT}"
  Call un.Remove
  Call un.RemoveUninstaller
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  RMDir "$INSTDIR"
SectionEnd
