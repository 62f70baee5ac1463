// The preflight's costs beside what it cannot do without, on generated PDF files: pages of paths
// (gray, RGB, CMYK and spot colour, filled, stroked or both) and text runs, all set to overprint,
// every 100th object a white CMYK fill (a hit).
//   Pictures_Pages  the preflight's pictures of the pages with hits (drawPagePictures, the child's
//                   own function, with a hit on each white object);
//   Render_Pages    the baseline: poppler-glib renders the same pages with cairo and writes each as
//                   PNG at the same resolution;
//   Preflight_File  `hostsim --preflight FILE`, the command and its child process;
//   ImportScan_File the baseline: this program in a process of its own as --import-scan FILE.
// The table gives each case over its baseline. scripts/bench-preflight counts the instructions of
// the same work with callgrind, and times many files with several jobs.
// Modes instead of the benchmarks:
//   --write FILE PAGES OBJECTS  writes a generated file of PAGES pages of OBJECTS objects each;
//   --import-scan FILE          opens FILE in a host with the plug-in, and scans it as the preflight's
//                               child does (the preferences set to "All at once", the scan chosen in
//                               the menu, its alert answered) without the report; prints the number
//                               of art objects selected and exits 0 when the scan ran to its end;
//   --control KIND JOBS         the machine's own scaling, for the many files' figure: 64 processes
//                               forked as the preflight forks its checks, up to JOBS at once, each
//                               doing only arithmetic (KIND "compute") or only taking fresh memory
//                               (KIND "memory", 64 MiB each, as the first touch of each page costs the
//                               kernel a fault); prints the wall time in seconds.
#include <PDFDoc.h>
#include <SplashOutputDev.h>
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <fcntl.h>
#include <glib.h>
#include <malloc.h>
#include <poppler.h>
#include <splash/SplashBitmap.h>
#include <splash/SplashErrorCodes.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"
#include "hostsim/preflight/PagePictures.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/user/UserScript.h"
#include "tests/support/PdfWriter.h"

