// Stands in for the program in a folder a test puts it in. Its exit code is
// the WorkTimeRemind it reads beside itself, as the program would use it
// (60 when it finds none); with the argument "folder" it prints the folder
// it finds itself in, in UTF-8, instead.
#include <cstdio>
#include <cstring>

#include "common/PublicFunc.h"
#include "common/StrToInt.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "folder") == 0) {
    std::fputs(idlezarep::ExecutableFolder().c_str(), stdout);
    return 0;
  }
  return idlezarep::StrToIntDef(idlezarep::ReadIniString("ClockSet", "WorkTimeRemind"), 60);
}
