#include "core/art/aipArtPath.h"

#include "core/art/aipArt.h"
#include "core/art/aipDocumentState.h"
#include "core/host/SuitePointers.h"
#include "platform/host/AIPathSuite.h"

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

int16_t ArtPath::segmentCount() const {
  const AIPathSuite* paths = hostSuite<AIPathSuite>();
  int16_t count = 0;
  if (!paths || !art_ || paths->GetPathSegmentCount(art_->hostHandle(), &count) != kHostNoErr) return 0;
  return count;
}

bool ArtPath::isClosed() const {
  const AIPathSuite* paths = hostSuite<AIPathSuite>();
  uint8_t closed = 0;
  return paths && art_ && paths->GetPathClosed(art_->hostHandle(), &closed) == kHostNoErr && closed;
}

double ArtPath::area() const {
  const AIPathSuite* paths = hostSuite<AIPathSuite>();
  double area = 0;
  if (!paths || !art_ || paths->GetPathArea(art_->hostHandle(), &area) != kHostNoErr) return 0;
  const double scale = currentDocumentScale();
  return area * scale * scale;
}

double ArtPath::length() const {
  const AIPathSuite* paths = hostSuite<AIPathSuite>();
  double length = 0;
  if (!paths || !art_ || paths->GetPathLength(art_->hostHandle(), 0.01f, &length) != kHostNoErr) return 0;
  return length * currentDocumentScale();
}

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
