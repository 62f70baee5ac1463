// "AI Annotator Suite" and "AI Annotator Drawer Suite" over the annotator and drawer models.
#include "hostsim/suites/AnnotatorSuites.h"

#include <sstream>

#include "hostsim/Host.h"
#include "hostsim/Messages.h"
#include "hostsim/suites/FontSuites.h"
#include "platform/host/AIAnnotatorDrawerSuite.h"
#include "platform/host/AIAnnotatorSuite.h"
#include "platform/host/HostMessageNames.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

// Suite names under which enterEntry records this file's entries; each entry also passes its own
// number within its suite.
constexpr const char* kAnnotatorSuite = kHostSuiteName<AIAnnotatorSuite>;
constexpr const char* kDrawerSuite = kHostSuiteName<AIAnnotatorDrawerSuite>;

// Looks the annotator up by handle and hands it, with the state, to `act` through enterEntry;
// `annotator` answers null for a handle that no registration gave out.
template <class Act>
HostErr withAnnotator(int entry, HostAnnotatorHandle handle, Act act) {
  Host& host = Host::current();
  AnnotatorState& annotators = host.state<AnnotatorState>();
  return enterEntry(host, annotators, kAnnotatorSuite, entry, annotators.annotator(handle),
                    [&](AnnotatorModel& annotator) { return act(annotators, annotator); });
}

HostErr addAnnotator(HostPluginRef plugin, const char* name, HostAnnotatorHandle* handle) {
  Host& host = Host::current();
  AnnotatorState& annotators = host.state<AnnotatorState>();
  // The entry is logged, and an injected failure answered, before the arguments are checked, so a
  // call with a null name or handle still shows in the log.
  if (HostErr error = enterEntry(host, annotators, kAnnotatorSuite, 0)) return error;
  if (!name || !handle) return invalidCall(annotators);
  // Every call adds a model, even for a name already registered; the unique_ptr keeps the model at
  // one address, its handle, while the vector grows.
  annotators.annotators.push_back(std::make_unique<AnnotatorModel>());
  AnnotatorModel& annotator = *annotators.annotators.back();
  annotator.plugin = plugin;
  annotator.name = name;
  *handle = AnnotatorState::handleOf(annotator);
  return kHostNoErr;
}

HostErr invalidateAnnotationRect(HostDocumentViewHandle view, const HostIntegerRect* rect) {
  Host& host = Host::current();
  AnnotatorState& annotators = host.state<AnnotatorState>();
  if (HostErr error = enterEntry(host, annotators, kAnnotatorSuite, 7)) return error;
  if (!view || !rect) return invalidCall(annotators);
  // The rectangle is copied into the list, which keeps the calls in the order they came.
  annotators.invalidations.push_back(Invalidation{view, *rect});
  return kHostNoErr;
}

// Logs entry `entry` and, unless it fails, the drawing text `describe` makes.
template <class Describe>
HostErr draw(int entry, HostAnnotatorDrawer drawer, Describe describe) {
  Host& host = Host::current();
  DrawerState& drawing = host.state<DrawerState>();
  if (HostErr error = enterEntry(host, drawing, kDrawerSuite, entry)) return error;
  // A null drawer is an invalid call and records no drawing text; `describe` runs only once both
  // checks have passed.
  if (!drawer) return invalidCall(drawing);
  std::ostringstream text;
  describe(text);
  drawing.drawing.push_back(text.str());
  return kHostNoErr;
}

std::string fontName(HostFontKey key) {
  const HostFont* font = Host::current().state<FontState>().find(key);
  return font ? font->name : "?";
}

void install(Host& host) {
  AIAnnotatorSuite annotators;
  annotators.AddAnnotator = &addAnnotator;
  // The unary plus turns each captureless lambda into the plain function pointer that the suite's
  // field holds.
  annotators.GetAnnotatorActive = +[](HostAnnotatorHandle handle, int32_t* active) {
    return withAnnotator(1, handle, [&](AnnotatorState& state, AnnotatorModel& annotator) {
      if (!active) return invalidCall(state);
      *active = annotator.active;
      return kHostNoErr;
    });
  };
  annotators.SetAnnotatorActive = +[](HostAnnotatorHandle handle, int32_t active) {
    return withAnnotator(2, handle, [&](AnnotatorState&, AnnotatorModel& annotator) {
      // Any nonzero value activates; reading it back through entry 1 then gives 1.
      annotator.active = active != 0;
      return kHostNoErr;
    });
  };
  annotators.InvalidateAnnotationRect = &invalidateAnnotationRect;
  host.provide(annotators);

  AIAnnotatorDrawerSuite drawer;
  drawer.SetColor = +[](HostAnnotatorDrawer target, const HostRGBColor* color) {
    // A null colour is passed on as a null drawer, so `draw` answers an invalid call before
    // `describe` would read through the null pointer.
    return draw(0, color ? target : nullptr, [&](std::ostream& text) {
      text << "color " << color->red << ' ' << color->green << ' ' << color->blue;
    });
  };
  drawer.SetLineWidth = +[](HostAnnotatorDrawer target, double width) {
    return draw(2, target, [&](std::ostream& text) { text << "line width " << width; });
  };
  drawer.SetFontSize = +[](HostAnnotatorDrawer target, double size) {
    return draw(16, target, [&](std::ostream& text) { text << "font size " << size; });
  };
  drawer.SetFont = +[](HostAnnotatorDrawer target, HostFontKey font) {
    return draw(19, target, [&](std::ostream& text) { text << "font " << fontName(font); });
  };
  drawer.SetOpacity = +[](HostAnnotatorDrawer target, double opacity) {
    return draw(36, target, [&](std::ostream& text) { text << "opacity " << opacity; });
  };
  host.provide(drawer);
}

HOSTSIM_SUITES(install);

}  // namespace

// A linear search comparing each model's address with the handle; null for a handle of no
// registration, the null handle included.
AnnotatorModel* AnnotatorState::annotator(HostAnnotatorHandle handle) const {
  for (const auto& each : annotators)
    if (handleOf(*each) == handle) return each.get();
  return nullptr;
}

AnnotatorModel* AnnotatorState::annotatorNamed(const std::string& name) const {
  for (const auto& each : annotators)
    if (each->name == name) return each.get();
  return nullptr;
}

HostAnnotatorHandle AnnotatorState::handleOf(const AnnotatorModel& annotator) {
  // The const_cast only makes the address fit the handle type; the handle is this model's address.
  return reinterpret_cast<HostAnnotatorHandle>(const_cast<AnnotatorModel*>(&annotator));
}

int drawAnnotations(Host& host, HostDocumentViewHandle view, const std::vector<HostRealRect>& rects) {
  // Registrations made by a drawing annotator wait for the next drawing.
  std::vector<HostAnnotatorHandle> active;
  // The handles are taken before any message goes out: a drawing annotator that registers adds to
  // `annotators`, which would break a loop still walking it.
  for (const auto& annotator : host.state<AnnotatorState>().annotators)
    if (annotator->active) active.push_back(AnnotatorState::handleOf(*annotator));
  for (HostAnnotatorHandle annotator : active) {
    AnnotationRecord record(annotator, view, rects);
    // Every annotator gets the same drawer, the DrawerState's own address, so all of its drawing
    // lands in one list.
    record.message.drawer = host.state<DrawerState>().drawer();
    sendAnnotation(host, kHostSelectorDraw, record);
  }
  // The count is of the messages sent, whatever each send answered.
  return static_cast<int>(active.size());
}

}  // namespace hostsim
