; Every text that setup and the uninstaller show, in English and in
; Simplified Chinese.

LangString WelcomeText ${LANG_ENGLISH} "This will install IdleZarep ${VERSION}. Installed for you alone, it needs no administrator rights.$\r$\n$\r$\nIdleZarep runs in the background and reminds you to rest and move after each stretch of continuous use of the computer.$\r$\n$\r$\nIf IdleZarep is running, setup stops it first."
LangString WelcomeText ${LANG_SIMPCHINESE} "此程序将安装 IdleZarep ${VERSION}。只为你安装时不需要管理员权限。$\r$\n$\r$\nIdleZarep 在后台运行，在你连续使用电脑一段时间后提醒你休息、活动一下。$\r$\n$\r$\n如果 IdleZarep 正在运行，安装程序会先让它退出。"

LangString ScopeTitle ${LANG_ENGLISH} "Who uses IdleZarep"
LangString ScopeTitle ${LANG_SIMPCHINESE} "谁使用 IdleZarep"
LangString ScopeSubtitle ${LANG_ENGLISH} "Choose whether to install IdleZarep for you alone or for everyone."
LangString ScopeSubtitle ${LANG_SIMPCHINESE} "选择只为你自己安装 IdleZarep，还是为所有用户安装。"
LangString ScopeExplain ${LANG_ENGLISH} "Setup runs with administrator rights, so it can install IdleZarep for every user of this computer: into Program Files, starting for everyone who logs on (each can switch that off in Task Manager). Or it installs for the account it runs as only, as without administrator rights."
LangString ScopeExplain ${LANG_SIMPCHINESE} "安装程序正以管理员权限运行，因此可以为这台电脑的所有用户安装 IdleZarep：安装到 Program Files，每个用户登录时都会启动它（每个人都可以在任务管理器中关闭）。也可以只为它运行时所用的账户安装，与没有管理员权限时一样。"
LangString ScopeAll ${LANG_ENGLISH} "For &anyone who uses this computer (all users)"
LangString ScopeAll ${LANG_SIMPCHINESE} "为使用这台电脑的所有人安装(&A)"
LangString ScopeMe ${LANG_ENGLISH} "Only for &me ($0)"
LangString ScopeMe ${LANG_SIMPCHINESE} "只为我安装(&M)（$0）"

LangString NeedsAdmin ${LANG_ENGLISH} "Installing IdleZarep for all users of this computer (/AllUsers) needs administrator rights. Nothing was changed.$\r$\n$\r$\nRun setup as administrator, or without /AllUsers to install for yourself."
LangString NeedsAdmin ${LANG_SIMPCHINESE} "为这台电脑的所有用户安装 IdleZarep（/AllUsers）需要管理员权限。未做任何更改。$\r$\n$\r$\n请以管理员身份运行安装程序，或者不加 /AllUsers 只为你自己安装。"
LangString BothScopes ${LANG_ENGLISH} "/AllUsers and /CurrentUser cannot be given together. Nothing was changed."
LangString BothScopes ${LANG_SIMPCHINESE} "不能同时指定 /AllUsers 和 /CurrentUser。未做任何更改。"
LangString UnNeedsAdmin ${LANG_ENGLISH} "IdleZarep is installed for all users of this computer in $INSTDIR: removing it needs administrator rights. Nothing was removed.$\r$\n$\r$\nRun the uninstaller as administrator."
LangString UnNeedsAdmin ${LANG_SIMPCHINESE} "IdleZarep 已为这台电脑的所有用户安装在 $INSTDIR，删除它需要管理员权限。未删除任何内容。$\r$\n$\r$\n请以管理员身份运行卸载程序。"
; $0 is the account's name.
LangString OtherAccountRefused ${LANG_ENGLISH} "Setup is running as the account $0, not as the person at this computer: installed for $0 alone, IdleZarep would go into a profile that nobody logs on to. Nothing was changed. To install it for every user of the computer, run setup with /AllUsers (setup.exe /S /AllUsers)."
LangString OtherAccountRefused ${LANG_SIMPCHINESE} "安装程序正以账户 $0 运行，而不是以这台电脑前的用户运行：只为 $0 安装的话，IdleZarep 会装进一个没有人登录的用户配置文件。未做任何更改。若要为这台电脑的所有用户安装，请加 /AllUsers 运行安装程序（setup.exe /S /AllUsers）。"

LangString LogonTitle ${LANG_ENGLISH} "Start at logon"
LangString LogonTitle ${LANG_SIMPCHINESE} "登录时启动"
LangString LogonSubtitle ${LANG_ENGLISH} "Choose whether IdleZarep starts by itself."
LangString LogonSubtitle ${LANG_SIMPCHINESE} "选择 IdleZarep 是否自动启动。"
LangString LogonExplain ${LANG_ENGLISH} "IdleZarep can start each time you log on to Windows, so that the reminders come without you having to start it. You can switch this off later in Task Manager, on its Startup tab."
LangString LogonExplain ${LANG_SIMPCHINESE} "IdleZarep 可以在你每次登录 Windows 时自动启动，这样不必每次手动启动它也能收到提醒。以后也可以在任务管理器的“启动”选项卡中关闭。"
LangString LogonChoice ${LANG_ENGLISH} "Start IdleZarep when I &log on"
LangString LogonChoice ${LANG_SIMPCHINESE} "登录时启动 IdleZarep(&L)"

