#!/usr/bin/python3
"""Serves a built site for ./web.sh: serve-site.py ADDRESS PORT DIRECTORY.

A port that is taken is one line, not a traceback; Ctrl+C ends it quietly.
"""
import functools
import http.server
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    # What browsers want to be told about the site's own kinds of file.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}


def main():
    address, port, directory = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    handler = functools.partial(SiteHandler, directory=directory)
    try:
        server = http.server.ThreadingHTTPServer((address, port), handler)
    except OSError as error:
        print(f"web.sh: cannot serve on {address} port {port}: {error.strerror}; "
              "another port: ./web.sh --port N", file=sys.stderr)
        return 1
    shown = "localhost" if address in ("127.0.0.1", "::1") else address
    print(f"Serving it on http://{shown}:{port}/ (Ctrl+C stops).", flush=True)
    with server:
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
