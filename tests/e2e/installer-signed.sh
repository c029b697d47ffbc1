#!/usr/bin/env bash
# A signed release of this form, as scripts/package makes it when given a
# certificate: made here with a throwaway one (openssl), every executable and
# library signed (scripts/sign-release), each signature verified with
# osslsigncode (SHA-256, by that certificate), the uninstaller inside setup
# signed before it was packed, no secret left behind or printed, and a line
# saying that the signatures carry no timestamp; scripts/sign with Debian 12's
# own osslsigncode 2.5 too (unpacked into the build tree by scripts/setup), and
# with a timestamp from a time-stamping service on 127.0.0.1 (openssl ts
# behind a few lines of Python), which osslsigncode verify reports; and the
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
[ "$(grep -c 'no timestamp' "$E2E_WORK/sign.log")" = 1 ] ||
  fail "sign-release without IDLEZAREP_SIGN_TIMESTAMP_URL did not say once that there is no timestamp: $(cat "$E2E_WORK/sign.log")"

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

echo "-- scripts/sign with the machine's osslsigncode and with Debian 12's own 2.5, with a timestamp from 127.0.0.1"
osslsigncode_25="$SOURCE_DIR/build/osslsigncode-2.5/usr/bin/osslsigncode"
[ -x "$osslsigncode_25" ] || fail "no $osslsigncode_25: scripts/setup unpacks it"
"$osslsigncode_25" --version | grep -q '^osslsigncode 2\.5' || fail "$osslsigncode_25 is not osslsigncode 2.5"
# A time-stamping service: a certificate for time-stamping and openssl ts answering each query.
cat >"$certificate/tsa.cnf" <<EOF
[ req ]
distinguished_name = name
[ name ]
[ tsa_certificate ]
basicConstraints = CA:FALSE
extendedKeyUsage = critical,timeStamping
[ tsa ]
default_tsa = test_tsa
[ test_tsa ]
serial = $certificate/tsa.serial
signer_cert = $certificate/tsa.pem
signer_key = $certificate/tsa.key
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256
accuracy = secs:1
ess_cert_id_alg = sha256
EOF
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=IdleZarep test time-stamping" -config "$certificate/tsa.cnf" \
  -extensions tsa_certificate -keyout "$certificate/tsa.key" -out "$certificate/tsa.pem" 2>/dev/null
cat >"$E2E_WORK/responder.py" <<'EOF'
import http.server, os, subprocess, sys, tempfile

class Responder(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        query = self.rfile.read(int(self.headers["Content-Length"]))
        with tempfile.TemporaryDirectory() as work:
            with open(os.path.join(work, "query"), "wb") as f:
                f.write(query)
            subprocess.run(["openssl", "ts", "-reply", "-config", sys.argv[1], "-queryfile",
                            os.path.join(work, "query"), "-out", os.path.join(work, "reply")],
                           check=True, capture_output=True)
            with open(os.path.join(work, "reply"), "rb") as f:
                reply = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

    def log_message(self, *args):
        pass

server = http.server.HTTPServer(("127.0.0.1", 0), Responder)
print(server.server_port, flush=True)
server.serve_forever()
EOF
(exec python3 "$E2E_WORK/responder.py" "$certificate/tsa.cnf" >"$E2E_WORK/responder.port" 2>"$E2E_WORK/responder.log") &
responder=$!
# shellcheck disable=SC2016  # expanded at exit
at_exit 'kill "$responder"'
for _ in $(seq 100); do [ -s "$E2E_WORK/responder.port" ] && break; sleep 0.1; done
port=$(cat "$E2E_WORK/responder.port")
[ -n "$port" ] || fail "the time-stamping service did not start: $(cat "$E2E_WORK/responder.log")"
for osslsigncode in osslsigncode "$osslsigncode_25"; do
  version=$("$osslsigncode" --version | awk 'NR == 1 { print $2 }')
  for timestamp in "" "http://127.0.0.1:$port"; do
    signed="$E2E_WORK/signed-$version${timestamp:+-timestamped}.exe"
    cp "$program_exe" "$signed"
    IDLEZAREP_OSSLSIGNCODE=$osslsigncode IDLEZAREP_SIGN_TIMESTAMP_URL=$timestamp "$SOURCE_DIR/scripts/sign" "$signed" \
      >"$E2E_WORK/sign-$version.log" 2>&1 || fail "scripts/sign with osslsigncode $version: $(cat "$E2E_WORK/sign-$version.log")"
    verify "$signed" "signed by osslsigncode $version${timestamp:+ with a timestamp}"
    out=$(osslsigncode verify -CAfile "$certificate/cert.pem" -TSA-CAfile "$certificate/tsa.pem" -in "$signed" 2>&1) || true
    if [ -n "$timestamp" ]; then
      grep -q 'Timestamp Server Signature verification: ok' <<<"$out" ||
        fail "osslsigncode $version: the timestamp is not verified:$(grep -i timestamp <<<"$out")"
      grep -q 'CN=IdleZarep test time-stamping' <<<"$out" || fail "osslsigncode $version: the timestamp is not the service's"
    else
      ! grep -q 'Timestamp Server Signature' <<<"$out" || fail "osslsigncode $version: a timestamp without a service"
    fi
  done
done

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
# Run in place, it has its own file and the folder removed a moment after it ends.
for _ in $(seq 150); do [ -e "$folder" ] || break; sleep 0.2; done
[ ! -e "$folder" ] || fail "the uninstaller left: $(ls -A "$folder")"
echo PASS
