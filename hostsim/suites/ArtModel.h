// The artwork of one in-memory document: its layers, each holding a group with the layer's art
// tree, and the art's attribute bits. A handle is the address of the art or layer. Layers and art
// are owned by the artwork and not freed while it lives, so a handle the plug-in keeps after a
// deletion stays distinct and is answered as no longer valid; art sits in blocks whose addresses
// are never given again (ArtBlocks.h), so its handles stay distinct after the artwork too.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hostsim/suites/ArtBlocks.h"
#include "hostsim/suites/PathSegments.h"
#include "hostsim/suites/SharedText.h"
#include "platform/host/AIPathSuite.h"
#include "platform/host/HostArt.h"
#include "platform/host/HostTypes.h"

namespace hostsim {

struct HostLayer;
struct StoryObject;
struct BuiltPathStyle;

// Why art is hidden where its document says so (a PDF's optional content): its layer's name and
// the state that hides it ("off for print").
struct HostHiddenCause {
  std::string layer;
  std::string why;
};

// Members are ordered so that the small ones share words: a document holds one per object.
struct HostArt {
  int16_t type = kHostPathArt;
  bool disposed = false;
  bool closed = false;
  bool guide = false;
  // A group whose first child clips the others.
  bool clipped = false;
  // Art imported from a PDF: the graphics state's overprints where it was painted, fill (1) and
  // stroke (2), whether it paints either or not.
  uint8_t sourceOverprints = 0;
  int32_t attributes = 0;
  // Blend mode 0 to 15, opacity 0 to 1, knockout 0 off, 1 on, 2 inherited.
  int32_t blendMode = 0;
  int32_t knockout = 0;
  // Art imported from a PDF: its page, 1 the first; 0 for art from elsewhere.
  int32_t page = 0;
  // Art imported from a PDF: the content stream it was drawn from (index + 1 into PdfOrigin::uses)
  // and the operator that painted it there; 0 and 0 when not known.
  uint32_t sourceUse = 0;
  uint32_t sourceOperator = 0;
  double opacity = 1.0;
  std::string name;
  HostLayer* layer = nullptr;
  // Null for a layer's group. Children are linked both ways so that every step of a walk is O(1).
  HostArt* parent = nullptr;
  HostArt* firstChild = nullptr;
  HostArt* lastChild = nullptr;
  HostArt* nextSibling = nullptr;
  HostArt* priorSibling = nullptr;
  // The art's description as the document file gave it (paint, segments, text runs…), for the
  // suites that read what this model does not break down; "{}" for art made otherwise. Art
  // imported alike (a PDF's paths of one paint) shares one text.
  SharedText source;
  // The path style built from `source` on its first query, built again when `source` has changed.
  mutable std::shared_ptr<const BuiltPathStyle> pathStyle;
  // Geometry in host coordinates: a path's segments, the rectangle of placed, raster and symbol
  // art (left < right, bottom < top; all zero: none).
  PathSegments segments;
  HostRealRect box{0.0, 0.0, 0.0, 0.0};
  // A symbol instance shows this definition (a group in no layer).
  HostArt* symbol = nullptr;
  // A plug-in group shows this art (in no layer).
  HostArt* result = nullptr;
  // Values of the Art Suite entries passed through without a role here, by entry index; made on
  // the first value stored, as almost no art has one.
  std::unique_ptr<std::map<int, int32_t>> entryValues;
  // A text-frame art shows frame `frameIndex` of this text-engine story; null: no text.
  StoryObject* story = nullptr;
  size_t frameIndex = 0;
  // Art imported from a PDF: its bounds on its page as displayed (with the page's rotation, the
  // bottom left corner of its media box at the origin), in points, y up.
  HostRealRect pageBounds{0.0, 0.0, 0.0, 0.0};
  // Hidden art: why, where the document says (owned by the artwork); null otherwise.
  const HostHiddenCause* hiddenCause = nullptr;

  // The value stored for a passed-through entry, 0 when none was.
  int32_t entryValue(int entry) const {
    if (!entryValues) return 0;
    const auto found = entryValues->find(entry);
    return found == entryValues->end() ? 0 : found->second;
  }
  void setEntryValue(int entry, int32_t value) {
    if (!entryValues) entryValues = std::make_unique<std::map<int, int32_t>>();
    (*entryValues)[entry] = value;
  }
};

struct HostLayer {
  std::string title;
  bool visible = true;
  bool editable = true;
  bool preview = true;
  bool printed = true;
  bool dimsPlacedImages = false;
  std::array<uint16_t, 3> color{{0x4F4F, 0x8080, 0xFFFF}};
  HostLayer* parent = nullptr;
  std::vector<HostLayer*> sublayers;
  // The group that holds the layer's art.
  HostArt* group = nullptr;
  bool deleted = false;
};

class HostArtwork {
 public:
  HostArtwork() = default;
  ~HostArtwork();
  // Takes the other's layers and art, whose blocks then name this artwork; the other is left empty.
  HostArtwork(HostArtwork&& other) noexcept { *this = std::move(other); }
  HostArtwork& operator=(HostArtwork&& other) noexcept;