namespace {

// The pictures' resolution, the preflight's default.
constexpr double kResolution = 100;
// Every 100th object is a white CMYK fill set to overprint, every 10th (of the others) a text run.
constexpr int kHitEvery = 100;
constexpr int kTextEvery = 10;

struct Paint {
  const char* fill;
  const char* stroke;
};
constexpr Paint kPaints[] = {
    {"0.4 g", "0.6 G"},
    {"0.2 0.4 0.6 rg", "0.6 0.4 0.2 RG"},
    {"0.1 0.2 0.3 0.4 k", "0.4 0.3 0.2 0.1 K"},
    {"/Spot cs 0.5 sc", "/Spot CS 0.8 SC"},
};
constexpr int kPaintCount = sizeof kPaints / sizeof kPaints[0];

// A generated file and the boxes of its white objects (page from 1; left, bottom, right, top).
struct Generated {
  std::string bytes;
  std::vector<std::pair<int, std::vector<double>>> whiteBoxes;
};

Generated generatePdf(int pages, int objectsPerPage) {
  testpdf::PdfWriter writer;
  const int tint = writer.add("<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.8 0.2 0] /N 1 >>");
  const int overprint = writer.add("<< /Type /ExtGState /op true /OP true /OPM 1 >>");
  const int font = writer.addStandardFont("Helvetica");
  const std::string resources = "/ColorSpace << /Spot [/Separation /Spot /DeviceCMYK " + testpdf::ref(tint) +
                                "] >> /ExtGState << /Overprint " + testpdf::ref(overprint) + " >> /Font << /F1 " +
                                testpdf::ref(font) + " >>";
  Generated generated;
  std::string content = "/Overprint gs 0.5 w\n";
  std::vector<std::vector<double>> boxes;
  char line[160];
  for (int i = 0; i < objectsPerPage; ++i) {
    const double x = 6 + (i % 100) * 6;
    const double y = 6 + (i / 100 % 128) * 6;
    const Paint& paint = kPaints[i % kPaintCount];
    if (i % kHitEvery == kHitEvery / 2) {
      std::snprintf(line, sizeof line, "0 0 0 0 k %g %g 4 4 re f\n", x, y);
      boxes.push_back({x, y, x + 4, y + 4});
    } else if (i % kTextEvery == kTextEvery - 1) {
      std::snprintf(line, sizeof line, "%s BT /F1 4 Tf %g %g Td (Run) Tj ET\n", paint.fill, x, y);
    } else {
      const char* painting = i % 3 == 0 ? "f" : i % 3 == 1 ? "S" : "B";
      std::snprintf(line, sizeof line, "%s %s %g %g 4 4 re %s\n", paint.fill, paint.stroke, x, y, painting);
    }
    content += line;
  }
  for (int page = 1; page <= pages; ++page) {
    writer.addPage(content, resources, "/MediaBox [0 0 612 792]");
    for (const std::vector<double>& box : boxes) generated.whiteBoxes.emplace_back(page, box);
  }
  generated.bytes = writer.bytes();
  return generated;
}

bool writeGenerated(const std::string& path, int pages, int objectsPerPage) {
  std::ofstream file(path, std::ios::binary);
  file << generatePdf(pages, objectsPerPage).bytes;
  return file.good();
}

// The files of the benchmarks, in a folder of their own removed at exit.
class Scratch {
 public:
  ~Scratch() {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  const std::string& folder() {
    if (folder_.empty()) {
      const char* tmp = std::getenv("TMPDIR");
      std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/preflight-bench-XXXXXX";
      if (mkdtemp(pattern.data())) folder_ = pattern;
    }
    return folder_;
  }
  // A file of `pages` pages of 2,500 objects, and the hits on its white objects.
  const std::string& file(int pages, std::vector<hostsim::preflight::Hit>* hits = nullptr) {
    auto found = files_.find(pages);
    if (found == files_.end()) {
      const Generated generated = generatePdf(pages, 2500);
      const std::string path = folder() + "/pages-" + std::to_string(pages) + ".pdf";
      std::ofstream(path, std::ios::binary) << generated.bytes;
      std::vector<hostsim::preflight::Hit> made;
      for (const auto& white : generated.whiteBoxes) {
        hostsim::preflight::Hit hit;
        hit.number = static_cast<int>(made.size()) + 1;
        hit.page = white.first;
        hit.name = "p" + std::to_string(white.first) + " path";
        hit.kind = "path";
        hit.box = white.second;
        made.push_back(std::move(hit));
      }
      found = files_.emplace(pages, std::make_pair(path, std::move(made))).first;
    }
    if (hits) *hits = found->second.second;
    return found->second.first;
  }

 private:
  std::string folder_;
  std::map<int, std::pair<std::string, std::vector<hostsim::preflight::Hit>>> files_;
};

Scratch& scratch() {
  static Scratch made;
  return made;
}

// The baseline of the pictures: poppler-glib renders each listed page (from 1) with cairo at the
// resolution and writes it as PNG, and poppler's Splash renderer draws it again in process and spot
// inks with overprint simulated and writes that as PNG, as `pdftoppm -overprint -png` does.
int renderPages(const std::string& pdfPath, const std::vector<int>& pages, const std::string& folder,
                double resolution) {
  const std::string absolute = std::filesystem::absolute(pdfPath).string();
  char* uri = g_filename_to_uri(absolute.c_str(), nullptr, nullptr);
  PopplerDocument* document = uri ? poppler_document_new_from_file(uri, nullptr, nullptr) : nullptr;
  g_free(uri);
  if (!document) return 0;
  PDFDoc printed(std::make_unique<GooString>(absolute.c_str()));
  int written = 0;
  const double scale = resolution / 72.0;
  for (int number : pages) {
    PopplerPage* page = poppler_document_get_page(document, number - 1);
    if (!page) continue;
    double width = 0, height = 0;
    poppler_page_get_size(page, &width, &height);
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_RGB24, std::max(1, int(std::ceil(width * scale))), std::max(1, int(std::ceil(height * scale))));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    poppler_page_render(page, cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const std::string path = folder + "/render-p" + std::to_string(number) + ".png";
    if (cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS) ++written;
    cairo_surface_destroy(surface);
    g_object_unref(page);
    SplashColor paper = {};
    SplashOutputDev splash(splashModeDeviceN8, 1, false, paper, true, splashThinLineDefault, true);
    splash.setFontAntialias(true);
    splash.setVectorAntialias(true);
    splash.startDoc(&printed);
    printed.displayPage(&splash, number, resolution, resolution, 0, false, true, false);
    const std::string printedPath = folder + "/render-printed-p" + std::to_string(number) + ".png";
    if (!splash.getBitmap() ||
        splash.getBitmap()->writeImgFile(splashFormatPng, printedPath.c_str(), resolution, resolution) != splashOk)
      --written;
  }
  g_object_unref(document);
  return written;
}

// The timed calls, kept out of line so that an instruction counter finds each by its name.
__attribute__((noinline)) int timedRender(const std::string& pdfPath, const std::vector<int>& pages,
                                          const std::string& folder) {
  return renderPages(pdfPath, pages, folder, kResolution);
}
__attribute__((noinline)) size_t timedPictures(const std::string& pdfPath,
                                               const std::vector<hostsim::preflight::Hit>& hits,
                                               const std::string& folder, std::vector<std::string>& failures) {
  return hostsim::preflight::drawPagePictures(pdfPath, hits, folder, "pictures", kResolution, failures).size();
}

void Render_Pages(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  const std::string& path = scratch().file(pages);
  std::vector<int> numbers;
  for (int page = 1; page <= pages; ++page) numbers.push_back(page);
  for (auto _ : state)
    if (timedRender(path, numbers, scratch().folder()) != pages) state.SkipWithError("poppler drew no page");
}

void Pictures_Pages(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  std::vector<hostsim::preflight::Hit> hits;
  const std::string& path = scratch().file(pages, &hits);
  for (auto _ : state) {
    std::vector<std::string> failures;
    if (timedPictures(path, hits, scratch().folder(), failures) != static_cast<size_t>(pages))
      state.SkipWithError(("pictures: " + (failures.empty() ? std::string() : failures.front())).c_str());
  }
}

// Runs the program to its end with its output discarded; its exit status, or -1 when it did not exit.
int runProcess(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string self() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

void ImportScan_File(benchmark::State& state) {
  const std::string& path = scratch().file(static_cast<int>(state.range(0)));
  for (auto _ : state)
    if (runProcess({self(), "--import-scan", path}) != 0) state.SkipWithError("the import and scan failed");
}

void Preflight_File(benchmark::State& state) {
  const std::string& path = scratch().file(static_cast<int>(state.range(0)));
  // Exit status 1: hits were found.
  for (auto _ : state)
    if (runProcess({QEN_HOSTSIM, "--preflight", "--jobs", "1", "--plugin", QEN_PLUGIN, path}) != 1)
      state.SkipWithError("the preflight failed");
}

BENCHMARK(Render_Pages)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(Pictures_Pages)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportScan_File)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Preflight_File)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

// The preflight child's work without its report: the plug-in loaded, the file opened, the
// preferences set to "All at once", the scan chosen and its alert answered.
int importAndScan(const std::string& path) {
  hostsim::Host host;
  std::string error;
  if (!host.load(QEN_PLUGIN, &error)) {
    std::fprintf(stderr, "load: %s\n", error.c_str());
    return 1;
  }
  hostsim::HostDocument* document = hostsim::openDocumentFile(host, path, &error);
  if (!document) {
    std::fprintf(stderr, "open: %s\n", error.c_str());
    return 1;
  }
  std::string failure;
  hostsim::UserScript script(nullptr, [&failure](const std::string& line) { failure = line; });
  std::string wrong = script.add("--menu", "Pelmora Plugins>Sorvella...");
  wrong += script.add("--click", "All at once");
  wrong += script.add("--press", "Enter");
  wrong += script.add("--menu", "Object Utilities>Sorvella...");
  wrong += script.add("--press", "Enter");
  script.setHost(&host);
  script.install();
  host.startup();
  host.postStartup();
  const bool ran = wrong.empty() && script.run();
  script.uninstall();
  size_t selected = 0;
  for (const hostsim::HostArt* art : document->artwork.allArt())
    if (art->attributes & kHostArtSelected) ++selected;
  host.preShutdown();
  host.shutdown();
  if (!ran) {
    std::fprintf(stderr, "the scan could not be driven: %s\n", (wrong.empty() ? failure : wrong).c_str());
    return 1;
  }
  std::printf("%zu\n", selected);
  return 0;
}

}  // namespace

