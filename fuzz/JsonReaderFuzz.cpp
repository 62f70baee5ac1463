// Fuzzes the JSON reader: no input may crash it, leak or hang, and whatever it accepts must be
// written as text that reads back to the same text, compact and pretty.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/prefs/jsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  qen::json::NodeHolder root(qen::json::parse(text));
  if (!root) return 0;
  for (bool pretty : {false, true}) {
    const std::string written = qen::json::toText(root.get(), pretty, 0);
    qen::json::NodeHolder back(qen::json::parse(written));
    if (!back || qen::json::toText(back.get(), pretty, 0) != written) std::abort();
  }
  return 0;
}
