; IdleZarep's setup program: a per-user install (no administrator rights) into
; %LOCALAPPDATA%\Programs\IdleZarep or a folder the person picks, with Start-menu
; shortcuts, an optional start at logon, an entry in Installed apps and an
; uninstaller that takes away exactly what setup made; or, with /AllUsers and
; administrator rights, the same for every user of the computer: the files in
; Program Files, the shortcuts in the all-users Start menu, the logon value
; and the Installed-apps entry under HKLM.
;
; Built by the build (cmake/Installer.cmake) with makensis -INPUTCHARSET UTF8 and:
;   INPUTS     the build's header (installer-inputs.nsh): TARGET (amd64-unicode or
;              x86-unicode), VERSION, ICON, WIZARD_BITMAP, SETTINGS and the macro
;              PROGRAM_FILES, which names each file of the program's folder
;   OUTFILE    the setup program to write
; and, for a signed release (scripts/sign-release):
;   FILES_FROM a folder holding every file carried, by its installed name, to
;              take instead of the build's (the signed copies)
;   SIGN       a command that signs the file it is given in place: it signs the
;              uninstaller before it is packed, and the setup program
;
; Departures from NSIS's defaults, and why:
;   The program's files are written beside the old ones under temporary names
;   (NAME.new), the old ones are moved aside (NAME.old), the new ones renamed
;   into place, and only then are the old ones deleted: a file that cannot be
;   written or moved (held open, a full disk) puts every old file back, so an
;   upgrade is all old or all new (AllowSkipFiles off: a file is never
;   skipped). Entries, values and shortcuts are written after that.
;   A move to another folder runs the old copy's uninstaller only once the new
;   folder is whole, reads its exit code, and undoes the new folder when it
;   fails or is missing: the old copy and its entries stay as they were.
;   A folder that is not setup's own gets \IdleZarep appended, also when typed
;   or given with /D= (NSIS appends it only after Browse), so that setup never
;   overwrites, counts or later deletes someone else's files (see OwnFolder).
;   A /D= folder that NSIS finds invalid ends silent setup with an error (exit
;   code 2) instead of installing into the default folder.
;   The quiet uninstall command runs the uninstaller in place (_?=), so that
;   it returns when the uninstall is done, with its exit code; the uninstaller
;   then has its own file deleted by a hidden cmd.exe once it has ended,
;   instead of leaving a copy of itself in %TEMP%.
;
; Silent use: /S installs with the defaults (start at logon on; the program is
; started again only when setup stopped a running copy), /D=FOLDER picks the
; folder; an upgrade keeps the installed copy's folder and logon choice. The
; uninstaller takes /S.
;
; Scope (the switch names of NSIS's MultiUser.nsh): /CurrentUser installs for
; the account setup runs as (the default), /AllUsers for every user, which
; needs administrator rights (exit code 6 otherwise, before anything
; changes). With neither, setup keeps the scope it finds: it upgrades an
; all-users copy when one is registered, setup has administrator rights and
; this account has no copy of its own; otherwise it installs for this
; account. On the pages, a choice of scope is offered only with administrator
; rights. A silent per-user setup run as another account than the desktop's
; (the system account of a deployment tool) would install into a profile
; nobody logs on to: it stops with exit code 7 and says to use /AllUsers.
; Each scope has its own entries (its own hive, its own Start menu) and its
; uninstaller touches only those: the registered uninstall commands of an
; all-users copy carry /AllUsers, and an uninstaller run without either switch
; takes the scope whose InstallLocation is its folder.
;
; The script is split by concern into the files of packaging/installer/,
; included below in this order (a macro or a !define comes before its use;
; the paths are from this folder, where makensis works);
; the exit codes are in exit-codes.nsh.

!include "${INPUTS}"

Unicode true
Target ${TARGET}
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel user
AllowSkipFiles off

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh
!include WinMessages.nsh
!include WordFunc.nsh

!include /CHARSET=UTF8 "installer/globals.nsh"
!include /CHARSET=UTF8 "installer/exit-codes.nsh"
!include /CHARSET=UTF8 "installer/pages.nsh"
!include /CHARSET=UTF8 "installer/texts.nsh"
!include /CHARSET=UTF8 "installer/tools.nsh"
!include /CHARSET=UTF8 "installer/files.nsh"
!include /CHARSET=UTF8 "installer/scopes.nsh"
!include /CHARSET=UTF8 "installer/running.nsh"
!include /CHARSET=UTF8 "installer/folders.nsh"
!include /CHARSET=UTF8 "installer/move.nsh"
!include /CHARSET=UTF8 "installer/install.nsh"
!include /CHARSET=UTF8 "installer/uninstall.nsh"

;--- Version resource of the setup program

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "IdleZarep"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "IdleZarep setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${PUBLISHER}"

;--- Signing, for a signed release: the uninstaller before it is packed, then setup itself

!ifdef SIGN
  !uninstfinalize '"${SIGN}" "%1"' = 0
  !finalize '"${SIGN}" "%1"' = 0
!endif
