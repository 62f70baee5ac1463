// The PDF import of a generated page of 10^3, 10^4 or 10^5 objects (paths filled, stroked or both in
// DeviceGray, DeviceRGB, DeviceCMYK, ICCBased, Lab, Separation, DeviceN and Indexed colour, every
// tenth object a text run), per object:
//   Poppler_Page      poppler opens the file and interprets the page into an output device that does
//                     nothing (it asks for every glyph, as a device that draws them does);
//   Import_Page       the in-memory host opens the file as a document;
//   ImportScan_Page   the same with the product started in the host, then its silent scan.
// Memory_Page measures, once, the bytes in use that the open document holds beyond what poppler
// holds with the page interpreted and its document still open (counters, bytes per object).
// `--write-large FILE` writes a file of 1,000 pages of 1,000 objects each instead, for a run of
// the host command measured from outside (scripts/bench-instructions).
#include <Error.h>
#include <GlobalParams.h>
#include <OutputDev.h>
#include <PDFDoc.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench/RatioReporter.h"
#include "core/plugin/Plugin.h"
#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"
#include "hostsim/suites/ArtBlocks.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/user/UserScript.h"
#include "platform/win/WinDebug.h"
#include "product/melq/Scan.h"
#include "tests/support/IccProfile.h"
#include "tests/support/PdfWriter.h"

extern "C" HostErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

// The page's colour spaces by resource name, and the operators that paint in each (a colour that is
// not white, so that the scan examines every object and selects none).
struct PaintedSpace {
  const char* resource;  // "" for a device space set by its own operator
  const char* fill;
  const char* stroke;
};
constexpr PaintedSpace kSpaces[] = {
    {"", "0.4 g", "0.6 G"},
    {"", "0.2 0.4 0.6 rg", "0.6 0.4 0.2 RG"},
    {"", "0.1 0.2 0.3 0.4 k", "0.4 0.3 0.2 0.1 K"},
    {"/ICC", "/ICC cs 0.3 0.5 0.7 sc", "/ICC CS 0.7 0.5 0.3 SC"},
    {"/LabSpace", "/LabSpace cs 50 20 -30 sc", "/LabSpace CS 40 -20 30 SC"},
    {"/Spot", "/Spot cs 0.5 sc", "/Spot CS 0.8 SC"},
    {"/Process", "/Process cs 0.3 0.6 sc", "/Process CS 0.6 0.3 SC"},
    {"/Palette", "/Palette cs 0 sc", "/Palette CS 1 SC"},
};
constexpr int kSpaceCount = sizeof kSpaces / sizeof kSpaces[0];
// Every tenth object is a text run.
constexpr int kTextEvery = 10;

// The resources every generated page shares.
struct PageResources {
  std::string dictionary;
};

PageResources addResources(testpdf::PdfWriter& writer) {
  // A valid RGB profile, which poppler reads once for the page's space.
  const int profile = writer.addStream("/N 3 /Alternate /DeviceRGB", testicc::rgbProfile());
  const int spotTint = writer.add("<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.8 0.2 0] /N 1 >>");
  const int processTint = writer.addStream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1]", "{ 0 0 }");
  const int overprint = writer.add("<< /Type /ExtGState /op true /OP true /OPM 1 >>");
  const int font = writer.addStandardFont("Helvetica");
  PageResources resources;
  resources.dictionary = "/ColorSpace << /ICC [/ICCBased " + testpdf::ref(profile) +
                         "] /LabSpace [/Lab << /WhitePoint [0.9505 1 1.089] /Range [-100 100 -100 100] >>]"
                         " /Spot [/Separation /Spot /DeviceCMYK " +
                         testpdf::ref(spotTint) + "] /Process [/DeviceN [/Cyan /Magenta] /DeviceCMYK " +
                         testpdf::ref(processTint) +
                         "] /Palette [/Indexed /DeviceCMYK 1 <FF00000000FF0000>] >>"
                         " /ExtGState << /Overprint " +
                         testpdf::ref(overprint) + " >> /Font << /F1 " + testpdf::ref(font) + " >>";
  return resources;
}

