"""A loopback FTP server for the download tests (pyftpdlib).

Serves --root to an anonymous user on 127.0.0.1, on a free port that it prints as the
first line of its output. Options make it misbehave the way a real server can:
  --refuse-logon      no anonymous logon (530)
  --fail-list         every name list fails (550)
  --listing FILE      the name list is the bytes of FILE, whatever the folder holds
  --bad-copies N      the first N fetches of a ".hex" file send a copy of the same
                      length that is no Intel HEX file (every ":" made "#")
  --stall-after N     a fetch of a ".hex" file sends N bytes, then the server stops
                      answering; once those bytes are on their way the log gets the
                      line "STALLED"
  --pause-after N     a fetch of a ".hex" file sends N bytes, then waits: once those
                      bytes are on their way the log gets the line "PAUSED"; the rest
                      follows once the file --resume-file names exists
  --resume-file FILE  see --pause-after
  --silent           accepts connections but never answers, not even with a greeting
  --refuse-greeting   greets with "421 Too many users, try again later." and closes
  --refuse CMD        answers CMD (NLST or RETR) with that 421 reply and closes
  --hang-up CMD       answers CMD (NLST or RETR) with a 1xx reply, sends the first
                      --hang-up-after N bytes (default 0) on the data connection, then
                      closes the control connection (and the data connection with it)
  --dead-data-port    names a port for the data connection (EPSV and PASV) where
                      nothing accepts: connecting to it is refused
  --cwd-delay S, --quit-delay S   wait S seconds before answering CWD / QUIT
  --log FILE          every command received, one per line (PASS without its argument)
"""

