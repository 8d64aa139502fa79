#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Signs each Windows program or MSI FILE in place with Authenticode (osslsigncode, SHA-256), with
# the certificate and key of the PKCS#12 file CENTROID_SIGN_PFX, whose password is
# CENTROID_SIGN_PASSWORD; time-stamped by the server CENTROID_SIGN_TIMESTAMP_URL where one is
# named, and otherwise dated SOURCE_DATE_EPOCH, so that a signed build is reproducible too. Then
# verifies each signature against the system's certificate authorities and the certificates in
# the PKCS#12 file. Usage: sign.sh FILE...
set -euo pipefail
: "${CENTROID_SIGN_PFX:?names no PKCS#12 file}" "${CENTROID_SIGN_PASSWORD?is not set}"
work=$(mktemp -d "${TMPDIR:-/tmp}/centroid-sign.XXXX")
trap 'rm -rf "$work"' EXIT
openssl pkcs12 -in "$CENTROID_SIGN_PFX" -nokeys -passin env:CENTROID_SIGN_PASSWORD \
  -out "$work/certificates.pem" 2>"$work/log" ||
  { echo "sign.sh: cannot read $CENTROID_SIGN_PFX: $(<"$work/log")" >&2; exit 1; }
[[ ! -f /etc/ssl/certs/ca-certificates.crt ]] ||
  cat /etc/ssl/certs/ca-certificates.crt >>"$work/certificates.pem"
printf '%s' "$CENTROID_SIGN_PASSWORD" >"$work/password"
when=(-time "${SOURCE_DATE_EPOCH:-$(date +%s)}")
[[ -z ${CENTROID_SIGN_TIMESTAMP_URL:-} ]] || when=(-ts "$CENTROID_SIGN_TIMESTAMP_URL")
for file; do
  osslsigncode sign -pkcs12 "$CENTROID_SIGN_PFX" -readpass "$work/password" -h sha256 \
    "${when[@]}" -in "$file" -out "$work/signed" >"$work/log" 2>&1 ||
    { echo "sign.sh: signing $file failed: $(<"$work/log")" >&2; exit 1; }
  cat "$work/signed" >"$file"
  rm "$work/signed"
  osslsigncode verify -CAfile "$work/certificates.pem" -TSA-CAfile "$work/certificates.pem" \
    -in "$file" >"$work/log" 2>&1 ||
    { echo "sign.sh: the signature of $file does not verify: $(<"$work/log")" >&2; exit 1; }
  echo "Signed and verified: $file"
done
