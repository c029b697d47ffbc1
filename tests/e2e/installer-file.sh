#!/usr/bin/env bash
# The setup program as a file: named after the version and the form it
# carries, built for that form's Windows, importing only Windows' own DLLs,
# with a version resource and the program's icon; it and every executable and
# library it carries name the publisher (CompanyName) that its Installed-apps
# entry names. Needs no Wine.
# Environment (set by CTest): INSTALLER, INSTALLER_FILES (the build's list of
# the files it carries), PUBLISHER, PACKAGE_VERSION, PACKAGE_BITS, OBJDUMP, WINDRES.
set -Eeuo pipefail
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

[ -f "$INSTALLER" ] || fail "no setup program at $INSTALLER"
name=$(basename "$INSTALLER")
[ "$name" = "IdleZarep-$PACKAGE_VERSION-setup-win$PACKAGE_BITS.exe" ] || fail "the setup program is called $name"

echo "-- built for the $PACKAGE_BITS-bit form's Windows"
case "$PACKAGE_BITS" in 32) machine=pei-i386 ;; 64) machine=pei-x86-64 ;; *) fail "PACKAGE_BITS is $PACKAGE_BITS" ;; esac
format=$("$OBJDUMP" -f "$INSTALLER" | sed -n 's/.*file format //p')
[ "$format" = "$machine" ] || fail "$name is $format, not $machine"

echo "-- it imports only Windows' own DLLs"
windows_dlls=" advapi32.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll shell32.dll shlwapi.dll user32.dll version.dll "
imports=$("$OBJDUMP" -p "$INSTALLER" | sed -n 's/^\tDLL Name: //p' | tr '[:upper:]' '[:lower:]')
[ -n "$imports" ] || fail "no imports found in $name"
for dll in $imports; do
  [[ "$windows_dlls" == *" $dll "* ]] || fail "$name imports $dll"
done
echo "   $(echo "$imports" | tr '\n' ' ')"

echo "-- it carries the version and the program's icon"
resources=$("$WINDRES" -i "$INSTALLER" -O rc)
for key in ProductVersion FileVersion; do
  grep -q "VALUE \"$key\", \"$PACKAGE_VERSION\"" <<<"$resources" || fail "no $key $PACKAGE_VERSION"
done
grep -q 'VALUE "ProductName", "IdleZarep"' <<<"$resources" || fail "no ProductName IdleZarep"
# The icon's eight sizes, as in the program.
[ "$(grep -c 'RT_ICON \*/' <<<"$resources")" = 8 ] || fail "the setup program's icon does not have the program's eight sizes"
echo "-- it and the executables and libraries it carries name the publisher"
company_of() { "$WINDRES" -i "$1" -O rc | sed -n 's/.*VALUE "CompanyName", "\(.*\)"/\1/p'; }
[ "$(company_of "$INSTALLER")" = "$PUBLISHER" ] || fail "$name: CompanyName is '$(company_of "$INSTALLER")', not $PUBLISHER"
# (The setup script: packaging/installer.nsi and the parts it includes.)
grep -q "WriteRegStr SHCTX \"\${UNINSTALL_KEY}\" \"Publisher\" \"\${PUBLISHER}\"" \
  "$(dirname "$0")/../../packaging/installer.nsi" "$(dirname "$0")"/../../packaging/installer/*.nsh ||
  fail "the Installed-apps entry's Publisher is not PUBLISHER"
carried=0
while IFS=$'\t' read -r file source; do
  case "$file" in
    *.exe | *.dll)
      [ "$(company_of "$source")" = "$PUBLISHER" ] || fail "$file: CompanyName is '$(company_of "$source")', not $PUBLISHER"
      carried=$((carried + 1)) ;;
  esac
done <"$INSTALLER_FILES"
[ "$carried" -ge 4 ] || fail "only $carried executables and libraries in $INSTALLER_FILES"
echo "   $PUBLISHER, in setup and $carried carried files"
echo PASS
