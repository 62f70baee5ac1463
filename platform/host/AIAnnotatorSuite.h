// "AI Annotator Suite" 6: the plug-in's annotators, which the host asks to draw over the artwork of
// a document view ("AI Annotation" messages), and the invalidation of annotated areas. Entries 0 to 2
// are numbered here, once.
#pragma once

#include "platform/host/HostGeometry.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIAnnotatorSuite {
  // Registers an active annotator `name` (platform encoding) for `plugin`.
  HostErr (*AddAnnotator)(HostPluginRef plugin, const char* name, HostAnnotatorHandle* annotator);
  HostErr (*GetAnnotatorActive)(HostAnnotatorHandle annotator, int32_t* active);
  HostErr (*SetAnnotatorActive)(HostAnnotatorHandle annotator, int32_t active);
  QEN_SUITE_RESERVED_RANGE(3, 6);
  // Asks the host to redraw the annotations inside `rect` (view coordinates) of `view`.
  HostErr (*InvalidateAnnotationRect)(HostDocumentViewHandle view, const HostIntegerRect* rect);
};
QEN_SUITE_ENTRY(AIAnnotatorSuite, AddAnnotator, 0);
QEN_SUITE_ENTRY(AIAnnotatorSuite, GetAnnotatorActive, 1);
QEN_SUITE_ENTRY(AIAnnotatorSuite, SetAnnotatorActive, 2);
QEN_SUITE_ENTRY(AIAnnotatorSuite, InvalidateAnnotationRect, 7);
