# Shared by scripts/format and scripts/check-style: the checkers, pinned to
# one major version (scripts/setup installs the same ones). A new major version
# of clang-format lays the same code out differently, and a new clang-tidy
# brings new checks: move them on purpose, with the tree reformatted and
# re-checked in the same change.
# shellcheck disable=SC2034  # for the scripts that source this file
clang_format=clang-format-22
clang_tidy=clang-tidy-22
run_clang_tidy=run-clang-tidy-22

# Prints the tree's C and C++ files (the program, hook libraries, tools, tests
# and benchmarks; never what is under build/), one per line.
cxx_files() {
  find src hooklibs tools tests bench -path '*/build' -prune -o -type f \
    \( -name '*.c' -o -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print | LC_ALL=C sort
}

# Prints the tree's shell scripts: *.sh files, and files whose first line
# names a shell.
shell_files() {
  local file
  find . \( -path ./build -o -path ./.git -o -name node_modules \) -prune -o -type f -print | LC_ALL=C sort |
    while IFS= read -r file; do
      case "$file" in
        *.sh | *.bash) echo "${file#./}" ;;
        *) head -n1 "$file" 2>/dev/null | grep -qE '^#!.*[/ ](ba|da|k)?sh( |$)' && echo "${file#./}" ;;
      esac
    done
}
