#include "hostsim/pdf/PdfImport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <poppler/Error.h>
#include <poppler/ErrorCodes.h>
#include <poppler/GlobalParams.h>
#include <poppler/PDFDoc.h>
#include <poppler/Page.h>
#include <poppler/Stream.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>

#include "hostsim/DocumentText.h"
#include "hostsim/FailureText.h"
#include "hostsim/Host.h"
#include "hostsim/pdf/PdfOrigin.h"
#include "hostsim/pdf/PdfPageBuilder.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/GradientSuite.h"
#include "hostsim/suites/PathStyleSuite.h"
#include "hostsim/suites/TextEngine.h"

namespace hostsim {

namespace {

// Poppler's last complaint about the file being read, for a refusal to name; nothing of poppler's
// reaches the output.
std::string& lastPopplerError() {
  static std::string message;
  return message;
}

// The builder interpreting a page, which hears poppler's complaints about the page's content.
PdfPageBuilder*& interpreting() {
  static PdfPageBuilder* builder = nullptr;
  return builder;
}

void keepPopplerError(ErrorCategory category, Goffset, const char* message) {
  if (category == errSyntaxWarning || !message) return;
  lastPopplerError() = message;
  if (interpreting()) interpreting()->popplerError(message);
}

// Makes the builder hear poppler while it lives.
class Interpreting {
 public:
  explicit Interpreting(PdfPageBuilder& builder) { interpreting() = &builder; }
  ~Interpreting() { interpreting() = nullptr; }
  Interpreting(const Interpreting&) = delete;
  Interpreting& operator=(const Interpreting&) = delete;
};

void preparePoppler() {
  // poppler-glib in the same process makes the global parameters too: they are made once.
  if (!globalParams) globalParams = std::make_unique<GlobalParams>();
  setErrorCallback(&keepPopplerError);
  lastPopplerError().clear();
}

// Files up to this size are read whole before poppler reads them.
constexpr off_t kHeldFileBytes = off_t(64) << 20;

// A document poppler reads from the file's bytes held in memory, where the file is a regular one
// small enough to hold: poppler reads a file 256 bytes a system call at a time, each object again
// where it looks it up. A larger file, or one that cannot be read whole, poppler reads itself, as
// it needs it.
class PopplerDocument {
 public:
  explicit PopplerDocument(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
        info.st_size <= kHeldFileBytes) {
      const size_t size = static_cast<size_t>(info.st_size);
      bytes_.reset(new char[size]);
      size_t read = 0;
      while (read < size) {
        const ssize_t count = ::read(fd, bytes_.get() + read, size - read);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        read += static_cast<size_t>(count);
      }
      if (read == size) {
        doc_ = std::make_unique<PDFDoc>(new MemStream(bytes_.get(), 0, info.st_size, Object(objNull)));
        size_ = size;
      }
    }
    if (fd >= 0) ::close(fd);
    if (!doc_) doc_ = std::make_unique<PDFDoc>(std::make_unique<GooString>(path));
  }
  PDFDoc& operator*() { return *doc_; }
  // The file's bytes as poppler reads them: those held, else the file's read again.
  PdfFileStamp stamp(const std::string& path) const {
    return size_ > 0 ? pdfFileStamp(bytes_.get(), size_) : pdfFileStamp(path);
  }