LangString FinishText ${LANG_ENGLISH} "IdleZarep has been installed.$\r$\n$\r$\nIt shows no window: after each stretch of continuous use, a reminder slides up at the bottom-right of the screen. The Start menu holds its settings and a way to stop it."
LangString FinishText ${LANG_SIMPCHINESE} "IdleZarep 已经安装到本机。$\r$\n$\r$\n它运行时不显示窗口：连续使用电脑一段时间后，屏幕右下角会弹出提醒。它的设置和停止它的快捷方式都在“开始”菜单的 IdleZarep 文件夹中。"
LangString StartNow ${LANG_ENGLISH} "&Start IdleZarep now"
LangString StartNow ${LANG_SIMPCHINESE} "立即启动 IdleZarep(&S)"

LangString NotStartedAsYou ${LANG_ENGLISH} "Setup runs with other rights than yours, and Windows could not start IdleZarep with your own: started by setup, it would run with setup's rights, out of reach of Stop IdleZarep. It was not started.$\r$\n$\r$\nStart it from the Start menu: IdleZarep."
LangString NotStartedAsYou ${LANG_SIMPCHINESE} "安装程序以与你不同的权限运行，而 Windows 无法以你自己的权限启动 IdleZarep：由安装程序启动的话，它会以安装程序的权限运行，“停止 IdleZarep”无法让它退出。因此没有启动它。$\r$\n$\r$\n请从“开始”菜单启动：IdleZarep。"

LangString FolderNotProtected ${LANG_ENGLISH} "Setup could not limit who may change the folder$\r$\n$\r$\n$INSTDIR$\r$\n$\r$\nto administrators. Installed there for all users, IdleZarep could be replaced by any user of this computer, and run in everyone's session. Nothing was changed.$\r$\n$\r$\nChoose a folder on a drive that keeps access rights (NTFS), such as the one setup suggests."
LangString FolderNotProtected ${LANG_SIMPCHINESE} "安装程序无法把文件夹$\r$\n$\r$\n$INSTDIR$\r$\n$\r$\n限制为只有管理员可以更改。为所有用户安装在那里的话，这台电脑的任何用户都可能替换 IdleZarep，而它会在每个人的会话中运行。未做任何更改。$\r$\n$\r$\n请选择一个保存访问权限的驱动器（NTFS）上的文件夹，例如安装程序建议的文件夹。"

LangString NotStopped ${LANG_ENGLISH} "IdleZarep is running and did not stop when asked. Nothing was changed.$\r$\n$\r$\nEnd IdleZarep.exe in Task Manager, then run this again."
LangString NotStopped ${LANG_SIMPCHINESE} "IdleZarep 正在运行，请求退出后没有退出。未做任何更改。$\r$\n$\r$\n请在任务管理器中结束 IdleZarep.exe，然后再运行一次。"

LangString NoStopRemind ${LANG_ENGLISH} "Setup could not start StopRemind.exe from its temporary folder$\r$\n$\r$\n$PLUGINSDIR$\r$\n$\r$\nto ask a running IdleZarep to quit (an antivirus program may have blocked it, or the folder for temporary files is full). Nothing was changed."
LangString NoStopRemind ${LANG_SIMPCHINESE} "安装程序无法从它的临时文件夹$\r$\n$\r$\n$PLUGINSDIR$\r$\n$\r$\n启动 StopRemind.exe 来让正在运行的 IdleZarep 退出（可能被杀毒软件阻止，或临时文件所在的磁盘已满）。未做任何更改。"

LangString FileNotWritten ${LANG_ENGLISH} "Setup could not write or replace the file$\r$\n$\r$\n$FailedFile$\r$\n$\r$\nIt may be open in another program (an antivirus scan, an editor), or the disk may be full. Every file is as it was before; nothing was changed.$\r$\n$\r$\nClose that program, then run this again."
LangString FileNotWritten ${LANG_SIMPCHINESE} "安装程序无法写入或替换文件$\r$\n$\r$\n$FailedFile$\r$\n$\r$\n它可能正被其他程序打开（杀毒软件扫描、编辑器），或者磁盘已满。所有文件都保持原样，未做任何更改。$\r$\n$\r$\n请关闭那个程序，然后再运行一次。"

