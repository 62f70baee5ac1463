// The suites of the remaining wrapped engine types, so far with their common entries and, where
// the type is made directly, its creating entry (stories, paragraphs and tab stops:
// platform/host/ATEStoriesSuites.h; features and style sets: platform/host/ATEFeaturesSuites.h;
// inspectors: platform/host/ATEInspectorSuites.h).
#pragma once

#include "platform/host/ATESuite.h"

#define QEN_ATE_CREATE_ENTRY(E, R, ctx) E(ctx, make, 3, Create, -, -)

QEN_ATE_SUITE(ATEApplicationPaintSuite, ATE::_ApplicationPaint*, QEN_ATE_NO_ENTRIES)
QEN_ATE_SUITE(ATEFontSuite, ATE::_Font*, QEN_ATE_NO_ENTRIES)
QEN_ATE_SUITE(ATECharStyleSuite, ATE::_CharStyle*, QEN_ATE_NO_ENTRIES)
QEN_ATE_SUITE(ATEParaStyleSuite, ATE::_ParaStyle*, QEN_ATE_NO_ENTRIES)