 private:
  // Declared first: the bytes outlive the document that reads them.
  std::unique_ptr<char[]> bytes_;
  size_t size_ = 0;  // of the bytes poppler reads, when held
  std::unique_ptr<PDFDoc> doc_;
};

std::string damaged(const std::string& detail = std::string()) {
  std::string cause = "damaged beyond repair";
  if (!detail.empty()) return cause + ": " + detail;
  if (!lastPopplerError().empty()) cause += " (" + lastPopplerError() + ")";
  return cause;
}

// Why poppler could not open the file.
std::string causeOf(const PDFDoc& doc) {
  switch (doc.getErrorCode()) {
    case errOpenFile: return std::string("cannot read: ") + std::strerror(doc.getFopenErrno());
    case errEncrypted: return "encrypted and needs a password";
    default: return damaged();
  }
}

// The pages to open, in order; "" or what is wrong.
std::string pagesToOpen(const DocumentOpenOptions& options, const PdfLimits& limits, int count,
                        std::vector<int>& pages) {
  pages = pagesOf(options.pages, count);
  const std::string artboards = std::to_string(limits.pages) + " artboards";
  if (pages.empty())
    return "--pages names no page of the document's " + std::to_string(count) + (count == 1 ? " page" : " pages");
  if (pages.size() <= static_cast<size_t>(limits.pages)) return std::string();
  if (!options.pages.empty()) return "--pages names more than the host's " + artboards;
  return std::to_string(count) + " pages, more than the host's " + artboards +
         ": open some of them with --pages (e.g. --pages 1-" + std::to_string(limits.pages) + ")";
}

// Whether the file's output intent is a CMYK one (a four-component destination profile).
bool hasCmykOutputIntent(PDFDoc& doc) {
  Object catalog = doc.getXRef()->getCatalog();
  Object intents = catalog.isDict() ? catalog.dictLookup("OutputIntents") : Object(objNull);
  for (int i = 0; intents.isArray() && i < intents.arrayGetLength(); ++i) {
    Object intent = intents.arrayGet(i);
    Object profile = intent.isDict() ? intent.dictLookup("DestOutputProfile") : Object(objNull);
    if (profile.isStream() && profile.streamGetDict()->lookup("N").isInt() &&
        profile.streamGetDict()->lookup("N").getInt() == 4)
      return true;
  }
  return false;
}

// The page's size as its content is interpreted: its media box, turned by its rotation.
HostRealSize displayedSize(Page& page) {
  const double width = page.getMediaWidth(), height = page.getMediaHeight();
  const int rotation = page.getRotate();
  if (rotation == 90 || rotation == 270) return HostRealSize{height, width};
  return HostRealSize{width, height};
}

// Puts the built document into the host, with the path styles its art shares and its stories.
HostDocument& commit(Host& host, HostDocument& staged, PdfPageBuilder& builder) {
  HostDocument& document = host.state<DocumentListState>().open(staged.name);
  document.artwork = std::move(staged.artwork);
  document.artboards = std::move(staged.artboards);
  document.activeArtboard = 0;
  document.pdfOrigin = std::move(staged.pdfOrigin);
  document.pdfOrigin->uses = builder.places().takeUses();
  document.pdfOrigin->paintOrder = builder.takePaintOrder();
  document.readInPart = builder.readInPart();
  document.leftOut = builder.leftOut();
  GradientState& gradients = host.state<GradientState>();
  for (const PdfGradient& gradient : builder.gradients())
    gradients.define(gradient.name, gradient.type, gradient.stops);
  // Art of one paint shares the path style built from it.
  std::unordered_map<std::string, std::shared_ptr<const BuiltPathStyle>> bySource;
  for (HostArt* art : document.artwork.allArt()) {
    if (art->source == "{}") continue;
    std::shared_ptr<const BuiltPathStyle>& built = bySource[art->source];
    if (!built) built = buildPathStyle(host, art->source);
    art->pathStyle = built;
  }
  // Runs of one paint share its style and colours.
  struct Paint {
    HostPathStyle style{};
    std::shared_ptr<const HostArtColor> fill;
    std::shared_ptr<const HostArtColor> stroke;
  };
  std::map<const SharedText*, Paint> paints;
  for (const PdfTextRun& run : builder.textRuns()) {
    auto found = paints.find(run.source);
    if (found == paints.end()) {
      Paint paint;
      pathStyleFromSource(host, *run.source, paint.style);
      paint.fill = sharedColor(paint.style.fillColor);
      paint.stroke = sharedColor(paint.style.strokeColor);
      found = paints.emplace(run.source, std::move(paint)).first;
    }
    DirectRun direct;
    direct.text = run.text;
    direct.paint = &found->second.style;
    direct.fillColor = found->second.fill;
    direct.strokeColor = found->second.stroke;
    direct.size = run.size;
    direct.font = run.font;
    addDirectStory(host, *run.frame, {direct}, &document);
  }
  return document;
}

}  // namespace

bool isPdfFile(const std::string& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (file < 0) return false;
  struct stat status {};
  char head[1024];
  ssize_t count = 0;
  if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode)) {
    do {
      count = ::read(file, head, sizeof head);
    } while (count < 0 && errno == EINTR);
  }
  ::close(file);
  if (count < 5) return false;
  const std::string start(head, static_cast<size_t>(count));
  return start.find("%PDF-") != std::string::npos;
}

