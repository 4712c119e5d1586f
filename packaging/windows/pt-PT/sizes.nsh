; SPDX-FileCopyrightText: 2026 Morvik
; SPDX-License-Identifier: GPL-3.0-or-later
;
; The directory page's sizes with a decimal comma, "26,1 MB". The installer that makensis builds
; writes the lines "Espaço necessário" and "Espaço disponível" itself, with a point before the
; tenths whatever the language, and then calls .onVerifyInstDir: there each line is read back and
; its point made a comma. The page skips that call for a folder it refuses (a path that is not
; valid, or a disk without room enough), whose lines keep the point.

!include "WordFunc.nsh"
!include "WinMessages.nsh"

; The two lines' control ids in the page's dialog, as makensis's installer numbers them.
!define SIZES_REQUIRED_ID 1023
!define SIZES_AVAILABLE_ID 1024

; $0: the page's dialog; uses $1 and $2.
!macro SIZES_DECIMAL_COMMA ID
    GetDlgItem $1 $0 ${ID}
    System::Call "user32::GetWindowTextW(p r1, w .r2, i ${NSIS_MAX_STRLEN})"
    ; The labels before the number hold no point.
    ${WordReplace} "$2" "." "," "+1" $2
    SendMessage $1 ${WM_SETTEXT} 0 "STR:$2"
!macroend

Function .onVerifyInstDir
    Push $0
    Push $1
    Push $2
    ; The page shown, inside the installer's window.
    FindWindow $0 "#32770" "" $HWNDPARENT
    !insertmacro SIZES_DECIMAL_COMMA ${SIZES_REQUIRED_ID}
    !insertmacro SIZES_DECIMAL_COMMA ${SIZES_AVAILABLE_ID}
    Pop $2
    Pop $1
    Pop $0
FunctionEnd
