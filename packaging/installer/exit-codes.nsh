; The exit codes of setup and the uninstaller, defined here and nowhere else:
; scripts/winget-manifest and its test (tests/e2e/winget.py) read these
; !define lines, and docs/administrators.md lists the codes for people.
;   0 done   1 cancelled on the pages (NSIS's own)   2 invalid arguments or folder
;   3 a running copy would not quit   4 the folder cannot be written
;   5 a file could not be written, moved or removed (held open, disk full)
;   6 administrator rights needed (/AllUsers, or an all-users copy's
;   uninstaller, without them)   7 a silent per-user install as another
;   account than the desktop's   8 the earlier copy could not be moved (its
;   uninstaller failed or is missing)   9 StopRemind.exe could not be started
;   from setup's temporary folder   10 an all-users folder could not be given
;   an access list that only administrators may change (see ProtectFolder)

!define EXIT_INVALID 2
!define EXIT_NOT_STOPPED 3
!define EXIT_NOT_WRITABLE 4
!define EXIT_FILE 5
!define EXIT_NOT_ADMIN 6
!define EXIT_OTHER_ACCOUNT 7
!define EXIT_NOT_MOVED 8
!define EXIT_NO_STOPREMIND 9
!define EXIT_NOT_PROTECTED 10
