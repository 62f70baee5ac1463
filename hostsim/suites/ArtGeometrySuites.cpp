// "AI Transform Art Suite" and "AI Path Suite" over the current document's art.
#include <algorithm>

#include "hostsim/Host.h"
#include "hostsim/suites/ArtGeometry.h"
#include "hostsim/suites/ArtSuites.h"
#include "platform/host/AIPathSuite.h"
#include "platform/host/AITransformArtSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

// Suite names passed to enterEntry with each entry's index, so every call is logged under its
// suite.
constexpr const char* kTransformSuite = kHostSuiteName<AITransformArtSuite>;
constexpr const char* kPathSuite = kHostSuiteName<AIPathSuite>;

// The matrix moves the art's points; line scale and flags are kept for the tests to read.
HostErr transformArtEntry(HostArtHandle handle, const HostRealMatrix* matrix, double lineScale, int32_t flags) {
  Host& host = Host::current();
  TransformArtState& state = host.state<TransformArtState>();
  return enterEntry(host, state, kTransformSuite, 0, currentArt(handle), [&](HostArt& art) {
    // The arguments are recorded only after the matrix is checked, so a null matrix leaves the
    // last recorded values and the art untouched.
    if (!matrix) return invalidCall(state);
    state.lastMatrix = *matrix;
    state.lastLineScale = lineScale;
    state.lastFlags = flags;
    transformArt(art, *matrix);
    return kHostNoErr;
  });
}

// Runs `act` on the path art behind `handle`; other art is an invalid call.
template <class Act>
HostErr onPath(int entry, HostArtHandle handle, Act act) {
  Host& host = Host::current();
  PathLog& log = host.state<PathLog>();
  return enterEntry(host, log, kPathSuite, entry, currentArt(handle, kHostPathArt), act);
}

HostErr answerInvalid() { return invalidCall(Host::current().state<PathLog>()); }

// Answers what `value` gives for the path through `out`.
template <class T, class Value>
HostErr answerOfPath(int entry, HostArtHandle handle, T* out, Value value) {
  return onPath(entry, handle, [&](HostArt& path) {
    // A null out is an invalid call in the path log. The value is cast to T, so the segment count
    // is narrowed to int16_t and the closed and guide flags become uint8_t.
    if (!out) return answerInvalid();
    *out = static_cast<T>(value(path));
    return kHostNoErr;
  });
}

HostErr getPathSegmentCount(HostArtHandle handle, int16_t* count) {
  return answerOfPath(0, handle, count, [](HostArt& path) { return path.segments.size(); });
}

HostErr getPathSegments(HostArtHandle handle, int16_t start, int16_t count, HostPathSegment* segments) {
  return onPath(2, handle, [&](HostArt& path) {
    // The range must lie within the segments, summed in size_t so int16_t values cannot overflow.
    // With 5 segments, start 3 and count 2 copies two; count 3 is refused. Count 0 with start 5
    // passes and copies nothing.
    if (!segments || start < 0 || count < 0 ||
        static_cast<size_t>(start) + static_cast<size_t>(count) > path.segments.size())
      return answerInvalid();
    for (int16_t i = 0; i < count; ++i) segments[i] = path.segments[static_cast<size_t>(start + i)];
    return kHostNoErr;
  });
}

HostErr getPathClosed(HostArtHandle handle, uint8_t* closed) {
  return answerOfPath(6, handle, closed, [](HostArt& path) { return path.closed; });
}

HostErr getPathGuide(HostArtHandle handle, uint8_t* guide) {
  return answerOfPath(8, handle, guide, [](HostArt& path) { return path.guide; });
}

// pathArea serves directly as the value, so the area is signed and counter-clockwise paths answer
// positive.
HostErr getPathArea(HostArtHandle handle, double* area) { return answerOfPath(16, handle, area, pathArea); }

// The float argument is ignored; the answer is always the anchor polygon's length.
HostErr getPathLength(HostArtHandle handle, float, double* length) {
  return answerOfPath(17, handle, length, pathLength);
}

// Each suite is filled with its entries and handed to host.provide.
void install(Host& host) {
  AITransformArtSuite transform;
  transform.TransformArt = &transformArtEntry;
  host.provide(transform);

  AIPathSuite path;
  path.GetPathSegmentCount = &getPathSegmentCount;
  path.GetPathSegments = &getPathSegments;
  path.GetPathClosed = &getPathClosed;
  path.GetPathGuide = &getPathGuide;
  path.GetPathArea = &getPathArea;
  path.GetPathLength = &getPathLength;
  host.provide(path);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
