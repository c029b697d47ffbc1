// Another process of the same account looking into a hook library's block,
// as any program could try: opens the named mapping for reading and prints
// its first SIZE bytes as hexadecimal pairs.
//   wine_block_reader NAME SIZE
// Exit code 0 when printed, 1 when the block cannot be opened, 2 when it
// cannot be mapped, 3 for wrong arguments.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3) return 3;
  const long size = std::strtol(argv[2], nullptr, 10);
  if (size <= 0) return 3;
  const HANDLE mapping = ::OpenFileMappingA(FILE_MAP_READ, FALSE, argv[1]);
  if (!mapping) return 1;
  const void* view = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  if (!view) {
    ::CloseHandle(mapping);
    return 2;
  }
  const auto* bytes = static_cast<const unsigned char*>(view);
  for (long i = 0; i < size; ++i) std::printf("%02x", bytes[i]);
  std::printf("\n");
  ::UnmapViewOfFile(view);
  ::CloseHandle(mapping);
  return 0;
}
