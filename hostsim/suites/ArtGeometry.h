// Geometry of the in-memory art: bounds, transformation, path measures and placement in the paint
// order. Paths are measured through their anchors (control points bound the art but do not curve
// the measures).
#pragma once

#include <cstdint>

#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/EntryLog.h"
#include "platform/host/HostGeometry.h"

namespace hostsim {

// What "AI Transform Art Suite" was last asked, for tests.
struct TransformArtState : EntryLog {
  HostRealMatrix lastMatrix{1.0, 0.0, 0.0, 1.0, 0.0, 0.0};
  double lastLineScale = 0.0;
  int32_t lastFlags = 0;
};
struct PathLog : EntryLog {};

// Grows the running box (top > bottom) to hold the point; the first point, while `any` is false,
// makes the box.
void growBox(HostRealRect& box, bool& any, const HostRealPoint& p);
// The box of the art and everything inside it, under `matrix` when given; false (and a zero
// rectangle) when it has no geometry.
bool artBounds(const HostArt& art, const HostRealMatrix* matrix, HostRealRect& out);
// Moves every point of the art and of everything inside it.
void transformArt(HostArt& art, const HostRealMatrix& matrix);
// Signed area (positive counter-clockwise) and length of a path's anchor polygon; the closing side
// counts for the length only when the path is closed.
double pathArea(const HostArt& path);
double pathLength(const HostArt& path);
// Links the art (in no parent) at `paintOrder` relative to `prep`; orders 5 and 6 without `prep`
// go on top of or below the current layer's art. False when the order cannot take the art there.
bool placeArt(HostArtwork& artwork, HostArt& art, int16_t paintOrder, HostArt* prep);

}  // namespace hostsim