LangString OldNotRemoved ${LANG_ENGLISH} "The copy installed before in$\r$\n$\r$\n$InstalledFolder$\r$\n$\r$\ncould not be removed: its Uninstall.exe is missing or failed. It stays installed there, as before, and nothing was installed in $INSTDIR.$\r$\n$\r$\nInstall into that folder instead, or remove that copy first."
LangString OldNotRemoved ${LANG_SIMPCHINESE} "无法删除以前安装在$\r$\n$\r$\n$InstalledFolder$\r$\n$\r$\n的副本：它的 Uninstall.exe 不存在或运行失败。它仍照原样安装在那里，$INSTDIR 中没有安装任何内容。$\r$\n$\r$\n请改为安装到那个文件夹，或者先删除那个副本。"

; $R7 is the folder of the installed copy.
LangString NotTheInstalledCopy ${LANG_ENGLISH} "This uninstaller is in $INSTDIR, but IdleZarep is installed in $R7. Only IdleZarep's files in $INSTDIR were removed; the installed copy, its shortcuts and its entries are left as they are."
LangString NotTheInstalledCopy ${LANG_SIMPCHINESE} "此卸载程序位于 $INSTDIR，但 IdleZarep 安装在 $R7。只删除了 $INSTDIR 中 IdleZarep 的文件；已安装的副本、它的快捷方式和登记项保持不变。"

LangString FileNotRemoved ${LANG_ENGLISH} "The file$\r$\n$\r$\n$FailedFile$\r$\n$\r$\ncould not be removed: it may be open in another program. Nothing was removed.$\r$\n$\r$\nClose that program, then uninstall again."
LangString FileNotRemoved ${LANG_SIMPCHINESE} "无法删除文件$\r$\n$\r$\n$FailedFile$\r$\n$\r$\n它可能正被其他程序打开。未删除任何内容。$\r$\n$\r$\n请关闭那个程序，然后再卸载一次。"

LangString FolderNotWritable ${LANG_ENGLISH} "Setup cannot write to the folder$\r$\n$\r$\n$INSTDIR$\r$\n$\r$\nYou may not have the right to change it, or it is on a drive that is read-only or missing. Nothing was changed.$\r$\n$\r$\nChoose a folder of your own, such as the one setup suggests."
LangString FolderNotWritable ${LANG_SIMPCHINESE} "安装程序无法写入文件夹$\r$\n$\r$\n$INSTDIR$\r$\n$\r$\n你可能没有更改它的权限，或者它所在的驱动器是只读的或不存在。未做任何更改。$\r$\n$\r$\n请选择一个属于你自己的文件夹，例如安装程序建议的文件夹。"

; $0 is the account's name.
LangString OtherAccount ${LANG_ENGLISH} "Setup is running as the account $0, with rights other than yours (Run as administrator, or another account's password). It installs IdleZarep for $0 only; the copy it starts, it has Windows start with your own rights. To install for yourself, close setup and start it normally."
LangString OtherAccount ${LANG_SIMPCHINESE} "安装程序正以账户 $0 运行，权限与你的不同（“以管理员身份运行”或使用了其他账户的密码）。它只为 $0 安装 IdleZarep；它启动 IdleZarep 时，会让 Windows 以你自己的权限启动。若要为你自己安装，请关闭安装程序，然后正常启动它。"

LangString RemovingOldCopy ${LANG_ENGLISH} "Removing the copy installed before in $InstalledFolder"
LangString RemovingOldCopy ${LANG_SIMPCHINESE} "正在删除以前安装在 $InstalledFolder 的副本"

LangString SettingsShortcut ${LANG_ENGLISH} "Open IdleZarep's settings in Notepad"
LangString SettingsShortcut ${LANG_SIMPCHINESE} "用记事本打开 IdleZarep 的设置"
LangString CheckShortcut ${LANG_ENGLISH} "Show what IdleZarep sees on this computer, to copy into a report"
LangString CheckShortcut ${LANG_SIMPCHINESE} "显示 IdleZarep 在这台电脑上看到的情况，可复制到问题报告中"
LangString StopShortcut ${LANG_ENGLISH} "Stop the running IdleZarep"
LangString StopShortcut ${LANG_SIMPCHINESE} "停止正在运行的 IdleZarep"
LangString PauseShortcut ${LANG_ENGLISH} "Pause IdleZarep's reminders for an hour"
LangString PauseShortcut ${LANG_SIMPCHINESE} "暂停 IdleZarep 的提醒一小时"
LangString ResumeShortcut ${LANG_ENGLISH} "Resume IdleZarep's reminders now"
LangString ResumeShortcut ${LANG_SIMPCHINESE} "立即恢复 IdleZarep 的提醒"
LangString StatusShortcut ${LANG_ENGLISH} "Show how long you have been at the computer and when IdleZarep reminds you next"
LangString StatusShortcut ${LANG_SIMPCHINESE} "显示您已连续使用电脑多久，以及 IdleZarep 下次何时提醒"
LangString ProgramShortcut ${LANG_ENGLISH} "Start IdleZarep, the rest reminder"
LangString ProgramShortcut ${LANG_SIMPCHINESE} "启动 IdleZarep 休息提醒"

