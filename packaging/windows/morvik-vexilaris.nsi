; SPDX-FileCopyrightText: 2026 Morvik
; SPDX-License-Identifier: GPL-3.0-or-later
;
; The Windows installer: a 64-bit program that installs the game for the current user alone
; (no administrator rights) into that user's own programs folder, with a Start-menu shortcut and
; an entry under installed apps. /S installs without a question, and so does the uninstaller
; with /S. The uninstaller removes what the installer wrote, file by file, and never the
; player's totals key (HKCU\Software\Morvik\Morvik Vexilaris2).
;
; tools/make_installer.sh compiles it with makensis, defining:
;   VERSION  the program's version (1.2.3)
;   STAGE    the folder packed into the zip, whose files are installed
;   FILES    an include file of the install steps of those files (InstallFiles)
;   REMOVE   an include file of their removal (RemoveFiles), in the reverse order
;   ICON     the program's .ico
;   OUTFILE  the installer to write

Unicode true
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma
ManifestDPIAware true

!define NAME "Morvik Vexilaris 2"
!define PUBLISHER "Morvik"
!define EXE "morvik-vexilaris.exe"
!define UNINSTALLER "desinstalar.exe"
; Under HKCU: an entry for this user alone, which needs no administrator rights.
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\MorvikVexilaris2"
!define SHORTCUT "$SMPROGRAMS\${NAME}.lnk"

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
; A later install goes where the first one went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${NAME} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=2070 "ProductName" "${NAME}"
VIAddVersionKey /LANG=2070 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=2070 "FileDescription" "Instalador do ${NAME}"
VIAddVersionKey /LANG=2070 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2070 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2070 "LegalCopyright" "2026 Morvik, GPL-3.0-or-later"

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
; The game's notes, licences included; the GPL asks no acceptance to play, so the page informs
; and its button only goes on.
!define MUI_LICENSEPAGE_TEXT_TOP "O que é o jogo, onde ficam os totais e as licenças:"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "O jogo é software livre (GPL 3 ou posterior): não tens de aceitar nada para o usar."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LEIA-ME.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!define MUI_FINISHPAGE_RUN_TEXT "Jogar agora"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; European Portuguese texts of our own (pt-PT/): makensis's bundled Portuguese has Brazilian forms.
!insertmacro MUI_LANGUAGEEX "${__FILEDIR__}\pt-PT" "Portuguese"

Section "${NAME}"
    ; The current user's Start menu, not every user's.
    SetShellVarContext current
    !include "${FILES}"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    CreateShortCut "${SHORTCUT}" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0 SW_SHOWNORMAL "" \
        "Um jogo de bandeiras"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ; In KiB, as the list of installed apps shows it.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; --- A game that is still open, found before the uninstall removes anything: its files cannot go
; while it runs. The player is asked to close it and the uninstall goes on once it is closed;
; silent (/S), nothing is removed and the uninstaller ends with exit code 2.
!include "LogicLib.nsh"

; $0: 1 when a process of this session runs the installed game, else 0. Found by the path of the
; program each process runs, through the system's own functions (no plugin beyond System).
Function un.GameRuns
    Push $1
    Push $2
    Push $3
    Push $4
    Push $5
    Push $6
    Push $7
    Push $8
    StrCpy $0 0
    ; The path as the system gives it for a running program: long names.
    System::Call 'kernel32::GetLongPathNameW(w "$INSTDIR\${EXE}", w .r1, i ${NSIS_MAX_STRLEN}) i .r2'
    ${If} $2 = 0
        StrCpy $1 "$INSTDIR\${EXE}"
    ${EndIf}
    ; Room for 16384 process ids.
    System::Alloc 65536
    Pop $2
    System::Call 'kernel32::K32EnumProcesses(p r2, i 65536, *i .r3) i .r4'
    ${If} $4 = 0
        StrCpy $3 0
    ${EndIf}
    IntOp $3 $3 / 4
    StrCpy $4 0
    ${While} $4 < $3
        IntOp $5 $4 * 4
        IntPtrOp $5 $2 + $5
        System::Call '*$5(i .r5)'
        ; PROCESS_QUERY_LIMITED_INFORMATION: enough for the path and the exit code.
        System::Call 'kernel32::OpenProcess(i 0x1000, i 0, i r5) p .r6'
        ${If} $6 P<> 0
            System::Call 'kernel32::GetExitCodeProcess(p r6, *i .r7)'
            ; STILL_ACTIVE: a process that has ended holds no file.
            ${If} $7 = 259
                System::Call 'kernel32::QueryFullProcessImageNameW(p r6, i 0, w .r5, *i ${NSIS_MAX_STRLEN}) i .r7'
                ${If} $7 <> 0
                    System::Call 'kernel32::GetLongPathNameW(w r5, w .r8, i ${NSIS_MAX_STRLEN}) i .r7'
                    ${If} $7 <> 0
                        StrCpy $5 $8
                    ${EndIf}
                    ; Windows paths: any case (== ignores it).
                    ${If} $5 == $1
                        StrCpy $0 1
                    ${EndIf}
                ${EndIf}
            ${EndIf}
            System::Call 'kernel32::CloseHandle(p r6)'
        ${EndIf}
        ${If} $0 = 1
            ${ExitWhile}
        ${EndIf}
        IntOp $4 $4 + 1
    ${EndWhile}
    System::Free $2
    Pop $8
    Pop $7
    Pop $6
    Pop $5
    Pop $4
    Pop $3
    Pop $2
    Pop $1
FunctionEnd

; Returns once no copy of the game runs; aborts the uninstall when the player gives up, or at
; once when silent.
Function un.CloseGameFirst
    Push $0
    check:
    Call un.GameRuns
    ${If} $0 = 1
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "O ${NAME} está aberto. Fecha o jogo e clica em Repetir para continuar." \
            /SD IDCANCEL IDRETRY check
        SetErrorLevel 2
        Abort
    ${EndIf}
    Pop $0
FunctionEnd

Section "Uninstall"
    SetShellVarContext current
    Call un.CloseGameFirst
    ; Only the files the installer wrote, never the whole folder: it may hold the player's own.
    !include "${REMOVE}"
    Delete "${SHORTCUT}"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