// A page's content: `objects` objects, each at its own place on a 612 × 792 page, in overprint.
std::string pageContent(int objects) {
  std::string content = "/Overprint gs 0.5 w\n";
  content.reserve(static_cast<size_t>(objects) * 48);
  char line[160];
  for (int i = 0; i < objects; ++i) {
    const double x = 6 + (i % 100) * 6;
    const double y = 6 + (i / 100 % 128) * 6;
    const PaintedSpace& space = kSpaces[i % kSpaceCount];
    if (i % kTextEvery == kTextEvery - 1) {
      std::snprintf(line, sizeof line, "%s BT /F1 4 Tf %g %g Td (Run) Tj ET\n", space.fill, x, y);
    } else {
      // Filled, stroked, or both, in turn.
      const char* paint = i % 3 == 0 ? "f" : i % 3 == 1 ? "S" : "B";
      std::snprintf(line, sizeof line, "%s %s %g %g 4 4 re %s\n", space.fill, space.stroke, x, y, paint);
    }
    content += line;
  }
  return content;
}

std::string generatedPdf(int pages, int objectsPerPage) {
  testpdf::PdfWriter writer;
  const PageResources resources = addResources(writer);
  const std::string content = pageContent(objectsPerPage);
  for (int page = 0; page < pages; ++page) writer.addPage(content, resources.dictionary, "/MediaBox [0 0 612 792]");
  return writer.bytes();
}

// The generated files, one per size, in a folder of their own removed at exit.
class GeneratedFiles {
 public:
  ~GeneratedFiles() {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  const std::string& page(int objects) {
    auto found = paths_.find(objects);
    if (found != paths_.end()) return found->second;
    if (folder_.empty()) {
      const char* tmp = std::getenv("TMPDIR");
      std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pdf-import-bench-XXXXXX";
      if (mkdtemp(pattern.data())) folder_ = pattern;
    }
    const std::string path = folder_ + "/page-" + std::to_string(objects) + ".pdf";
    std::ofstream(path, std::ios::binary) << generatedPdf(1, objects);
    return paths_.emplace(objects, path).first->second;
  }

 private:
  std::string folder_;
  std::map<int, std::string> paths_;
};

GeneratedFiles& files() {
  static GeneratedFiles generated;
  return generated;
}

// An output device that takes nothing: poppler's interpreter alone.
class NullOutputDev : public OutputDev {
 public:
  bool upsideDown() override { return false; }
  bool useDrawChar() override { return true; }
  bool interpretType3Chars() override { return false; }
};

void ignorePopplerError(ErrorCategory, Goffset, const char*) {}

// Poppler's global state, and its complaints kept from the output, as the import has them.
void preparePoppler() {
  if (!globalParams) globalParams = std::make_unique<GlobalParams>();
  setErrorCallback(&ignorePopplerError);
}

// Poppler opens the file and interprets its first page.
std::unique_ptr<PDFDoc> popplerPage(const std::string& path) {
  auto document = std::make_unique<PDFDoc>(std::make_unique<GooString>(path));
  NullOutputDev device;
  if (document->isOk()) document->displayPage(&device, 1, 72, 72, 0, true, false, false);
  return document;
}
__attribute__((noinline)) void timedPoppler(const std::string& path) { benchmark::DoNotOptimize(popplerPage(path)); }

// Opens the file in the host as a document; false (the state told) when refused.
bool openDocument(hostsim::Host& host, const std::string& path, benchmark::State& state) {
  std::string error;
  if (hostsim::openDocumentFile(host, path, &error)) return true;
  state.SkipWithError(("import: " + error).c_str());
  return false;
}
__attribute__((noinline)) bool timedImportOnly(hostsim::Host& host, const std::string& path, benchmark::State& state) {
  return openDocument(host, path, state);
}

void closeDocuments(hostsim::Host& host) {
  auto& list = host.state<hostsim::DocumentListState>();
  while (!list.documents.empty()) list.close(*list.documents.back());
}

// Bytes the allocator has handed out and not taken back, and the pages of the host's art blocks
// (mapped apart from the allocator) that hold art.
size_t bytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd + hostsim::artblocks::bytesHeld(sizeof(hostsim::HostArt));
}

