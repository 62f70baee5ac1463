// "ATE Array<element> Suite" 1: an engine array of one element type, with its count and indexed
// elements.
#pragma once

#include "platform/host/ATESuite.h"

#define QEN_ATE_ARRAY_ROWS(Element, E, R, ctx) \
  E(ctx, self, 3, GetSize, size, int32_t) \
  R(ctx, 4, 5) \
  E(ctx, self, 6, Item, item, Element, int32_t)

// The entry table of an array by its element kind; enumerations are 32-bit engine values.
#define QEN_ATE_ARRAY_OF_Bool_ENTRIES(E, R, ctx) QEN_ATE_ARRAY_ROWS(bool, E, R, ctx)
#define QEN_ATE_ARRAY_OF_Int_ENTRIES(E, R, ctx) QEN_ATE_ARRAY_ROWS(int32_t, E, R, ctx)
#define QEN_ATE_ARRAY_OF_Real_ENTRIES(E, R, ctx) QEN_ATE_ARRAY_ROWS(float, E, R, ctx)
#define QEN_ATE_ARRAY_OF_Paint_ENTRIES(E, R, ctx) QEN_ATE_ARRAY_ROWS(ATE::_ApplicationPaint*, E, R, ctx)
#define QEN_ATE_ARRAY_OF_Font_ENTRIES(E, R, ctx) QEN_ATE_ARRAY_ROWS(ATE::_Font*, E, R, ctx)
#define QEN_ATE_ARRAY_OF_ArrayReal_ENTRIES(E, R, ctx) QEN_ATE_ARRAY_ROWS(ATE::_ArrayReal*, E, R, ctx)

#define QEN_ATE_ARRAY_SUITE(Suite, Engine, ENTRIES) QEN_ATE_SUITE(Suite, ATE::Engine*, ENTRIES)
QEN_ATE_ARRAY_TYPES(QEN_ATE_ARRAY_SUITE)
#undef QEN_ATE_ARRAY_SUITE