  // 0 gray, 1 RGB, 2 CMYK.
  int16_t colorModel = 2;
  // The inks an imported PDF's paints use: the process plates (Cyan, Magenta, Yellow, Black) and the
  // spot colours, in that order; empty for other documents.
  std::vector<std::string> inks;
  std::vector<HostLayer*> layers;  // top-level, in order
  HostLayer* currentLayer = nullptr;

  // A new layer at `index` of `parent`'s sub-layers (or of the top-level layers); the first layer
  // made becomes current.
  HostLayer& addLayer(const std::string& title, HostLayer* parent = nullptr, size_t index = SIZE_MAX);
  // New art appended to `parent`'s children.
  HostArt& addArt(int16_t type, HostArt& parent, const std::string& name = std::string());
  // Links art that is in no parent into `parent`'s children before `before` (null: last); the art
  // and everything inside it take the parent's layer.
  void insertArt(HostArt& art, HostArt& parent, HostArt* before = nullptr);
  // Takes art out of its parent's children (it keeps its own).
  static void unlinkArt(HostArt& art);
  // The art after `art` in a preorder walk of the art inside `root`, else null.
  static HostArt* nextInside(const HostArt& art, const HostArt& root) {
    if (art.firstChild) return art.firstChild;
    for (const HostArt* at = &art; at && at != &root; at = at->parent)
      if (at->nextSibling) return at->nextSibling;
    return nullptr;
  }
  // The art's children in order.
  static std::vector<HostArt*> childrenOf(const HostArt& art);
  // A copy of the art and everything inside it, in no parent (link it with insertArt).
  HostArt& copyArt(const HostArt& original);
  // A new group in no layer, as symbol definitions hold their art.
  HostArt& addDetachedGroup(const std::string& name);
  // Symbol definitions by name, in the order made.
  std::vector<HostArt*> symbols;
  HostArt* findSymbol(const std::string& name) const;
  // Takes the art and everything inside it out of the document.
  void disposeArt(HostArt& art);
  // Takes the layer, its sub-layers and their art out of the document.
  void deleteLayer(HostLayer& layer);
  // Frees the art and keeps each layer only as a tombstone of its handle; no handle is found any
  // more, and none is given again. For a closed document.
  void bury();
  // Whether bury() was called: the document is closed.
  bool buried() const { return buried_; }

  // The live art or layer behind a handle, else null.
  HostArt* art(HostArtHandle handle) const;
  HostLayer* layer(HostLayerHandle handle) const;
  static HostArtHandle handleOf(const HostArt* art) {
    return reinterpret_cast<HostArtHandle>(const_cast<HostArt*>(art));
  }
  static HostLayerHandle handleOf(const HostLayer* layer) {
    return reinterpret_cast<HostLayerHandle>(const_cast<HostLayer*>(layer));
  }

  // The siblings list a layer sits in.
  std::vector<HostLayer*>& siblingsOf(const HostLayer& layer) {
    return layer.parent ? layer.parent->sublayers : layers;
  }
  // Every layer in preorder.
  std::vector<HostLayer*> preorderLayers() const;
  // Every art below the layers' groups, in paint order of the layer tree (a layer's art, then its
  // sub-layers'), each parent before its children; `inside` limits it to the art inside one art.
  std::vector<HostArt*> allArt(const HostArt* inside = nullptr) const;
  // Calls `act` with each art of allArt() in its order, without making the list.
  template <class Act>
  void forEachArt(Act&& act) const {
    for (HostLayer* layer : preorderLayers())
      for (HostArt* art = layer->group->firstChild; art; art = nextInside(*art, *layer->group)) act(*art);
  }
  // A cause of hidden art that the artwork keeps while it lives.
  const HostHiddenCause& addHiddenCause(const std::string& layer, const std::string& why);
  // The first art found by name, else null.
  HostArt* findArt(const std::string& name) const;
  // Art made and not disposed (layers' groups included).
  size_t liveArtCount() const { return artCount_ - disposedCount_; }

 private:
  // Art is made in blocks of this many, which never move: an art's handle is its address.
  static constexpr size_t kArtBlock = artblocks::kBlockBytes / sizeof(HostArt);

  HostArt& newArt();
  // Destroys every art made and gives its blocks back.
  void releaseArt();

  std::vector<std::unique_ptr<HostLayer>> ownedLayers_;
  std::vector<std::unique_ptr<HostHiddenCause>> hiddenCauses_;
  // Every art made: art i is artBlocks_[i / kArtBlock][i % kArtBlock], for i < artCount_.
  std::vector<HostArt*> artBlocks_;
  size_t artCount_ = 0;
  bool buried_ = false;
  size_t disposedCount_ = 0;
  // Every layer ever made, by handle.
  std::unordered_map<HostLayerHandle, HostLayer*> layerByHandle_;
};

}  // namespace hostsim
