// Documents described in JSON, as the command line opens them:
//
//   {"name": "…", "colorModel": "CMYK" | "RGB" | "Gray", "scale": 1.0,
//    "layers": [{"name": "…", "locked": false, "hidden": false, "current": true,
//                "color": [r, g, b] (0 to 65535), "art": [art…], "layers": [sub-layer…]}]}
//
// An art is {"type": "group" | "path" | "compoundPath" | "placed" | "raster" | "pluginGroup" |
// "mesh" | "text" | "symbol" | "foreign" | "legacyText", "name": "…", "selected", "locked",
// "hidden": booleans, "children": [art…]} with any further members (fill and stroke paint,
// overprint, segments, text runs) kept as the art's source text for the suites that read them.
// A text frame's "runs" ([{"text": "…", "fill": paint, "stroke": paint, "size": points}…], paint
// as a path's, null for none) become the text-engine story it shows, each run with its
// character features; a run without "fill" or "stroke" leaves those features unassigned.
// The first layer is current unless another says so.
#pragma once

#include <string>

namespace hostsim {

class Host;
struct HostDocument;

// Opens the described document in the host and makes it current; null with `error` set when the
// text is not such a document (nothing is left open then).
HostDocument* openDocumentText(Host& host, const std::string& text, const std::string& defaultName, std::string* error);
// The same for a file; the file name is the document's name unless the file gives one.
HostDocument* openDocumentFile(Host& host, const std::string& path, std::string* error);

}  // namespace hostsim
