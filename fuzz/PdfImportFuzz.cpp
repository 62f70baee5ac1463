// Fuzzes the PDF import: the bytes are opened as a document file in an in-memory host without a
// plug-in. No input may crash it, leak or hang; whatever it refuses, it refuses with a cause that
// names the file, and whatever it opens has a page for every art.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"
#include "hostsim/suites/DocumentSuites.h"

namespace {

// The file the bytes are written to, under TMPDIR, one per process.
const std::string& inputPath() {
  static const std::string path = [] {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/fuzz-pdf-import-" + std::to_string(getpid()) + ".pdf";
  }();
  return path;
}

bool writeInput(const uint8_t* data, size_t size) {
  FILE* file = std::fopen(inputPath().c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Only what the host takes for a PDF: its header within the first 1,024 bytes.
  const std::string_view head(reinterpret_cast<const char*>(data), size < 1024 ? size : 1024);
  if (head.find("%PDF-") == std::string_view::npos) return 0;
  if (!writeInput(data, size)) std::abort();
  hostsim::Host host;
  std::string error;
  const hostsim::HostDocument* document = hostsim::openDocumentFile(host, inputPath(), &error);
  if (!document) {
    if (error.find(inputPath()) == std::string::npos) {
      std::fprintf(stderr, "refused without naming the file: %s\n", error.c_str());
      std::abort();
    }
    return 0;
  }
  const int32_t pages = static_cast<int32_t>(document->artboards.size());
  for (const hostsim::HostArt* art : document->artwork.allArt())
    if (art->page < 1 || art->page > pages) {
      std::fprintf(stderr, "art \"%s\" on page %d of %d\n", art->name.c_str(), art->page, pages);
      std::abort();
    }
  return 0;
}