bool hasPdfExtension(const std::string& path) {
  if (path.size() < 4) return false;
  std::string extension = path.substr(path.size() - 4);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".pdf";
}

int pdfPageCount(const std::string& path, std::string* error) {
  try {
    preparePoppler();
    PopplerDocument opened(path);
    PDFDoc& doc = *opened;
    if (!doc.isOk()) {
      if (error) *error = causeOf(doc);
      return 0;
    }
    if (doc.getNumPages() <= 0 && error) *error = damaged("it has no pages");
    return std::max(doc.getNumPages(), 0);
  } catch (const std::exception& failure) {  // memory running out
    if (error) *error = failureText(failure);
    return 0;
  }
}

std::vector<HostRealPoint> pdfPagePlaces(const std::vector<HostRealSize>& sizes) {
  const auto length = [](double value) { return std::isfinite(value) ? std::max(value, 0.0) : 0.0; };
  std::vector<HostRealPoint> places(sizes.size(), HostRealPoint{0.0, 0.0});
  // The rows, by their first pages.
  std::vector<size_t> rows;
  double right = 0;
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (i == 0 || right > kPdfRowLength) {
      rows.push_back(i);
      right = 0;
    }
    places[i].h = right;
    right += length(sizes[i].width) + kPdfPageGap;
  }
  double line = 0;
  for (size_t row = 0; row < rows.size(); ++row) {
    const size_t end = row + 1 < rows.size() ? rows[row + 1] : sizes.size();
    if (row > 0) {
      double tallest = 0;
      for (size_t i = rows[row]; i < end; ++i) tallest = std::max(tallest, length(sizes[i].height));
      line -= tallest + kPdfPageGap;
    }
    for (size_t i = rows[row]; i < end; ++i) places[i].v = line;
  }
  return places;
}

HostDocument* openPdfDocument(Host& host, const std::string& path, const std::string& name,
                              const DocumentOpenOptions& options, std::string* error, const PdfLimits& limits) {
  const auto fail = [error](const std::string& why) -> HostDocument* {
    if (error) *error = why;
    return nullptr;
  };
  try {
    preparePoppler();
    PopplerDocument opened(path);
    PDFDoc& doc = *opened;
    if (!doc.isOk()) return fail(causeOf(doc));
    if (doc.isEncrypted() && !doc.okToPrint())
      return fail("encrypted, and its permissions do not allow printing without the owner's password");
    const int count = doc.getNumPages();
    if (count <= 0) return fail(damaged("it has no pages"));
    std::vector<int> pages;
    const std::string wrong = pagesToOpen(options, limits, count, pages);
    if (!wrong.empty()) return fail(wrong);

    HostDocument staged;
    staged.name = name;
    staged.pdfOrigin = std::make_shared<PdfOrigin>();
    staged.pdfOrigin->path = path;
    staged.pdfOrigin->file = opened.stamp(path);
    std::vector<HostRealSize> sizes;
    for (const int number : pages) {
      Page* page = doc.getPage(number);
      if (!page || !page->isOk()) return fail(damaged("page " + std::to_string(number) + " cannot be read"));
      sizes.push_back(displayedSize(*page));
    }
    const std::vector<HostRealPoint> places = pdfPagePlaces(sizes);
    PdfPageBuilder builder(doc, staged.artwork, limits, name);
    const Interpreting hearing(builder);
    for (size_t i = 0; i < pages.size(); ++i) {
      const std::string title = "Page " + std::to_string(pages[i]);
      HostLayer& layer = staged.artwork.addLayer(title);
      if (!builder.buildPage(pages[i], *doc.getPage(pages[i]), layer, places[i])) return fail(builder.refusal());
      staged.artboards.push_back(HostArtboard{title, builder.artboard(), {0.0, 0.0}});
    }
    staged.artwork.colorModel = options.colorModel >= 0                                             ? options.colorModel
                                : hasCmykOutputIntent(doc) || builder.paints().paintedProcessInks() ? int16_t{2}
                                                                                                    : int16_t{1};
    staged.artwork.inks = builder.paints().inks();
    return &commit(host, staged, builder);
  } catch (const std::exception& failure) {  // memory running out
    return fail(failureText(failure));
  }
}

}  // namespace hostsim
