// "AI Document View Suite" 16: the views of the current document.
#pragma once

#include "platform/host/HostGeometry.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIDocumentViewSuite {
  HostErr (*GetDocumentViewBounds)(HostDocumentViewHandle view, HostRealRect* bounds);
  QEN_SUITE_RESERVED(1);
  QEN_SUITE_RESERVED(2);
  QEN_SUITE_RESERVED(3);
  HostErr (*GetDocumentViewZoom)(HostDocumentViewHandle view, double* zoom);
  QEN_SUITE_RESERVED(5);
  QEN_SUITE_RESERVED(6);
  QEN_SUITE_RESERVED(7);
  QEN_SUITE_RESERVED(8);
  HostErr (*CountDocumentViews)(int32_t* count);
  // Index 0 is the current view.
  HostErr (*GetNthDocumentView)(int32_t index, HostDocumentViewHandle* view);
};
QEN_SUITE_ENTRY(AIDocumentViewSuite, GetDocumentViewBounds, 0);
QEN_SUITE_ENTRY(AIDocumentViewSuite, GetDocumentViewZoom, 4);
QEN_SUITE_ENTRY(AIDocumentViewSuite, CountDocumentViews, 9);
QEN_SUITE_ENTRY(AIDocumentViewSuite, GetNthDocumentView, 10);
