#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# A loopback SMTP server for the mail tests (Debian's aiosmtpd; run with /usr/bin/python3).
#   mail_smtp_peer.py PORT LOGFILE USER PASSWORD [CERT KEY] [--size-limit N] [--data-reply TEXT]
# With CERT and KEY it offers STARTTLS and advertises AUTH only after it; without them it
# offers AUTH LOGIN in the clear. --size-limit announces SIZE N and refuses larger messages;
# --data-reply answers every message with TEXT (for example a 552 refusal). Every AUTH attempt
# and every message is appended to LOGFILE as one JSON line; messages are decoded by Python's
# email package (subject, every header as it reads it, the addresses of From and To, the
# defects it found, text parts and attachments in base64).
# USER "-" accepts mail without AUTH; LOGFILE "-" records nothing (for benchmarks).
# Prints READY once it accepts connections.
import argparse, base64, json, ssl, time
from email import message_from_bytes, policy
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

parser = argparse.ArgumentParser()
parser.add_argument("port", type=int)
parser.add_argument("logfile")
parser.add_argument("user")
parser.add_argument("password")
parser.add_argument("tls", nargs="*")
parser.add_argument("--size-limit", type=int, default=0)
parser.add_argument("--data-reply", default="")
args = parser.parse_args()
logfile, user, password = args.logfile, args.user, args.password
tls = None
if len(args.tls) == 2:
    tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    tls.load_cert_chain(args.tls[0], args.tls[1])

def log(record):
    if logfile == "-":
        return
    with open(logfile, "a") as f:
        f.write(json.dumps(record) + "\n")

def authenticator(server, session, envelope, mechanism, auth_data):
    login = auth_data.login.decode(errors="replace") if auth_data.login else ""
    ok = login == user and (auth_data.password or b"").decode(errors="replace") == password
    log({"event": "auth", "mechanism": mechanism, "login": login, "ok": ok,
         "tls": session.ssl is not None})
    # handled=False makes the server answer 535 itself on a refusal.
    return AuthResult(success=ok, handled=False)

def addresses(header):
    if header is None:
        return []
    return [[a.display_name, a.addr_spec] for a in header.addresses]

class Handler:
    async def handle_DATA(self, server, session, envelope):
        if logfile == "-":
            return "250 Message accepted for delivery"
        raw = envelope.original_content or envelope.content
        msg = message_from_bytes(raw, policy=policy.default)
        parts = []
        defects = [type(d).__name__ for d in msg.defects]
        for part in msg.walk():
            defects += [type(d).__name__ for d in part.defects]
            for name, value in part.items():
                defects += [name + ": " + type(d).__name__ for d in getattr(value, "defects", ())]
            if part.is_multipart():
                continue
            payload = part.get_payload(decode=True) or b""
            parts.append({"type": part.get_content_type(),
                          "encoding": str(part.get("Content-Transfer-Encoding", "")),
                          "filename": part.get_filename(),
                          "data": base64.b64encode(payload).decode()})
        log({"event": "message", "from": envelope.mail_from, "rcpts": envelope.rcpt_tos,
             "subject": str(msg["subject"]), "to": str(msg["to"]), "fromHeader": str(msg["from"]),
             "toAddresses": addresses(msg["to"]), "fromAddresses": addresses(msg["from"]),
             "headers": [[k, str(v)] for k, v in msg.items()], "defects": defects,
             "contentType": msg.get_content_type(), "parts": parts, "rawAscii": raw.isascii(), "tls": session.ssl is not None})
        return args.data_reply or "250 Message accepted for delivery"

kwargs = dict(hostname="127.0.0.1", port=args.port, authenticator=authenticator,
              auth_required=user != "-", data_size_limit=args.size_limit)
if tls:
    kwargs.update(tls_context=tls, require_starttls=False, auth_require_tls=True)
else:
    kwargs.update(auth_require_tls=False)
controller = Controller(Handler(), **kwargs)
controller.start()
print("READY", flush=True)
try:
    while True:
        time.sleep(3600)
except KeyboardInterrupt:
    pass
finally:
    controller.stop()
