// Stands in for the program in a folder a test puts it in: its exit code is
// the WorkTimeRemind it reads beside itself, as the program would use it
// (60 when it finds none).
#include "common/PublicFunc.h"
#include "common/StrToInt.h"

int main() { return idlezarep::StrToIntDef(idlezarep::ReadIniString("ClockSet", "WorkTimeRemind"), 60); }
