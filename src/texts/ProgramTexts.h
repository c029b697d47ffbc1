#pragma once
// The program's own texts in the person's language, from the string
// tables in the resources (ProgramTexts.rc, one table per language).
#include <cstdint>
#include <string>

#include "requests/ProgramStatus.h"
#include "texts/Language.h"

namespace idlezarep {

// Text `id` (TextIds.h) of `language`'s table, in UTF-8; the Simplified
// Chinese table's where that one lacks it; empty where both do.
std::string ProgramText(Language language, int id);

// The reminder's title and text for `useMinutes` of use. In Simplified
// Chinese they are the program's original words.
std::string ReminderTitleIn(Language language);
std::string ReminderTextIn(Language language, std::int32_t useMinutes);
// The confirmations of --pause (its end, HH:MM, that day or the next) and --resume.
std::string PauseConfirmationIn(Language language, int hour, int minute, bool nextDay);
std::string ResumeConfirmationIn(Language language);
// The texts of the state on request (--status).
StatusWords StatusWordsIn(Language language);

}  // namespace idlezarep
