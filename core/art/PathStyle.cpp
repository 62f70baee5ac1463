/*
 * Converts the host's path style record into PathStyle values. Integer flags become bools, and cap
 * and join codes are mapped onto the framework's codes. Each style's Map marks every field as
 * known or unknown together. ArtPathPart::pathStyle reads the style of its art through this
 * conversion, and an art part without data gets the default style.
 */
#include "core/art/PathStyle.h"

#include <memory>

#include "core/art/Art.h"
#include "core/art/aipArt.h"
#include "core/art/aipArtColor.h"
#include "core/art/aipArtPath.h"

namespace qen {
namespace core {

namespace {

// Host cap and join codes 0 to 2 in steps of 10 from 100; any other code gives 100.
int32_t codeFromHost(int32_t host) { return host >= 0 && host <= 2 ? 100 + 10 * host : 100; }

}  // namespace

// Every flag, including each of the six dash-length flags, takes the same `known` value.
DashStyle::Map::Map(bool known) : count(known), offset(known) {
  for (bool& length : lengths) length = known;
}

// The six dash lengths start at zero.
DashStyle::DashStyle() : lengths{}, count(0), offset(0) {}

FillStyle::Map::Map(bool known) : color(known), overprint(known) {}

FillStyle::FillStyle() : overprint(false) {}

StrokeStyle::Map::Map(bool known)
    : color(known), overprint(known), width(known), dash(known), cap(known), join(known), miterLimit(known) {}

StrokeStyle::StrokeStyle() : overprint(false), width(0), cap(CapButt), join(JoinMiter), miterLimit(0) {}

PathStyle::Map::Map(bool known)
    : fillPaint(known), fill(known), strokePaint(known), stroke(known), evenOdd(known), resolution(known) {}

// A default style has 800 as its resolution.
PathStyle::PathStyle() : fillPaint(false), strokePaint(false), evenOdd(false), resolution(800.0) {}

PathStyle pathStyleFromHost(const HostPathStyle& host) {
  PathStyle style;
  // Any nonzero host value counts as true.
  style.fillPaint = host.fillPaint != 0;
  style.strokePaint = host.strokePaint != 0;
  style.evenOdd = host.evenOdd != 0;
  style.resolution = host.resolution;
  style.fill.overprint = host.fillOverprint != 0;
  style.fill.color = makeArtColor(aip::ArtColor(host.fillColor));
  StrokeStyle& stroke = style.stroke;
  stroke.overprint = host.strokeOverprint != 0;
  stroke.width = host.width;
  stroke.miterLimit = host.miterLimit;
  stroke.color = makeArtColor(aip::ArtColor(host.strokeColor));
  // For example, host cap 1 maps to 100 + 10 * 1 = 110 (CapRound), and a host code of 5 falls back
  // to 100 (CapButt).
  stroke.cap = codeFromHost(host.cap);
  stroke.join = codeFromHost(host.join);
  stroke.dash.count = host.dash.count;
  stroke.dash.offset = host.dash.offset;
  // All six lengths are copied even when `count` is smaller, so the entries past the count keep
  // the host's values.
  for (int i = 0; i < 6; ++i) stroke.dash.lengths[i] = host.dash.lengths[i];
  return style;
}

PathStyle ArtPathPart::pathStyle() const {
  // An art part without data or art gets the default style; it does not call the host.
  if (!data || !data->art) return PathStyle();
  return pathStyleFromHost(aip::ArtPath(data->art).pathStyle());
}

}  // namespace core
}  // namespace qen
