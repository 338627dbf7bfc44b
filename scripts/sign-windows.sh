#!/usr/bin/env bash
# Signs a Windows program or installer with the owner's code-signing
# certificate (Authenticode, SHA-256), as the build writes it into the package:
#
#   scripts/sign-windows.sh <file> <signed file>
#
# The certificate comes from the environment, never from the repository:
#   CORVANTIS_SIGNING_CERTIFICATE  a PKCS#12 file (.pfx, .p12) with the certificate and its key
#   CORVANTIS_SIGNING_PASSWORD     its password (handed to osslsigncode in a private file,
#                                  never on a command line other users can read)
#   CORVANTIS_TIMESTAMP_URL        an RFC 3161 time-stamp server, if one is to be asked; a
#                                  time-stamped signature stays valid after the certificate expires
# Without a certificate the file is copied unsigned.
set -euo pipefail

in=$1 out=$2
rm -f "$out"
if [[ -z ${CORVANTIS_SIGNING_CERTIFICATE:-} ]]; then
  cp "$in" "$out"
  exit 0
fi
secret=$(mktemp)
trap 'rm -f "$secret" "$out.signing"' EXIT
chmod 600 "$secret"
printf '%s' "${CORVANTIS_SIGNING_PASSWORD:-}" > "$secret"
arguments=(sign -pkcs12 "$CORVANTIS_SIGNING_CERTIFICATE" -readpass "$secret" -h sha256
           -n Corvantis -in "$in" -out "$out.signing")
if [[ -n ${CORVANTIS_TIMESTAMP_URL:-} ]]; then
  arguments+=(-ts "$CORVANTIS_TIMESTAMP_URL")
fi
if ! osslsigncode "${arguments[@]}" >"$out.signing.log" 2>&1; then
  echo "sign-windows: signing $(basename "$in") failed:" >&2
  cat "$out.signing.log" >&2
  rm -f "$out.signing.log"
  exit 1
fi
rm -f "$out.signing.log"
mv "$out.signing" "$out"
