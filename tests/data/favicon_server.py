"""A favicon service for tests: HTTPS on 127.0.0.1, a free port.

Usage: favicon_server.py CERT KEY ICON_FOLDER
Prints "port <n>" once it listens, then one "request <path>" line per request. A request for
/s2/favicons?domain=<d> answers <ICON_FOLDER>/<d>.png, or 404 when there is no such file.
"""

import http.server
import os
import ssl
import sys
import urllib.parse


class FaviconHandler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        print("request " + self.path, flush=True)
        url = urllib.parse.urlsplit(self.path)
        domain = urllib.parse.parse_qs(url.query).get("domain", [""])[0]
        icon = os.path.join(self.server.icon_folder, os.path.basename(domain) + ".png")
        if url.path != "/s2/favicons" or not domain or not os.path.isfile(icon):
            self.send_error(404)
            return
        with open(icon, "rb") as file:
            body = file.read()
        self.send_response(200)
        self.send_header("Content-Type", "image/png")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "max-age=86400")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, format, *args):
        pass


def main():
    cert, key, icon_folder = sys.argv[1:4]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), FaviconHandler)
    server.icon_folder = icon_folder
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print("port %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
