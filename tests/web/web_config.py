"""The site's web.config as IIS reads it: python3 web_config.py SITE.

IIS refuses a whole site over one bad web.config (error 500.19): one that is
no XML, adds a type it already has without removing it first, or sets a
section only the server's own settings may set. Beyond its own list of
types, it serves no file at all (404). So every file type of the site is one
of those IIS serves or is added; the program's own compressed; and the
header no <meta> can set is sent."""

import os
import sys
import xml.etree.ElementTree as ElementTree

# The types IIS 7 to 10 serve by default, of those a site may hold.
IIS_TYPES = {".html", ".htm", ".js", ".css", ".png", ".ico", ".txt", ".json", ".svg", ".xml"}
# The sections of system.webServer that a site's web.config may set, as
# IIS's applicationHost.config leaves them by default.
ALLOWED_SECTIONS = {"staticContent", "urlCompression", "httpProtocol", "defaultDocument", "httpErrors",
                    "rewrite", "directoryBrowse"}
FRAME_POLICY = "frame-ancestors 'none'"


def problems(site):
    try:
        root = ElementTree.parse(os.path.join(site, "web.config")).getroot()
    except (OSError, ElementTree.ParseError) as error:
        return ["web.config: %s" % error]
    found = []
    server = root.find("system.webServer")
    if root.tag != "configuration" or server is None:
        return ["no configuration/system.webServer"]
    found += ["system.webServer/%s may only be set by the server" % section.tag
              for section in server if section.tag not in ALLOWED_SECTIONS]
    added, removed = set(), set()
    for entry in server.iterfind("staticContent/*"):
        extension = entry.get("fileExtension", "").lower()
        if entry.tag == "remove":
            removed.add(extension)
        elif entry.tag == "mimeMap":
            if extension not in removed:
                found.append("%s is added without being removed first" % extension)
            added.add(extension)
    for name in sorted(os.listdir(site)):
        extension = os.path.splitext(name)[1].lower()
        if name != "web.config" and extension not in IIS_TYPES | added:
            found.append("%s: IIS serves no %s" % (name, extension))
    types = {entry.get("fileExtension"): entry.get("mimeType") for entry in server.iterfind("staticContent/mimeMap")}
    if types.get(".wasm") != "application/wasm":
        found.append(".wasm is sent as %s" % types.get(".wasm"))
    compression = server.find("urlCompression")
    if compression is None or compression.get("doStaticCompression") != "true":
        found.append("files are not compressed")
    headers = {entry.get("name"): entry.get("value") for entry in server.iterfind("httpProtocol/customHeaders/add")}
    if FRAME_POLICY not in (headers.get("Content-Security-Policy") or ""):
        found.append("no Content-Security-Policy: %s" % FRAME_POLICY)
    return found


def main():
    found = problems(sys.argv[1])
    for problem in found:
        print("FAIL: %s" % problem, file=sys.stderr)
    if not found:
        print("web.config: every file type of the site served, .wasm as application/wasm, compressed, %s"
              % FRAME_POLICY)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
