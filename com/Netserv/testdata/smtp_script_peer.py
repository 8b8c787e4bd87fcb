"""A scripted SMTP peer on 127.0.0.1 for wrong or missing replies.

Usage: smtp_script_peer.py LOG REPLY... Prints its port first. Takes one
connection, sends the first reply as the greeting and one further reply
after each command line it receives ("250 ok" once the list is used up;
"SILENT" sends nothing); after DATA the content lines get no reply until
the lone ".". Every received line is appended to LOG.
"""
import os
import socket
import sys
import threading


def end_with_parent():
    """Ends this peer when the test that started it ends, even by a crash:
    the test holds the other end of stdin."""
    def wait():
        sys.stdin.read()
        os._exit(0)
    threading.Thread(target=wait, daemon=True).start()


def main():
    end_with_parent()
    log_path, replies = sys.argv[1], sys.argv[2:]
    server = socket.socket()
    server.bind(("127.0.0.1", 0))
    server.listen(1)
    print(server.getsockname()[1], flush=True)
    connection, _ = server.accept()
    with open(log_path, "a") as log:
        in_data = False

        def reply():
            text = replies.pop(0) if replies else ("354 go on" if in_data else "250 ok")
            if text != "SILENT":
                connection.sendall(text.encode() + b"\r\n")
        reply()
        pending = b""
        while True:
            data = connection.recv(4096)
            if not data:
                break
            pending += data
            while b"\r\n" in pending:
                line, pending = pending.split(b"\r\n", 1)
                log.write(line.decode(errors="replace") + "\n")
                log.flush()
                if in_data and line != b".":
                    continue
                in_data = line == b"DATA"
                reply()


if __name__ == "__main__":
    main()
