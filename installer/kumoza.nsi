; The Windows installer of クモザ: kumoza-<version>-setup.exe, made by NSIS
; (Debian's makensis) from the program built for Windows (`make windows`).
;
;   makensis -DVERSION=2.02 -DVERSION4=2.2.0.0 -DPROGRAM=kumoza.exe -DICON=kumoza.ico
;            -DLICENSE=LICENSE -DOUTFILE=kumoza-2.02-setup.exe installer/kumoza.nsi
;
; Run by a teacher without administrator rights it installs for that teacher
; alone, into %LOCALAPPDATA%\Programs\kumoza; run as administrator, for every
; user of the PC, into Program Files. /CurrentUser or /AllUsers chooses, /S
; installs (and the uninstaller removes) without a window, for school IT:
;
;   kumoza-2.02-setup.exe /S [/CurrentUser | /AllUsers] [/D=C:\other\folder]
;   "%LOCALAPPDATA%\Programs\kumoza\uninstall.exe" /S

; A 64-bit installer for the 64-bit program (Unicode texts).
Target amd64-unicode
SetCompressor /SOLID lzma

!ifndef VERSION | VERSION4 | PROGRAM | ICON | LICENSE | OUTFILE
  !error "makensis needs -DVERSION, -DVERSION4, -DPROGRAM, -DICON, -DLICENSE and -DOUTFILE"
!endif

!define APP_NAME "クモザ"
!define APP_KEY "kumoza"
!define PUBLISHER "The Kumoza developers"
; Apps & features (Add or remove programs) lists what is under this key.
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_KEY}"

Name "${APP_NAME}"
OutFile "${OUTFILE}"
BrandingText "${APP_NAME} ${VERSION}"

; Per user without administrator rights, every user when it has them.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${APP_KEY}"
; The uninstaller (and a new installation) takes the folder of the last one.
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INIT_TEXT_ADMINREQUIRED "${APP_NAME} のインストールには管理者の権限が必要です。"
!define MULTIUSER_INIT_TEXT_POWERREQUIRED "${APP_NAME} のインストールには管理者の権限が必要です。"
!define MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE "このユーザーには管理者の権限がないため、${APP_NAME} をこの PC のすべてのユーザー用に入れることはできません。$\r$\n/AllUsers を付けずに実行すると、このユーザー用に入ります。"
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_NOAUTOCLOSE

!insertmacro MUI_PAGE_WELCOME
; The licence, for reading: it asks nothing of the teacher who uses the
; program, so the page goes on with "次へ", not with "同意する".
!define MUI_LICENSEPAGE_TEXT_TOP "クモザの使用許諾（MIT License）です。[Page Down] で続きを表示できます。"
!define MUI_LICENSEPAGE_TEXT_BOTTOM "クモザは、この条件でだれでも自由に使えます。「次へ」を押すとインストール先の選択に進みます。"
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The last page offers to start the program (a silent installation, /S,
; shows no page and starts nothing).
!define MUI_FINISHPAGE_RUN "$INSTDIR\kumoza.exe"
!define MUI_FINISHPAGE_RUN_TEXT "クモザを起動する"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"
; NSIS's Japanese texts name this button in half-width katakana; Windows
; writes it in full width.
UninstallButtonText "アンインストール(&U)"

; The setup program's own properties.
VIProductVersion "${VERSION4}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileDescription" "${APP_NAME} ${VERSION} のセットアップ"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER} (MIT License)"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  File "/oname=kumoza.exe" "${PROGRAM}"
  File "/oname=LICENSE.txt" "${LICENSE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The Start menu's entry, with the program's icon.
  CreateShortCut "$SMPROGRAMS\${APP_NAME}.lnk" "$INSTDIR\kumoza.exe" "" "$INSTDIR\kumoza.exe" 0

  ; Apps & features: HKCU for this user's installation, HKLM for everyone's
  ; (SHCTX follows the installation mode).
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\kumoza.exe$\",0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\uninstall.exe$\" /$MultiUser.InstallMode"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\uninstall.exe$\" /$MultiUser.InstallMode /S"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${APP_NAME}.lnk"
  Delete "$INSTDIR\kumoza.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  ; The folder goes when nothing else is in it: files the teacher saved there
  ; stay.
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
