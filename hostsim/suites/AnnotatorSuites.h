// Model state of "AI Annotator Suite" and "AI Annotator Drawer Suite": the plug-in's annotators by
// name, the areas it asked the host to redraw, and what it set on the drawers the host handed it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hostsim/suites/EntryLog.h"
#include "platform/host/HostGeometry.h"
#include "platform/host/HostMessages.h"
#include "platform/host/HostTypes.h"

namespace hostsim {

struct AnnotatorModel {
  HostPluginRef plugin = nullptr;
  std::string name;
  bool active = true;
};

struct Invalidation {
  HostDocumentViewHandle view;
  HostIntegerRect rect;
};

struct AnnotatorState : EntryLog {
  // The host keeps every registration; a handle is the address of its model.
  std::vector<std::unique_ptr<AnnotatorModel>> annotators;
  std::vector<Invalidation> invalidations;

  AnnotatorModel* annotator(HostAnnotatorHandle handle) const;
  // The first annotator of that name, or null.
  AnnotatorModel* annotatorNamed(const std::string& name) const;
  static HostAnnotatorHandle handleOf(const AnnotatorModel& annotator);
};

// Drawer calls in order, as text: "color 0 0 65535", "opacity 0.5", "line width 1", "font size 12",
// "font Tahoma" (the font list's name of the key, "?" for a key it does not know).
struct DrawerState : EntryLog {
  std::vector<std::string> drawing;
  // The drawer handed out with draw messages; any other non-null drawer is taken too.
  HostAnnotatorDrawer drawer() { return reinterpret_cast<HostAnnotatorDrawer>(this); }
};

// Sends ("AI Annotation", "AI Draw") with the drawer to every active annotator, in registration
// order, for the view and update rectangles; answers how many were sent.
int drawAnnotations(Host& host, HostDocumentViewHandle view, const std::vector<HostRealRect>& rects);

}  // namespace hostsim
