/*
 * Resolves librsvg's two rendering functions once, on the first call of either accessor, and
 * caches the table together with any loading error in a function-local static. svgLibrary hands
 * out the table only when no error text was recorded.
 */
#include "platform/win/ole/SvgLibrary.h"

#include "platform/win/SharedLibrary.h"

namespace winstub {

namespace {

struct Loaded {
  SvgApi api;
  std::string error;
};

Loaded load() {
  Loaded loaded;
  const LibrarySymbol symbols[] = {
      {"rsvg_handle_new_from_data", reinterpret_cast<void**>(&loaded.api.handleNewFromData)},
      {"rsvg_handle_render_document", reinterpret_cast<void**>(&loaded.api.handleRenderDocument)},
  };
  loaded.error = loadLibrarySymbols("librsvg-2.so.2", symbols);
  return loaded;
}

const Loaded& loaded() {
  // A function-local static is initialised exactly once, even when several threads make the first
  // call at the same time.
  static const Loaded instance = load();
  return instance;
}

}  // namespace

const SvgApi* svgLibrary() { return loaded().error.empty() ? &loaded().api : nullptr; }

std::string svgLibraryError() { return loaded().error; }

}  // namespace winstub
