#include "core/art/aipArtPath.h"

#include "core/art/aipArt.h"
#include "core/art/aipDocumentState.h"
#include "core/host/SuitePointers.h"

namespace qen {
namespace aip {

namespace {

const double kDefaultResolution = 800.0;

HostPathStyle preparedPathStyle() {
  HostPathStyle style{};
  style.fillColor.kind = kHostNoneColor;
  style.strokeColor.kind = kHostNoneColor;
  style.resolution = kDefaultResolution;
  return style;
}

}  // namespace

ArtPath::ArtPath(const Art* art) : art_(art) {
  hostSuite<AIPathStyleSuite>();
  hostSuite<AIPathSuite>();
}

ArtPath::~ArtPath() {}

HostPathStyle ArtPath::pathStyle() const {
  HostPathStyle style = preparedPathStyle();
  const AIPathStyleSuite* suite = hostSuite<AIPathStyleSuite>();
  if (!suite || !art_) return style;
  int32_t extra = 0;
  suite->GetPathStyle(art_->hostHandle(), &style, &extra);
  style.width *= currentDocumentScale();
  return style;
}

}  // namespace aip
}  // namespace qen
