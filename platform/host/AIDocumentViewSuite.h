// "AI Document View Suite" 16: the views of the current document.
#pragma once

#include "platform/host/HostGeometry.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIDocumentViewSuite {
  HostErr (*GetDocumentViewBounds)(HostDocumentViewHandle view, HostRealRect* bounds);
  QEN_SUITE_RESERVED_RANGE(1, 3);
  HostErr (*GetDocumentViewZoom)(HostDocumentViewHandle view, double* zoom);
  QEN_SUITE_RESERVED_RANGE(5, 6);
  HostErr (*ArtworkPointToViewPoint)(HostDocumentViewHandle view, const HostRealPoint* artwork,
                                     HostIntegerPoint* viewPoint);
  QEN_SUITE_RESERVED(8);
  HostErr (*CountDocumentViews)(int32_t* count);
  // Index 0 is the current view.
  HostErr (*GetNthDocumentView)(int32_t index, HostDocumentViewHandle* view);
};
QEN_SUITE_ENTRY(AIDocumentViewSuite, GetDocumentViewBounds, 0);
QEN_SUITE_ENTRY(AIDocumentViewSuite, GetDocumentViewZoom, 4);
QEN_SUITE_ENTRY(AIDocumentViewSuite, ArtworkPointToViewPoint, 7);
QEN_SUITE_ENTRY(AIDocumentViewSuite, CountDocumentViews, 9);
QEN_SUITE_ENTRY(AIDocumentViewSuite, GetNthDocumentView, 10);
