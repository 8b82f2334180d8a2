#!/usr/bin/python3
# A loopback SMTP server for the mail tests (Debian's aiosmtpd; run with /usr/bin/python3).
#   mail_smtp_peer.py PORT LOGFILE USER PASSWORD [CERT KEY]
# With CERT and KEY it offers STARTTLS and advertises AUTH only after it; without them it
# offers AUTH LOGIN in the clear. Every AUTH attempt and every message is appended to LOGFILE as
# one JSON line; messages are decoded (subject, text parts, attachments in base64).
# USER "-" accepts mail without AUTH; LOGFILE "-" records nothing (for benchmarks).
# Prints READY once it accepts connections.
import base64, json, ssl, sys, time
from email import message_from_bytes, policy
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

port, logfile, user, password = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
tls = None
if len(sys.argv) > 6:
    tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    tls.load_cert_chain(sys.argv[5], sys.argv[6])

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

class Handler:
    async def handle_DATA(self, server, session, envelope):
        if logfile == "-":
            return "250 Message accepted for delivery"
        msg = message_from_bytes(envelope.original_content or envelope.content, policy=policy.default)
        parts = []
        for part in msg.walk():
            if part.is_multipart():
                continue
            payload = part.get_payload(decode=True) or b""
            parts.append({"type": part.get_content_type(),
                          "encoding": str(part.get("Content-Transfer-Encoding", "")),
                          "filename": part.get_filename(),
                          "data": base64.b64encode(payload).decode()})
        log({"event": "message", "from": envelope.mail_from, "rcpts": envelope.rcpt_tos,
             "subject": str(msg["subject"]), "to": str(msg["to"]), "fromHeader": str(msg["from"]),
             "contentType": msg.get_content_type(), "parts": parts, "tls": session.ssl is not None})
        return "250 Message accepted for delivery"

kwargs = dict(hostname="127.0.0.1", port=port, authenticator=authenticator,
              auth_required=user != "-", data_size_limit=0)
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
