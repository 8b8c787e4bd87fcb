"""An SMTP server on 127.0.0.1 (aiosmtpd) for the internet component's tests.

Usage: smtp_peer.py FOLDER. Prints its port on the first line of stdout.
Each mail is stored as FOLDER/<n>.eml and summarised, as Python's email
package reads it, in FOLDER/<n>.txt (one "key=repr(value)" line each).
Recipients that begin with "reject" are refused with 550.
"""
import email
import email.policy
import os
import socket
import sys
import threading
import time

try:
    from aiosmtpd.controller import Controller
except ImportError as error:
    print("smtp_peer.py needs the Python module aiosmtpd (Debian python3-aiosmtpd): %s" % error, flush=True)
    sys.exit(1)


class Store:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, options):
        if address.startswith("reject"):
            return "550 5.1.1 no such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, str(self.count))
        with open(base + ".eml", "wb") as raw:
            raw.write(envelope.original_content or envelope.content)
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        lines = [
            "mail_from=" + repr(envelope.mail_from),
            "rcpt=" + repr(",".join(envelope.rcpt_tos)),
            "to=" + repr(str(message.get("To", ""))),
            "cc=" + repr(str(message.get("Cc", ""))),
            "bcc=" + repr(str(message.get("Bcc", ""))),
            "subject=" + repr(str(message.get("Subject", ""))),
            "reply_to=" + repr(str(message.get("Reply-To", ""))),
            "date=" + repr(str(message.get("Date", ""))),
        ]
        for part in message.walk():
            if part.is_multipart():
                continue
            if part.get_filename():
                lines.append("attachment=" + repr(part.get_filename()) + " " + part.get_payload(decode=True).hex())
            else:
                lines.append("body=" + repr(part.get_payload(decode=True).decode(part.get_content_charset() or "ascii")))
        with open(base + ".tmp", "w") as summary:
            summary.write("\n".join(lines) + "\n")
        os.rename(base + ".tmp", base + ".txt")
        return "250 Message accepted"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def end_with_parent():
    """Ends this peer when the test that started it ends, even by a crash:
    the test holds the other end of stdin."""
    def wait():
        sys.stdin.read()
        os._exit(0)
    threading.Thread(target=wait, daemon=True).start()


def main():
    end_with_parent()
    port = free_port()
    controller = Controller(Store(sys.argv[1]), hostname="127.0.0.1", port=port)
    controller.start()
    print(port, flush=True)
    try:
        while True:
            time.sleep(3600)
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
