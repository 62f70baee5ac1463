// Model state of the documents open in the host.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/Host.h"
#include "hostsim/HostWindows.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/EntryLog.h"
#include "platform/host/HostGeometry.h"
#include "platform/host/HostTypes.h"

namespace hostsim {

struct PdfOrigin;

// One window onto a document (its suite is hostsim/suites/DocumentViewSuite.cpp). Pixels are the
// zoom times the distance from the top-left corner of the bounds.
struct HostDocumentView {
  double zoom = 1.0;
  HostRealRect bounds{0.0, 0.0, 0.0, 0.0};
  HostRealPoint center{0.0, 0.0};
  int32_t screenMode = 0;
  HostRealPoint rotationPoint{0.0, 0.0};
  double rotationDegrees = 0.0;
  int rotationCommands = 0;
};

// One artboard, in artwork coordinates (top > bottom), unscaled.
struct HostArtboard {
  std::string name;
  HostRealRect bounds{0.0, 0.0, 0.0, 0.0};
  HostRealPoint rulerOrigin{0.0, 0.0};
};

struct HostDocument {
  HostDocument() = default;
  ~HostDocument() { closeDocumentWindow(window); }

  std::string name;
  double scale = 1.0;
  // The first view is the current one.
  std::vector<std::unique_ptr<HostDocumentView>> views;
  // An artboard's index is its position; a new document has one.
  std::vector<HostArtboard> artboards;
  int32_t activeArtboard = 0;
  // Layers and art; a new document has none.
  HostArtwork artwork;
  // Where a file was read only in part: "page 3: <why>", one for each content stream cut short.
  std::vector<std::string> readInPart;
  // What a file held that was left out and cannot print: "page 3: <what and why>".
  std::vector<std::string> leftOut;
  // Shows the document while it is open.
  HWND__* window = nullptr;
  // What a document opened from a PDF keeps of its file; null for any other.
  std::shared_ptr<PdfOrigin> pdfOrigin;

  // Once closed, the document, its views, arts and layers stay only as tombstones of their handles.
  void bury() {
    std::string().swap(name);
    std::vector<HostArtboard>().swap(artboards);
    pdfOrigin.reset();
    std::vector<std::string>().swap(readInPart);
    std::vector<std::string>().swap(leftOut);
    artwork.bury();
  }
};

struct DocumentListState {
  // Open documents in the order they were opened; a document's handle is its address.
  std::vector<std::unique_ptr<HostDocument>> documents;
  // Closed documents, buried: their tombstones keep every handle they gave from being given again.
  std::vector<std::unique_ptr<HostDocument>> closed;
  HostDocument* current = nullptr;

  // Opens a document and makes it current.
  HostDocument& open(const std::string& name) {
    documents.push_back(std::make_unique<HostDocument>());
    documents.back()->name = name;
    documents.back()->views.push_back(std::make_unique<HostDocumentView>());
    documents.back()->window = openDocumentWindow(Host::current());
    documents.back()->artboards.push_back(HostArtboard{"Artboard 1", {0.0, 792.0, 612.0, 0.0}, {0.0, 0.0}});
    current = documents.back().get();
    return *current;
  }
  // Closes a document; when it was current, the most recently opened one left becomes current.
  void close(HostDocument& document) {
    auto found = std::find_if(documents.begin(), documents.end(),
                              [&](const std::unique_ptr<HostDocument>& open) { return open.get() == &document; });
    if (found == documents.end()) return;
    closeDocumentWindow(document.window);
    document.window = nullptr;
    document.bury();
    closed.push_back(std::move(*found));
    documents.erase(found);
    if (current == &document) current = documents.empty() ? nullptr : documents.back().get();
  }
  static HostDocumentHandle handleOf(const HostDocument* document) {
    return reinterpret_cast<HostDocumentHandle>(const_cast<HostDocument*>(document));
  }
};

// Entries called of "AI Document List Suite" and of "AI Document Suite".
struct DocumentListLog : EntryLog {};
struct DocumentLog : EntryLog {};
struct DocumentViewLog : EntryLog {};

}  // namespace hostsim
