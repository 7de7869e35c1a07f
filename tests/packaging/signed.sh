#!/bin/bash
# The Windows downloads signed for a release, with a certificate made here
# for the test: CPack packs them once more into a folder of this test,
# given a PKCS#12 file and its password file. The program in the zip, the
# setup program and the uninstaller it installs carry a valid signature of
# that certificate; the signed program shows the sample's chart under Wine;
# the password reached no command line, output or download. The downloads
# of the build itself carry none.
. "$(dirname "$0")/../wine/lib.sh"
. "$(dirname "$0")/unpack.sh"

zip=quorindel-$VERSION-windows-$ARCH.zip
setup=quorindel-$VERSION-windows-$ARCH-setup.exe
for download in "$zip" "$setup"; do
    [ -f "$DIST/$download" ] || fail "no $DIST/$download"
done

# A self-signed code-signing certificate, its key in a PKCS#12 file with a
# password of its own.
keys=$WORK/keys
mkdir -m 700 "$keys"
password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
printf '%s\n' "$password" > "$keys/password"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Quorindel test signer" \
    -addext extendedKeyUsage=codeSigning -keyout "$keys/key.pem" -out "$keys/cert.pem" \
    >"$WORK/openssl.log" 2>&1 || fail "openssl req: $(cat "$WORK/openssl.log")"
openssl pkcs12 -export -inkey "$keys/key.pem" -in "$keys/cert.pem" -out "$keys/signer.p12" \
    -passout "file:$keys/password" >>"$WORK/openssl.log" 2>&1 || fail "openssl pkcs12: $(cat "$WORK/openssl.log")"

# osslsigncode as the packing runs it, its command lines kept.
mkdir "$WORK/bin"
real_osslsigncode=$(command -v osslsigncode) || fail "no osslsigncode"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s"\nexec "%s" "$@"\n' "$WORK/command-lines" "$real_osslsigncode" \
    > "$WORK/bin/osslsigncode"
chmod +x "$WORK/bin/osslsigncode"

(
    cd "$BUILD"
    PATH=$WORK/bin:$PATH QUORINDEL_SIGN_PKCS12=$keys/signer.p12 QUORINDEL_SIGN_PASSWORD_FILE=$keys/password \
        cpack -B "$WORK/cpack" -D CPACK_OUTPUT_FILE_PREFIX="$WORK/signed"
) >"$WORK/cpack.log" 2>&1 || fail "signed packing failed: $(tail -n 20 "$WORK/cpack.log")"
[ "$(grep -c '^sign ' "$WORK/command-lines")" -eq 3 ] \
    || fail "not the program, the uninstaller and the setup program signed: $(cat "$WORK/command-lines")"
grep -q -- "-readpass $keys/password" "$WORK/command-lines" || fail "the password was not read from its file"
for file in "$WORK/command-lines" "$WORK/cpack.log" "$WORK/signed"/*; do
    grep -qF -- "$password" "$file" && fail "the password is in $(basename "$file")"
done

# expect_signed FILE: a valid Authenticode signature (SHA-256) by the
# test's certificate.
expect_signed() {
    osslsigncode verify -CAfile "$keys/cert.pem" -in "$1" >"$WORK/verify.log" 2>&1 \
        || fail "$(basename "$1"): $(cat "$WORK/verify.log")"
    grep -q 'Signature verification: ok' "$WORK/verify.log" || fail "$(basename "$1"): $(cat "$WORK/verify.log")"
    grep -q 'CN=Quorindel test signer' "$WORK/verify.log" || fail "$(basename "$1") is not signed by the test's certificate"
    grep -qi 'digest algorithm.*sha256' "$WORK/verify.log" || fail "$(basename "$1"): not SHA-256: $(cat "$WORK/verify.log")"
}
for download in "$zip" "$setup"; do
    osslsigncode extract-signature -in "$DIST/$download" -out "$WORK/none" >/dev/null 2>&1 \
        && fail "the build's own $download is signed"
done

sed 's/$/\r/' "$SAMPLE" > "$WORK/sample-crlf.txt"
folder=$(unpacked "$WORK/signed/$zip" "$WORK/sample-crlf.txt" \
         Quorindel.exe Quorindel.txt Quorindel-README.txt Quorindel-LICENSE.txt \
         Quorindel-licenses/MinGW-w64.txt Quorindel-licenses/GCC.txt)
expect_signed "$folder/Quorindel.exe"
expect_signed "$WORK/signed/$setup"

run_app "$folder/Quorindel.exe"
window=$(app_window)
expect_chart_at_client_size "$window" "$SAMPLE" >/dev/null
"$XCLOSE" "$window"
expect_exit 0

# The signed setup program passes its own check, and installs a signed
# uninstaller; gone again with it.
installed="$WORK/Программы/Quorindel"
wine "$WORK/signed/$setup" /S "/D=$(winepath -w "$installed")" >"$WORK/setup.log" 2>&1 \
    || fail "the signed setup program failed: $(cat "$WORK/setup.log")"
expect_signed "$installed/Quorindel.exe"
expect_signed "$installed/Quorindel-Uninstall.exe"
wine "$installed/Quorindel-Uninstall.exe" /S "_?=$(winepath -w "$installed")" >/dev/null 2>&1 \
    || fail "the signed uninstaller failed"
# Run where it is, it is removed a moment after it ended.
for _ in $(seq 600); do
    [ -e "$installed" ] || break
    sleep 0.05
done
[ -e "$installed" ] && fail "the signed uninstaller left $installed"
echo "signed: program, setup program and uninstaller signed by the test's certificate; chart shown under Wine"
