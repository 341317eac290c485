#!/usr/bin/env python3
"""Registers an account at a Kovalt on the loopback the way Mirelt does,
step by step with waiting reads, and says how long the greeting took; with
--login, logs in to the account instead.

    chat_probe.py [--login] PORT ID PASSWORD

Waits up to 60 s for the server to listen (Wine's start-up); exits 0 when
the greeting came after about a second and every step was answered "ok"."""
import socket
import sys
import time

GREETING = b"Hello\0\0"
ENTRY = b"ENTRY\0"
LOGIN = b"JUDGE\0"
OK = b"ok"


def connect(port, deadline):
    while True:
        try:
            return socket.create_connection(("127.0.0.1", port), timeout=5)
        except ConnectionRefusedError:
            if time.monotonic() > deadline:
                raise
            time.sleep(0.2)


def read_exactly(sock, count):
    data = b""
    while len(data) < count:
        chunk = sock.recv(count - len(data))
        if not chunk:
            break
        data += chunk
    return data


def main():
    args = sys.argv[1:]
    login = args[:1] == ["--login"]
    if login:
        args = args[1:]
    port, user_id, password = int(args[0]), args[1].encode("cp932"), args[2].encode("cp932")
    steps = (LOGIN, b"USER:" + user_id, b"PASSWORD:" + password) if login else (ENTRY, user_id, password)
    with connect(port, time.monotonic() + 60) as sock:
        connected = time.monotonic()
        greeting = read_exactly(sock, len(GREETING))
        waited = time.monotonic() - connected
        print(f"greeting {greeting!r} after {waited * 1000:.0f} ms")
        if greeting != GREETING or not 0.9 <= waited < 3:
            return 1
        for message in steps:
            sock.sendall(message)
            reply = read_exactly(sock, len(OK))
            print(f"sent {message!r}, reply {reply!r}")
            if reply != OK:
                return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
