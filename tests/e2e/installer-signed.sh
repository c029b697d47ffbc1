#!/usr/bin/env bash
# A signed release of this form, as scripts/package makes it when given a
# certificate: made here with a throwaway one (openssl), every executable and
# library signed (scripts/sign-release), each signature verified with
# osslsigncode (SHA-256, by that certificate), the uninstaller inside setup
# signed before it was packed, no secret left behind or printed; and the
# signed setup installs, starts and uninstalls in a fresh Wine prefix.
# Environment (set by CTest): INSTALLER, PACKAGE_FILES, SOURCE_DIR.
# A prefix of its own, made from nothing (see e2e-lib.sh).
# shellcheck disable=SC2034  # read by e2e-lib.sh
e2e_fresh_prefix=1
source "$(dirname "${BASH_SOURCE[0]}")/e2e-lib.sh"

rm -rf "$E2E_WORK"
mkdir -p "$E2E_WORK"
export IDLEZAREP_WINEPREFIX="$E2E_WORK/prefix"
# The throwaway certificate lives outside the build folder, and only as long as the test.
certificate=$(mktemp -d)
# shellcheck disable=SC2016  # expanded at exit
at_exit 'rm -rf "$certificate"'

echo "-- a throwaway code-signing certificate"
password=$(head -c 18 /dev/urandom | base64)
export IDLEZAREP_SIGN_PASSWORD="$password" IDLEZAREP_SIGN_PFX="$certificate/release.pfx"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=IdleZarep test signing" \
  -addext extendedKeyUsage=codeSigning -keyout "$certificate/key.pem" -out "$certificate/cert.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$certificate/key.pem" -in "$certificate/cert.pem" \
  -out "$IDLEZAREP_SIGN_PFX" -passout env:IDLEZAREP_SIGN_PASSWORD
rm "$certificate/key.pem"

echo "-- the signed release"
release="$E2E_WORK/release"
setup="$release/$(basename "$INSTALLER")"
"$SOURCE_DIR/scripts/sign-release" "$E2E_BUILD" "$release/files" "$setup" >"$E2E_WORK/sign.log" 2>&1 ||
  fail "sign-release failed: $(cat "$E2E_WORK/sign.log")"
! grep -rqF -- "$password" "$E2E_WORK/sign.log" "$release" "$E2E_BUILD/packaging" ||
  fail "the password was printed or left in a file"

# Every signature: by the throwaway certificate, with SHA-256, intact.
verify() {  # file what
  local out
  out=$(osslsigncode verify -CAfile "$certificate/cert.pem" -in "$1" 2>&1) || fail "$2: not verified:$(tail -5 <<<"$out")"
  grep -q 'Message digest algorithm *: SHA256' <<<"$out" || fail "$2: not signed with SHA-256"
  grep -q 'Subject: /CN=IdleZarep test signing' <<<"$out" || fail "$2: signed by another certificate"
}
echo "-- every executable and library is signed"
for f in $PACKAGE_FILES; do
  case "$f" in
    *.exe | *.dll) verify "$release/files/$f" "$f" ;;
  esac
done
verify "$setup" "the setup program"

echo "-- the signed setup installs; the files it wrote, the uninstaller among them, are signed"
"$WINE_RUN" --prepare
folder_windows='C:\Signed IdleZarep'
folder="$IDLEZAREP_WINEPREFIX/drive_c/Signed IdleZarep"
code=0
probe run "\"$("$WINE_RUN" winepath -w "$setup" </dev/null | tr -d '\r')\" /S /D=$folder_windows" </dev/null >/dev/null 2>&1 || code=$?
[ "$code" = 0 ] || fail "signed setup /S: exit code $code"
for f in $PACKAGE_FILES Uninstall.exe; do
  case "$f" in
    *.exe | *.dll) verify "$folder/$f" "installed $f" ;;
  esac
done

echo "-- the installed copy starts, and the signed uninstaller takes it all away"
start_program "$folder"
probe wait-window 20000 || fail "the installed program did not start"
code=0
probe run "\"$folder_windows\\Uninstall.exe\" /S _?=$folder_windows" </dev/null >/dev/null 2>&1 || code=$?
[ "$code" = 0 ] || fail "signed uninstaller: exit code $code"
probe wait-gone 10000 || fail "the uninstaller did not stop the program"
# Run in place, it is all that is left.
[ "$(cd "$folder" && find . -mindepth 1)" = "./Uninstall.exe" ] || fail "the uninstaller left: $(ls -A "$folder")"
echo PASS
