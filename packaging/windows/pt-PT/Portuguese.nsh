; SPDX-FileCopyrightText: 2026 Morvik
; SPDX-License-Identifier: GPL-3.0-or-later
;
; The Modern UI's page texts in European Portuguese, for the pages the installer and uninstaller
; show, the player addressed with "tu"; Portuguese.nlf beside it has the rest. A page added
; without its texts here gets Modern UI's English ones, and makensis warns of each.

!insertmacro LANGFILE "Portuguese" = "Português" "Portugues"

!ifdef MUI_WELCOMEPAGE
  ${LangFileString} MUI_TEXT_WELCOME_INFO_TITLE "Bem-vindo à instalação do $(^NameDA)"
  ${LangFileString} MUI_TEXT_WELCOME_INFO_TEXT "Este assistente vai instalar o $(^NameDA) neste computador, só para ti: não são precisos direitos de administrador.$\r$\n$\r$\n$_CLICK"
!endif

!ifdef MUI_UNWELCOMEPAGE
  ${LangFileString} MUI_UNTEXT_WELCOME_INFO_TITLE "Bem-vindo à desinstalação do $(^NameDA)"
  ${LangFileString} MUI_UNTEXT_WELCOME_INFO_TEXT "Este assistente vai remover o $(^NameDA) deste computador. Antes de começar, fecha o $(^NameDA) se estiver aberto.$\r$\n$\r$\n$_CLICK"
!endif

!ifdef MUI_LICENSEPAGE
  ${LangFileString} MUI_TEXT_LICENSE_TITLE "Licença"
  ${LangFileString} MUI_TEXT_LICENSE_SUBTITLE "Lê as informações e a licença do $(^NameDA)."
  ${LangFileString} MUI_INNERTEXT_LICENSE_BOTTOM "Se aceitares os termos da licença, clica em Aceito para continuar. Só podes instalar o $(^NameDA) se os aceitares."
  ${LangFileString} MUI_INNERTEXT_LICENSE_BOTTOM_CHECKBOX "Se aceitares os termos da licença, marca a caixa abaixo. Só podes instalar o $(^NameDA) se os aceitares. $_CLICK"
  ${LangFileString} MUI_INNERTEXT_LICENSE_BOTTOM_RADIOBUTTONS "Se aceitares os termos da licença, escolhe a primeira opção abaixo. Só podes instalar o $(^NameDA) se os aceitares. $_CLICK"
!endif

!ifdef MUI_LICENSEPAGE | MUI_UNLICENSEPAGE
  ${LangFileString} MUI_INNERTEXT_LICENSE_TOP "Carrega em Page Down para ver o resto do texto."
!endif

!ifdef MUI_DIRECTORYPAGE
  ${LangFileString} MUI_TEXT_DIRECTORY_TITLE "Pasta de instalação"
  ${LangFileString} MUI_TEXT_DIRECTORY_SUBTITLE "Escolhe a pasta onde instalar o $(^NameDA)."
!endif

!ifdef MUI_INSTFILESPAGE
  ${LangFileString} MUI_TEXT_INSTALLING_TITLE "A instalar"
  ${LangFileString} MUI_TEXT_INSTALLING_SUBTITLE "Espera enquanto o $(^NameDA) é instalado."
  ${LangFileString} MUI_TEXT_FINISH_TITLE "Instalação concluída"
  ${LangFileString} MUI_TEXT_FINISH_SUBTITLE "A instalação terminou sem erros."
  ${LangFileString} MUI_TEXT_ABORT_TITLE "Instalação interrompida"
  ${LangFileString} MUI_TEXT_ABORT_SUBTITLE "A instalação não chegou ao fim."
!endif

!ifdef MUI_UNINSTFILESPAGE
  ${LangFileString} MUI_UNTEXT_UNINSTALLING_TITLE "A desinstalar"
  ${LangFileString} MUI_UNTEXT_UNINSTALLING_SUBTITLE "Espera enquanto o $(^NameDA) é desinstalado."
  ${LangFileString} MUI_UNTEXT_FINISH_TITLE "Desinstalação concluída"
  ${LangFileString} MUI_UNTEXT_FINISH_SUBTITLE "A desinstalação terminou sem erros."
  ${LangFileString} MUI_UNTEXT_ABORT_TITLE "Desinstalação interrompida"
  ${LangFileString} MUI_UNTEXT_ABORT_SUBTITLE "A desinstalação não chegou ao fim."
!endif

!ifdef MUI_FINISHPAGE
  ${LangFileString} MUI_TEXT_FINISH_INFO_TITLE "Instalação do $(^NameDA) concluída"
  ${LangFileString} MUI_TEXT_FINISH_INFO_TEXT "O $(^NameDA) foi instalado neste computador.$\r$\n$\r$\nClica em Concluir para fechar este assistente."
  ${LangFileString} MUI_TEXT_FINISH_INFO_REBOOT "É preciso reiniciar o computador para concluir a instalação do $(^NameDA). Queres reiniciá-lo agora?"
!endif

!ifdef MUI_UNFINISHPAGE
  ${LangFileString} MUI_UNTEXT_FINISH_INFO_TITLE "Desinstalação do $(^NameDA) concluída"
  ${LangFileString} MUI_UNTEXT_FINISH_INFO_TEXT "O $(^NameDA) foi removido deste computador.$\r$\n$\r$\nClica em Concluir para fechar este assistente."
  ${LangFileString} MUI_UNTEXT_FINISH_INFO_REBOOT "É preciso reiniciar o computador para concluir a desinstalação do $(^NameDA). Queres reiniciá-lo agora?"
!endif

!ifdef MUI_FINISHPAGE | MUI_UNFINISHPAGE
  ${LangFileString} MUI_TEXT_FINISH_REBOOTNOW "Reiniciar agora"
  ${LangFileString} MUI_TEXT_FINISH_REBOOTLATER "Reinicio mais tarde"
  ${LangFileString} MUI_TEXT_FINISH_RUN "&Abrir o $(^NameDA)"
  ${LangFileString} MUI_TEXT_FINISH_SHOWREADME "&Mostrar o Leia-me"
  ${LangFileString} MUI_BUTTONTEXT_FINISH "&Concluir"
!endif

!ifdef MUI_UNCONFIRMPAGE
  ${LangFileString} MUI_UNTEXT_CONFIRM_TITLE "Desinstalar o $(^NameDA)"
  ${LangFileString} MUI_UNTEXT_CONFIRM_SUBTITLE "Remover o $(^NameDA) deste computador."
!endif

!ifdef MUI_ABORTWARNING
  ${LangFileString} MUI_TEXT_ABORTWARNING "Queres mesmo cancelar a instalação do $(^Name)?"
!endif

!ifdef MUI_UNABORTWARNING
  ${LangFileString} MUI_UNTEXT_ABORTWARNING "Queres mesmo cancelar a desinstalação do $(^Name)?"
!endif
