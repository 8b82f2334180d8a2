#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sending a 180 MB album archive to a loopback SMTP server (aiosmtpd, no login, nothing kept):
# the program's SMTP path (build/mail_bench) against curl --upload-file of a ready MIME message
# of the same size, in one run; and the sender's peak memory.
#   bash bench/mail_bench.sh [BUILD_DIR]     (default build/; needs hyperfine; builds mail_bench)
# Targets: time <= 1.3 x curl, peak memory < 100 MB.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
command -v hyperfine >/dev/null || { echo "mail_bench: WITH_BENCH=1 bash scripts/install-deps.sh" >&2; exit 1; }
cmake --build "$build" -j2 --target mail_bench >/dev/null
work=$(mktemp -d /tmp/mail-bench.XXXXXX)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT

# 180 MB of incompressible data stands for the archive of an album of JPEG photos.
head -c 180M /dev/urandom > "$work/Album.alb"
# The same message as one MIME file for curl: headers, a text part and the base64 attachment.
{
  printf 'From: me@example.test\r\nTo: to@example.test\r\nSubject: Take a look at my pictures!\r\n'
  printf 'MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary="b"\r\n\r\n'
  printf -- '--b\r\nContent-Type: text/plain\r\n\r\nHi\r\n--b\r\n'
  printf 'Content-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n'
  printf 'Content-Disposition: attachment; filename="Album.alb"\r\n\r\n'
  base64 -w 76 "$work/Album.alb" | sed 's/$/\r/'
  printf -- '--b--\r\n'
} > "$work/message.eml"
ls -l "$work/Album.alb" "$work/message.eml"

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
/usr/bin/python3 tests/sharing/mail_smtp_peer.py "$port" - - - > "$work/peer.log" 2>&1 & pids+=($!)
for _ in $(seq 100); do grep -q READY "$work/peer.log" && break; sleep 0.1; done

/usr/bin/time -f "mail_bench peak RSS: %M KB" "$build/mail_bench" "$port" "$work/Album.alb"
hyperfine --warmup 1 --runs "${RUNS:-5}" --export-json "$work/result.json" \
  -n quillo "'$build/mail_bench' $port '$work/Album.alb'" \
  -n curl "curl -s --url smtp://127.0.0.1:$port --mail-from me@example.test --mail-rcpt to@example.test --upload-file '$work/message.eml'" >&2
python3 - "$work/result.json" <<'PY'
import json, sys
r = {x["command"]: x["median"] for x in json.load(open(sys.argv[1]))["results"]}
print(f"quillo: {r['quillo']*1000:.0f} ms, curl: {r['curl']*1000:.0f} ms, ratio {r['quillo']/r['curl']:.2f} (target <= 1.3)")
PY
