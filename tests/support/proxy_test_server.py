"""A loopback HTTP proxy for the download tests (Python's standard library only).

Listens on 127.0.0.1, on a free port that it prints as the first line of its output, and
answers the way an office's HTTP proxy can:
  --answer CODE       every request, CONNECT or not, is answered with status CODE
                      (407 also asks for a logon: see --logon)
  --web-folder        a request for a URL is answered with 200 and a web page of links
                      to rz7_120.hex and rz7fwnotes.rtf (a folder as a browser sees it);
                      CONNECT is refused with 403, as most proxies refuse ports but 443
  --tunnel            CONNECT to a port of 127.0.0.1 is answered with 200 and the bytes
                      are passed on both ways; CONNECT anywhere else is refused with 403
  --refuse-after N    with --tunnel: CONNECTs after the first N are refused with 403
  --stop-after N      with --tunnel: once N tunnels are open, the proxy stops listening, so
                      that every later connection to its port is refused (a proxy that went
                      away while the session ran)
  --credentials U:P   with --tunnel: CONNECT without "Proxy-Authorization: Basic" for
                      U:P is answered with 407; U:P is percent-decoded as a proxy setting
                      writes it, and compared byte for byte
  --hang-up           every request is read and the connection closed without a word
  --garbage           every connection is greeted with what an SSH server says first
                      (no HTTP), and closed once the request has come
  --silent            nothing is ever answered: what comes is read until the client
                      gives up (also a SOCKS client's handshake)
  --logon CHALLENGE   what a 407 offers, one "Proxy-Authenticate" header per --logon
                      (default: Basic realm="office")
  --log FILE          every request line, one per line, and "AUTH OK" or "AUTH NONE"
                      or "AUTH WRONG" after it for the proxy credentials it carried

Every connection ends when either side closes it; the proxy itself runs until it is
ended.
"""

import argparse
import base64
import socket
import socketserver
import sys
import threading
import urllib.parse

REASONS = {
    200: "Connection established",
    403: "Forbidden",
    404: "Not Found",
    407: "Proxy Authentication Required",
    502: "Bad Gateway",
}

WEB_FOLDER_PAGE = (
    b"<html><head><title>Index of /RZ7/firmware/</title></head><body>\r\n"
    b"<h1>Index of /RZ7/firmware/</h1>\r\n"
    b'<a href="rz7_120.hex">rz7_120.hex</a><br>\r\n'
    b'<a href="rz7fwnotes.rtf">rz7fwnotes.rtf</a><br>\r\n'
    b"</body></html>\r\n"
)

# What an SSH server says as soon as a client connects.
SSH_GREETING = b"SSH-2.0-OpenSSH_9.2p1 Debian-2\r\n"

# The longest a request's head may be; a client that sends more is cut off.
MAX_HEAD = 16384


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--answer", type=int)
    parser.add_argument("--web-folder", action="store_true")
    parser.add_argument("--tunnel", action="store_true")
    parser.add_argument("--refuse-after", type=int, default=-1)
    parser.add_argument("--stop-after", type=int, default=-1)
    parser.add_argument("--credentials")
    parser.add_argument("--hang-up", action="store_true")
    parser.add_argument("--garbage", action="store_true")
    parser.add_argument("--silent", action="store_true")
    parser.add_argument("--logon", action="append")
    parser.add_argument("--log")
    options = parser.parse_args()

    lock = threading.Lock()
    state = {"connects": 0}

    def log_line(text):
        if options.log:
            with lock:
                with open(options.log, "a") as log:
                    log.write(text + "\n")

    logon_headers = "".join(
        "Proxy-Authenticate: %s\r\n" % challenge
        for challenge in (options.logon or ['Basic realm="office"']))

    def status(code, body=b"", extra=""):
        reason = REASONS.get(code, "Answer")
        head = "HTTP/1.1 %d %s\r\n%sContent-Length: %d\r\n\r\n" % (code, reason, extra, len(body))
        return head.encode("ascii") + body

    def pump(source, target):
        try:
            while True:
                data = source.recv(65536)
                if not data:
                    break
                target.sendall(data)
        except OSError:
            pass
        for sock in (source, target):
            try:
                sock.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    class Handler(socketserver.BaseRequestHandler):
        def read_head(self):
            data = b""
            while b"\r\n\r\n" not in data and len(data) < MAX_HEAD:
                chunk = self.request.recv(4096)
                if not chunk:
                    return None
                data += chunk
            return data.split(b"\r\n\r\n", 1)[0].decode("latin-1").split("\r\n")

        def credentials(self, headers):
            for header in headers[1:]:
                name, _, value = header.partition(":")
                if name.strip().lower() == "proxy-authorization":
                    scheme, _, token = value.strip().partition(" ")
                    if scheme.lower() == "basic" and options.credentials is not None:
                        try:
                            given = base64.b64decode(token, validate=True)
                        except ValueError:
                            return "WRONG"
                        wanted = urllib.parse.unquote_to_bytes(options.credentials)
                        return "OK" if given == wanted else "WRONG"
                    return "WRONG"
            return "NONE"

        def handle(self):
            if options.silent:
                try:
                    while self.request.recv(4096):
                        pass
                except OSError:
                    pass
                return
            if options.garbage:
                self.request.sendall(SSH_GREETING)
            head = self.read_head()
            if not head:
                return
            if options.hang_up or options.garbage:
                return
            request = head[0]
            auth = self.credentials(head)
            log_line(request)
            log_line("AUTH " + auth)
            method, _, rest = request.partition(" ")
            target = rest.split(" ")[0]
            if options.answer:
                extra = ""
                if options.answer == 407:
                    extra = logon_headers
                page = b"<html><body>The proxy says no.</body></html>"
                self.request.sendall(status(options.answer, page, extra))
                return
            if method != "CONNECT":
                if options.web_folder:
                    self.request.sendall(
                        status(200, WEB_FOLDER_PAGE, "Content-Type: text/html\r\n"))
                else:
                    self.request.sendall(status(403))
                return
            if not options.tunnel:
                self.request.sendall(status(403))
                return
            if options.credentials is not None and auth != "OK":
                self.request.sendall(
                    status(407, b"", logon_headers))
                return
            with lock:
                state["connects"] += 1
                refused = 0 <= options.refuse_after < state["connects"]
                stops = options.stop_after == state["connects"]
            host, _, port = target.rpartition(":")
            # Only the loopback address is ever reached through this proxy.
            if refused or host not in ("127.0.0.1", "localhost") or not port.isdigit():
                self.request.sendall(status(403))
                return
            try:
                upstream = socket.create_connection(("127.0.0.1", int(port)), timeout=10)
                upstream.settimeout(None)
            except OSError:
                self.request.sendall(status(502))
                return
            if stops:
                # Closed before the tunnel is open, so that no later connection can come
                # before it.
                server.shutdown()
                server.server_close()
            self.request.sendall(b"HTTP/1.1 200 Connection established\r\n\r\n")
            back = threading.Thread(target=pump, args=(upstream, self.request), daemon=True)
            back.start()
            pump(self.request, upstream)
            back.join(timeout=10)
            upstream.close()

    class Server(socketserver.ThreadingTCPServer):
        daemon_threads = True
        allow_reuse_address = True

    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    sys.stdout.flush()
    try:
        server.serve_forever()
        if options.stop_after >= 0:
            # The tunnels already open go on until the proxy is ended.
            threading.Event().wait()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
