// "AI Document View Suite" 16: the views of the current document. Artwork coordinates are unscaled
// host units (v grows upwards); view coordinates are integer pixels from the view's top-left corner.
#pragma once

#include "platform/host/HostGeometry.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIDocumentViewSuite {
  HostErr (*GetDocumentViewBounds)(HostDocumentViewHandle view, HostRealRect* bounds);
  HostErr (*GetDocumentViewCenter)(HostDocumentViewHandle view, HostRealPoint* center);
  HostErr (*SetDocumentViewCenter)(HostDocumentViewHandle view, const HostRealPoint* center);
  // The zoom as the view shows it at once; 0 for a view the host does not know.
  double (*GetDocumentViewDirectZoom)(HostDocumentViewHandle view);
  HostErr (*GetDocumentViewZoom)(HostDocumentViewHandle view, double* zoom);
  HostErr (*SetDocumentViewZoom)(HostDocumentViewHandle view, double zoom);
  HostErr (*SetDocumentViewDirectZoom)(HostDocumentViewHandle view, double zoom);
  HostErr (*ArtworkPointToViewPoint)(HostDocumentViewHandle view, const HostRealPoint* artwork,
                                     HostIntegerPoint* viewPoint);
  HostErr (*ViewPointToArtworkPoint)(HostDocumentViewHandle view, const HostIntegerPoint* viewPoint,
                                     HostRealPoint* artwork);
  HostErr (*CountDocumentViews)(int32_t* count);
  // Index 0 is the current view.
  HostErr (*GetNthDocumentView)(int32_t index, HostDocumentViewHandle* view);
  QEN_SUITE_RESERVED_RANGE(11, 12);
  // Screen modes 0 to 4.
  HostErr (*SetScreenMode)(HostDocumentViewHandle view, int32_t mode);
  HostErr (*GetScreenMode)(HostDocumentViewHandle view, int32_t* mode);
  QEN_SUITE_RESERVED_RANGE(15, 50);
  // The rotation about a point, in degrees.
  HostErr (*SetDocumentViewRotation)(HostDocumentViewHandle view, const HostRealPoint* point, double degrees);
  HostErr (*GetDocumentViewRotation)(HostDocumentViewHandle view, HostRealPoint* point, double* degrees);
  HostErr (*RotationCommand)(HostDocumentViewHandle view);
  // The conversions of the view as rotated.
  HostErr (*ArtworkPointToRotatedViewPoint)(HostDocumentViewHandle view, const HostRealPoint* artwork,
                                            HostIntegerPoint* viewPoint);
  HostErr (*RotatedViewPointToArtworkPoint)(HostDocumentViewHandle view, const HostIntegerPoint* viewPoint,
                                            HostRealPoint* artwork);
};
QEN_SUITE_ENTRY(AIDocumentViewSuite, GetDocumentViewBounds, 0);
QEN_SUITE_ENTRY(AIDocumentViewSuite, GetDocumentViewCenter, 1);
QEN_SUITE_ENTRY(AIDocumentViewSuite, SetDocumentViewCenter, 2);
QEN_SUITE_ENTRY(AIDocumentViewSuite, GetDocumentViewDirectZoom, 3);
QEN_SUITE_ENTRY(AIDocumentViewSuite, GetDocumentViewZoom, 4);
QEN_SUITE_ENTRY(AIDocumentViewSuite, SetDocumentViewZoom, 5);
QEN_SUITE_ENTRY(AIDocumentViewSuite, SetDocumentViewDirectZoom, 6);
QEN_SUITE_ENTRY(AIDocumentViewSuite, ArtworkPointToViewPoint, 7);
QEN_SUITE_ENTRY(AIDocumentViewSuite, ViewPointToArtworkPoint, 8);
QEN_SUITE_ENTRY(AIDocumentViewSuite, CountDocumentViews, 9);
QEN_SUITE_ENTRY(AIDocumentViewSuite, GetNthDocumentView, 10);
QEN_SUITE_ENTRY(AIDocumentViewSuite, SetScreenMode, 13);
QEN_SUITE_ENTRY(AIDocumentViewSuite, GetScreenMode, 14);
QEN_SUITE_ENTRY(AIDocumentViewSuite, SetDocumentViewRotation, 51);
QEN_SUITE_ENTRY(AIDocumentViewSuite, GetDocumentViewRotation, 52);
QEN_SUITE_ENTRY(AIDocumentViewSuite, RotationCommand, 53);
QEN_SUITE_ENTRY(AIDocumentViewSuite, ArtworkPointToRotatedViewPoint, 54);
QEN_SUITE_ENTRY(AIDocumentViewSuite, RotatedViewPointToArtworkPoint, 55);
