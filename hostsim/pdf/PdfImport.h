// PDF files opened as documents: poppler reads the file and interprets each page's content; an
// OutputDev of ours (PdfPageBuilder) builds the host's document model from what it receives. What
// becomes what, what is left out and the limits are in docs/document-format.md ("PDF files").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hostsim/DocumentOpenOptions.h"
#include "platform/host/HostGeometry.h"

namespace hostsim {

class Host;
struct HostDocument;

// The limits that bound what a hostile file can make the host do; past one the file is refused,
// the message naming the limit (art past the coordinates is left out instead, and noted).
struct PdfLimits {
  // The host's artboards: one per page opened.
  int32_t pages = 1000;
  // Art made for one page, and for the whole document.
  size_t objectsPerPage = 500000;
  size_t objectsPerDocument = 2000000;
  // The operators of one page's content, a form's counted each time it is drawn: what the page
  // costs to interpret, whether it draws anything or not.
  size_t operatorsPerPage = 20000000;
  // Forms drawn inside forms: as deep as poppler's interpreter draws them (it skips a form nested
  // deeper than 100 without a word).
  int formNesting = 100;
  // The bytes decoded for one page: its contents, each form's content each time it is drawn, and
  // its inline images' data.
  size_t decodedBytesPerPage = size_t{256} << 20;
  // Coordinates in the host, in points either way from the origin.
  double coordinate = 1e6;
};

// The gap between the artboards of two pages, in a row and between rows, in points.
constexpr double kPdfPageGap = 36;

// Pages lie in rows, left to right in page order, the first row's pages on the origin's line and
// each further row below the one before it by its tallest page and the gap; a page that would start
// more than kPdfRowLength right of its row's start begins the next row. A page's place (where the
// corner of its media box lies, as displayed) is thus at most kPdfRowLength from the origin either
// way for pages up to the largest PDF allows, 14,400 points: a row holds at least 32 of them, so the
// host's 1,000 artboards fill at most 32 rows, 447,516 points deep. (Larger pages, which PDF does not
// allow, may lie farther off; their art is judged as below all the same.)
constexpr double kPdfRowLength = 450000;
// Art within this many points of its page's corner either way, in the page's own space (485,600
// past the edges of the largest page), lies within the host's range wherever its page is placed,
// and is always kept. Farther art is judged in the page's own space: wholly past the host's range
// on one side it cannot print and is left out; else, where its page's place moves it past the
// host's range, it is left out with its page read in part.
constexpr double kPdfArtReach = 500000;
static_assert(kPdfRowLength + kPdfArtReach < PdfLimits{}.coordinate, "placed pages' art fits the host's range");

// Where pages of these sizes (as displayed: rotation applied) lie in the host, in order: the place
// of each page's corner, which its art's coordinates on the page are moved by.
std::vector<HostRealPoint> pdfPagePlaces(const std::vector<HostRealSize>& sizes);

// Whether the file starts like a PDF: "%PDF-" within its first 1,024 bytes.
bool isPdfFile(const std::string& path);
// Whether the file is named as a PDF (".pdf", in any case).
bool hasPdfExtension(const std::string& path);

// The number of pages of the PDF at `path`; 0 with `error` set to the cause when it cannot be opened.
int pdfPageCount(const std::string& path, std::string* error);

// Imports the PDF at `path` as a new document named `name`, made current; null with `error` set to
// the cause when it cannot be opened (nothing is left open then).
// A document whose content could not be read whole notes it, page and cause, in
// `HostDocument::readInPart`; art left out that cannot print (far off the page) in
// `HostDocument::leftOut`.
HostDocument* openPdfDocument(Host& host, const std::string& path, const std::string& name,
                              const DocumentOpenOptions& options, std::string* error,
                              const PdfLimits& limits = PdfLimits());

}  // namespace hostsim
