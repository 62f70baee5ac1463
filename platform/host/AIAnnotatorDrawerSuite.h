// "AI Annotator Drawer Suite" 8: the drawing state of the drawer an "AI Annotation" draw message
// hands over.
#pragma once

#include "platform/host/HostGeometry.h"
#include "platform/host/HostMessages.h"
#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

struct AIAnnotatorDrawerSuite {
  HostErr (*SetColor)(HostAnnotatorDrawer drawer, const HostRGBColor* color);
  QEN_SUITE_RESERVED(1);
  HostErr (*SetLineWidth)(HostAnnotatorDrawer drawer, double width);
  QEN_SUITE_RESERVED_RANGE(3, 15);
  // Points.
  HostErr (*SetFontSize)(HostAnnotatorDrawer drawer, double size);
  QEN_SUITE_RESERVED_RANGE(17, 18);
  HostErr (*SetFont)(HostAnnotatorDrawer drawer, HostFontKey font);
  QEN_SUITE_RESERVED_RANGE(20, 35);
  // 0 transparent to 1 opaque.
  HostErr (*SetOpacity)(HostAnnotatorDrawer drawer, double opacity);
};
QEN_SUITE_ENTRY(AIAnnotatorDrawerSuite, SetColor, 0);
QEN_SUITE_ENTRY(AIAnnotatorDrawerSuite, SetLineWidth, 2);
QEN_SUITE_ENTRY(AIAnnotatorDrawerSuite, SetFontSize, 16);
QEN_SUITE_ENTRY(AIAnnotatorDrawerSuite, SetFont, 19);
QEN_SUITE_ENTRY(AIAnnotatorDrawerSuite, SetOpacity, 36);
