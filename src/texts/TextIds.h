// The numbers of the program's own texts in every language's string table
// (strings/*.rc). Read by the resource compiler and by C++: only #defines.
#pragma once

// The reminder's title.
#define IDS_TITLE 1
// The reminder; {duration} stands for the time already spent (DurationPhrase).
#define IDS_REMINDER 2
// A pause's confirmation; {time} stands for the clock time it ends, HH:MM.
#define IDS_PAUSED 3
// The same when the pause ends the next day.
#define IDS_PAUSED_TOMORROW 4
// The confirmation of --resume.
#define IDS_RESUMED 5
// 16 to 63 hold the texts of the state asked for on request (--status).
#define IDS_STATUS_FIRST 16
#define IDS_STATUS_LAST 63
// The state: {duration} the time at the computer, {next} the use until the
// next reminder (both DurationPhrase), {time} the clock time a pause ends.
#define IDS_STATUS_COMING 16
#define IDS_STATUS_PAUSED 17
#define IDS_STATUS_PAUSED_TOMORROW 18
#define IDS_STATUS_OUTSIDE_HOURS 19
#define IDS_STATUS_OFF 20
// Said by a start that finds no copy running.
#define IDS_STATUS_NOT_RUNNING 21
