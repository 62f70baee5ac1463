// librsvg, loaded on first use: a process that draws no SVG does not load it and the libraries
// under it.
#pragma once

#include <librsvg/rsvg.h>

#include <string>

namespace winstub {

struct SvgApi {
  decltype(&rsvg_handle_new_from_data) handleNewFromData = nullptr;
  decltype(&rsvg_handle_render_document) handleRenderDocument = nullptr;
};

// The library's functions, or null when it cannot be loaded (`svgLibraryError` says why).
const SvgApi* svgLibrary();
std::string svgLibraryError();

}  // namespace winstub