import argparse
import os
import socket
import sys
import tempfile
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import ThreadedFTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--refuse-logon", action="store_true")
    parser.add_argument("--fail-list", action="store_true")
    parser.add_argument("--listing")
    parser.add_argument("--bad-copies", type=int, default=0)
    parser.add_argument("--stall-after", type=int, default=-1)
    parser.add_argument("--pause-after", type=int, default=-1)
    parser.add_argument("--resume-file")
    parser.add_argument("--cwd-delay", type=float, default=0.0)
    parser.add_argument("--quit-delay", type=float, default=0.0)
    parser.add_argument("--silent", action="store_true")
    parser.add_argument("--refuse-greeting", action="store_true")
    parser.add_argument("--refuse", action="append", default=[])
    parser.add_argument("--hang-up", action="append", default=[])
    parser.add_argument("--hang-up-after", type=int, default=0)
    parser.add_argument("--dead-data-port", action="store_true")
    parser.add_argument("--log")
    options = parser.parse_args()

    lock = threading.Lock()
    state = {"bad": options.bad_copies}
    bad_folder = tempfile.mkdtemp()

    def log_line(text):
        if options.log:
            with lock:
                with open(options.log, "a") as log:
                    log.write(text + "\n")

    class StallingProducer:
        def __init__(self, data):
            self.data = data
            self.sent = False

        def more(self):
            if not self.sent:
                self.sent = True
                return self.data
            # Asked for more: what came before has gone to the socket.
            log_line("STALLED")
            time.sleep(3600)
            return b""

    class PausingProducer:
        def __init__(self, data):
            self.parts = [data[: options.pause_after], data[options.pause_after :]]

        def more(self):
            if len(self.parts) == 2:
                return self.parts.pop(0)
            if self.parts:
                # Asked for more: what came before has gone to the socket.
                log_line("PAUSED")
                deadline = time.monotonic() + 60
                while not os.path.exists(options.resume_file) and time.monotonic() < deadline:
                    time.sleep(0.01)
                return self.parts.pop(0)
            return b""

    too_many_users = "421 Too many users, try again later."

    # Bound but not listening: a connection to it is refused, and no other program can
    # take the port while the server runs.
    dead_port = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    dead_port.bind(("127.0.0.1", 0))
    dead_port_number = dead_port.getsockname()[1]

    class HangUpProducer:
        """Sends its bytes, then closes the whole session without a closing reply."""

        def __init__(self, handler, data):
            self.handler = handler
            self.data = data

        def more(self):
            if self.data:
                data, self.data = self.data, b""
                return data
            # Asked for more: what came before has gone to the socket.
            self.handler.close()
            return b""

    class Handler(FTPHandler):
        def handle(self):
            if options.silent:
                time.sleep(3600)
            if options.refuse_greeting:
                return None  # the refusal goes out in add_channel
            return super().handle()

        def add_channel(self, *args, **kwargs):
            # The session runs on a thread of its own from here on; ending it earlier,
            # while the accepting thread still holds it, upsets pyftpdlib.
            super().add_channel(*args, **kwargs)
            if options.refuse_greeting:
                self.respond(too_many_users)
                self.close_when_done()

        def misbehaves(self, cmd, data_for_hang_up):
            """True when cmd is to be refused or hung up on; it then has been."""
            if cmd in options.refuse:
                self.respond(too_many_users)
                self.close_when_done()
                return True
            if cmd in options.hang_up:
                producer = HangUpProducer(self, data_for_hang_up()[: options.hang_up_after])
                self.push_dtp_data(producer, isproducer=True, cmd=cmd)
                return True
            return False

        def pre_process_command(self, line, cmd, arg):
            log_line("PASS" if cmd == "PASS" else line)
            return super().pre_process_command(line, cmd, arg)

        def ftp_EPSV(self, line):
            if options.dead_data_port:
                self.respond("229 Entering extended passive mode (|||%d|)." % dead_port_number)
                return None
            return super().ftp_EPSV(line)

        def ftp_PASV(self, line):
            if options.dead_data_port:
                self.respond("227 Entering passive mode (127,0,0,1,%d,%d)."
                             % (dead_port_number >> 8, dead_port_number & 0xFF))
                return None
            return super().ftp_PASV(line)

        def ftp_CWD(self, path):
            if options.cwd_delay:
                time.sleep(options.cwd_delay)
            return super().ftp_CWD(path)

        def ftp_QUIT(self, line):
            if options.quit_delay:
                time.sleep(options.quit_delay)
            return super().ftp_QUIT(line)

        def ftp_NLST(self, path):
            if self.misbehaves("NLST", lambda: b"rz7_0106.hex\r\n" * 64):
                return None
            if options.fail_list:
                self.respond("550 Listing refused.")
                return
            if options.listing:
                with open(options.listing, "rb") as f:
                    data = f.read()
                self.push_dtp_data(data, cmd="NLST")
                return path
            return super().ftp_NLST(path)

        def ftp_RETR(self, file):
            def content():
                with open(file, "rb") as f:
                    return f.read()

            if self.misbehaves("RETR", content):
                return None
            if file.lower().endswith(".hex"):
                if options.stall_after >= 0:
                    with open(file, "rb") as f:
                        data = f.read()[: options.stall_after]
                    self.push_dtp_data(StallingProducer(data), isproducer=True, cmd="RETR")
                    return file
                if options.pause_after >= 0:
                    with open(file, "rb") as f:
                        data = f.read()
                    self.push_dtp_data(PausingProducer(data), isproducer=True, cmd="RETR")
                    return file
                with lock:
                    bad = state["bad"] > 0
                    if bad:
                        state["bad"] -= 1
                if bad:
                    bad_file = os.path.join(bad_folder, os.path.basename(file))
                    with open(file, "rb") as f, open(bad_file, "wb") as out:
                        out.write(f.read().replace(b":", b"#"))
                    return super().ftp_RETR(bad_file)
            return super().ftp_RETR(file)

    authorizer = DummyAuthorizer()
    if not options.refuse_logon:
        authorizer.add_anonymous(options.root)
    Handler.authorizer = authorizer
    Handler.banner = "loopback test server ready."
    server = ThreadedFTPServer(("127.0.0.1", 0), Handler)
    server.max_cons = 16
    print(server.socket.getsockname()[1], flush=True)
    sys.stdout.flush()
    import logging
    logging.basicConfig(level=logging.CRITICAL)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