void Poppler_Page(benchmark::State& state) {
  const std::string& path = files().page(static_cast<int>(state.range(0)));
  preparePoppler();
  // The first run makes what every later one reuses; not the timed function, which is counted.
  popplerPage(path);
  for (auto _ : state) timedPoppler(path);
}

void Import_Page(benchmark::State& state) {
  const std::string& path = files().page(static_cast<int>(state.range(0)));
  hostsim::Host host;
  // The first import makes what every later one reuses (poppler's global state among it).
  if (!openDocument(host, path, state)) return;
  closeDocuments(host);
  for (auto _ : state) {
    if (!timedImportOnly(host, path, state)) break;
    state.PauseTiming();
    closeDocuments(host);
    state.ResumeTiming();
  }
}

// The started product in the in-memory host, as the scan benchmark has it.
class StartedProduct {
 public:
  StartedProduct() : user_(nullptr, nullptr) {
    host.attach(&PluginMain, "MELQ", "/plugins/MELQ Bench.aip");
    host.startup();
    host.postStartup();
    user_.setHost(&host);
    user_.install();
  }
  ~StartedProduct() {
    user_.uninstall();
    if (qen::core::Plugin::instance()) {
      host.preShutdown();
      host.shutdown();
    }
  }
  bool importAndScan(const std::string& path, benchmark::State& state) {
    if (!openDocument(host, path, state)) return false;
    melq::scanDocument(false);
    winstub::clearDebugOutput();
    return true;
  }
  // The same, not inlined, so that a profile can single out the timed runs.
  __attribute__((noinline)) bool timedImportScan(const std::string& path, benchmark::State& state) {
    return importAndScan(path, state);
  }

  hostsim::Host host;

 private:
  // Answers any alert with Enter, so that a scan never waits on one.
  hostsim::UserScript user_;
};

void ImportScan_Page(benchmark::State& state) {
  const std::string& path = files().page(static_cast<int>(state.range(0)));
  StartedProduct product;
  // The first scan acquires the suites every later one reuses.
  if (!product.importAndScan(path, state)) return;
  closeDocuments(product.host);
  for (auto _ : state) {
    if (!product.timedImportScan(path, state)) break;
    state.PauseTiming();
    closeDocuments(product.host);
    state.ResumeTiming();
  }
}

// What the open document holds beyond poppler's own: poppler's bytes are those in use after it has
// interpreted the page, its document still open; the document's, those in use once the host has
// opened it. Both after a first run of each, so that neither counts what the process makes once.
void Memory_Page(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const std::string& path = files().page(objects);
  preparePoppler();
  hostsim::Host host;
  popplerPage(path);
  if (!openDocument(host, path, state)) return;
  closeDocuments(host);
  size_t poppler = 0, document = 0;
  for (auto _ : state) {
    const size_t beforePoppler = bytesInUse();
    {
      const std::unique_ptr<PDFDoc> open = popplerPage(path);
      poppler = bytesInUse() - beforePoppler;
    }
    const size_t beforeImport = bytesInUse();
    if (!openDocument(host, path, state)) return;
    document = bytesInUse() - beforeImport;
    closeDocuments(host);
  }
  state.counters["poppler_bytes_per_object"] = static_cast<double>(poppler) / objects;
  state.counters["document_bytes_per_object"] = static_cast<double>(document) / objects;
  state.counters["beyond_poppler_bytes_per_object"] =
      (static_cast<double>(document) - static_cast<double>(poppler)) / objects;
}

void sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(Poppler_Page)->Apply(sizes);
BENCHMARK(Import_Page)->Apply(sizes);
BENCHMARK(ImportScan_Page)->Apply(sizes);
BENCHMARK(Memory_Page)->Apply(sizes)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-large") == 0) {
    std::ofstream file(argv[2], std::ios::binary);
    file << generatedPdf(1000, 1000);
    return file.good() ? 0 : 1;
  }
  bench::RatioReporter reporter({{"Import_Page", "Poppler_Page", 2.0, bench::Goal::kRatio, 1.1},
                                 {"ImportScan_Page", "Poppler_Page", 3.0, bench::Goal::kRatio, 1.1}});
  return bench::runWithRatios(argc, argv, reporter);
}
