#!/bin/sh
# sign.sh FILE: signs the Windows program FILE in place (Authenticode,
# SHA-256) with the certificate and key of the PKCS#12 file named by
# QUORINDEL_SIGN_PKCS12, whose password osslsigncode reads from the file
# QUORINDEL_SIGN_PASSWORD_FILE (none when unset), and has the signature
# time-stamped (RFC 3161) by QUORINDEL_SIGN_TIMESTAMP_URL when set. Neither
# key nor password ever reaches a command line or the output.
set -eu
file=$1
: "${QUORINDEL_SIGN_PKCS12:?names no PKCS#12 file to sign with}"
set -- -pkcs12 "$QUORINDEL_SIGN_PKCS12" -h sha256 -n Quorindel
[ -z "${QUORINDEL_SIGN_PASSWORD_FILE:-}" ] || set -- "$@" -readpass "$QUORINDEL_SIGN_PASSWORD_FILE"
[ -z "${QUORINDEL_SIGN_TIMESTAMP_URL:-}" ] || set -- "$@" -ts "$QUORINDEL_SIGN_TIMESTAMP_URL"
rm -f "$file.signed"
osslsigncode sign "$@" -in "$file" -out "$file.signed" >"$file.sign.log" 2>&1 \
    || { echo "sign.sh: signing $(basename "$file") failed:" >&2; cat "$file.sign.log" >&2; rm -f "$file.sign.log"; exit 1; }
rm -f "$file.sign.log"
mv "$file.signed" "$file"