// One control process's work: the same for every process, so that the wall time shows how many run
// side by side.
int controlWork(const std::string& kind) {
  if (kind == "compute") {
    volatile uint64_t value = 1;
    for (int i = 0; i < 30000000; ++i) value = value * 6364136223846793005u + 1442695040888963407u;
    return 0;
  }
  constexpr size_t kBlock = 1 << 20;
  for (int round = 0; round < 4; ++round) {
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 16; ++i) {
      blocks.emplace_back(new char[kBlock]);
      std::memset(blocks.back().get(), i, kBlock);
    }
    blocks.clear();
    malloc_trim(0);
  }
  return 0;
}

int runControl(const std::string& kind, int jobs) {
  if ((kind != "compute" && kind != "memory") || jobs < 1) {
    std::fprintf(stderr, "bench_PreflightBench: --control needs compute or memory and a number of jobs\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  int started = 0, running = 0;
  while (started < 64 || running > 0) {
    for (; started < 64 && running < jobs; ++started, ++running) {
      const pid_t child = fork();
      if (child == 0) _exit(controlWork(kind));
      if (child < 0) return 2;
    }
    int status = 0;
    if (wait(&status) < 0) return 2;
    --running;
  }
  std::printf("%.3f\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--write") == 0)
    return writeGenerated(argv[2], std::atoi(argv[3]), std::atoi(argv[4])) ? 0 : 1;
  if (argc == 3 && std::strcmp(argv[1], "--import-scan") == 0) return importAndScan(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "--control") == 0) return runControl(argv[2], std::atoi(argv[3]));
  bench::RatioReporter reporter({{"Pictures_Pages", "Render_Pages", 1.10, bench::Goal::kRatio},
                                 {"Preflight_File", "ImportScan_File", 1.20, bench::Goal::kRatio}});
  return bench::runWithRatios(argc, argv, reporter);
}
