// The creating entry that every directly made engine type shares, and the suites of the wrapped
// types that have only the common entries: paint, font and a single style. The other families
// have headers of their own (ATEStoriesSuites.h, ATEFeaturesSuites.h, ATEInspectorSuites.h,
// ATEArraySuites.h, ATEIteratorSuites.h, ATEStorySuite.h, ATETextRange*Suite.h).
#pragma once

#include "platform/host/ATESuite.h"

#define QEN_ATE_CREATE_ENTRY(E, R, ctx) E(ctx, make, 3, Create, -, void)

QEN_ATE_SUITE(ATEApplicationPaintSuite, ATE::_ApplicationPaint*, QEN_ATE_NO_ENTRIES)
QEN_ATE_SUITE(ATEFontSuite, ATE::_Font*, QEN_ATE_NO_ENTRIES)
QEN_ATE_SUITE(ATECharStyleSuite, ATE::_CharStyle*, QEN_ATE_NO_ENTRIES)
QEN_ATE_SUITE(ATEParaStyleSuite, ATE::_ParaStyle*, QEN_ATE_NO_ENTRIES)
