// How the text-engine suites are declared. Every suite begins with the same three entries (add a
// reference, release it, null test); the rest of each suite comes from one table of entries that
// both the suite struct here and the plug-in's wrapper classes are generated from.
//
// A table is a macro TABLE(E, R, ctx) with one row per entry, in entry order:
//   E(ctx, self, n, Member, method, Result, Params...)  entry n on the object's own reference:
//       (Ref, Params..., Result*) -> HostErr; no out-pointer when Result is void
//   E(ctx, make, n, Member, -, void, Params...)  entry n makes a new object: (Params..., Ref*) -> HostErr
//   R(ctx, first, last)  entries nothing calls
//   E(ctx, flag, n, Member, method, Result)  an attribute getter: (Ref, ATEBool8* assigned,
//       Result*) -> HostErr; the method takes the caller's optional flag address
// Params are engine-level types; ATEByValue<Ref> marks a wrapper the caller hands over by value,
// bool a flag passed as one byte, float a real the caller gives as a double, ATEWideUnit one
// UTF-16 unit passed as 32 bits.
// Result is void, int32_t, bool (an 8-bit engine boolean), float (read back as a double),
// char16_t or an engine reference type.
#pragma once

#include <cstdint>

#include "platform/host/HostSuite.h"
#include "platform/host/SuiteList.h"

namespace ATE {
// Engine objects beyond those the framework registers (platform/host/HostTypes.h).
struct _ApplicationPaint;
struct _Font;
struct _TextFrame;
struct _ParagraphsIterator;
struct _TextRunsIterator;
struct _TextFramesIterator;
struct _CharStylesIterator;
struct _ParaStylesIterator;
struct _TabStopsIterator;
// X(suite, engine type, entry table): the engine arrays, one per element type
// (platform/host/ATEArraySuites.h).
#define QEN_ATE_ARRAY_TYPES(X) \
  X(ATEArrayApplicationPaintRefSuite, _ArrayApplicationPaintRef, QEN_ATE_ARRAY_OF_Paint_ENTRIES) \
  X(ATEArrayArrayRealSuite, _ArrayArrayReal, QEN_ATE_ARRAY_OF_ArrayReal_ENTRIES) \
  X(ATEArrayBoolSuite, _ArrayBool, QEN_ATE_ARRAY_OF_Bool_ENTRIES) \
  X(ATEArrayComposerEngineSuite, _ArrayComposerEngine, QEN_ATE_ARRAY_OF_Int_ENTRIES) \
  X(ATEArrayFigureStyleSuite, _ArrayFigureStyle, QEN_ATE_ARRAY_OF_Int_ENTRIES) \
  X(ATEArrayFontBaselineOptionSuite, _ArrayFontBaselineOption, QEN_ATE_ARRAY_OF_Int_ENTRIES) \
  X(ATEArrayFontCapsOptionSuite, _ArrayFontCapsOption, QEN_ATE_ARRAY_OF_Int_ENTRIES) \
  X(ATEArrayFontOpenTypePositionOptionSuite, _ArrayFontOpenTypePositionOption, QEN_ATE_ARRAY_OF_Int_ENTRIES) \
  X(ATEArrayFontRefSuite, _ArrayFontRef, QEN_ATE_ARRAY_OF_Font_ENTRIES) \
  X(ATEArrayIntegerSuite, _ArrayInteger, QEN_ATE_ARRAY_OF_Int_ENTRIES) \
  X(ATEArrayLeadingTypeSuite, _ArrayLeadingType, QEN_ATE_ARRAY_OF_Int_ENTRIES) \
  X(ATEArrayLineCapTypeSuite, _ArrayLineCapType, QEN_ATE_ARRAY_OF_Int_ENTRIES) \
  X(ATEArrayLineJoinTypeSuite, _ArrayLineJoinType, QEN_ATE_ARRAY_OF_Int_ENTRIES) \
  X(ATEArrayParagraphJustificationSuite, _ArrayParagraphJustification, QEN_ATE_ARRAY_OF_Int_ENTRIES) \
  X(ATEArrayRealSuite, _ArrayReal, QEN_ATE_ARRAY_OF_Real_ENTRIES) \
  X(ATEArrayStrikethroughPositionSuite, _ArrayStrikethroughPosition, QEN_ATE_ARRAY_OF_Int_ENTRIES) \
  X(ATEArrayUnderlinePositionSuite, _ArrayUnderlinePosition, QEN_ATE_ARRAY_OF_Int_ENTRIES)
#define QEN_ATE_DECLARE_ARRAY_TYPE(Suite, Engine, ENTRIES) struct Engine;
QEN_ATE_ARRAY_TYPES(QEN_ATE_DECLARE_ARRAY_TYPE)
#undef QEN_ATE_DECLARE_ARRAY_TYPE
}  // namespace ATE

// The engine's boolean: one byte, non-zero is true.
using ATEBool8 = uint8_t;

// A wrapper argument handed over by value (the callee's copy holds its own count).
template <class Ref>
struct ATEByValue;

// One UTF-16 unit, zero-extended to 32 bits at the engine boundary.
struct ATEWideUnit;

template <class P>
struct ATEEngineType {
  using type = P;
};
template <class Ref>
struct ATEEngineType<ATEByValue<Ref>> {
  using type = Ref;
};

template <>
struct ATEEngineType<bool> {
  using type = ATEBool8;
};
template <>
struct ATEEngineType<ATEWideUnit> {
  using type = uint32_t;
};

template <class Result>
struct ATEOut {
  using type = Result;
};
template <>
struct ATEOut<bool> {
  using type = ATEBool8;
};

template <class Ref, class Result, class... Params>
struct ATESelfEntry {
  using type = HostErr (*)(Ref, typename ATEEngineType<Params>::type..., typename ATEOut<Result>::type*);
};
template <class Ref, class... Params>
struct ATESelfEntry<Ref, void, Params...> {
  using type = HostErr (*)(Ref, typename ATEEngineType<Params>::type...);
};
template <class Ref, class Result>
struct ATEFlagEntry {
  using type = HostErr (*)(Ref, ATEBool8*, typename ATEOut<Result>::type*);
};
// A creating row's Result is void: the new reference is the only output.
template <class Ref, class Result, class... Params>
struct ATEMakeEntry {
  using type = HostErr (*)(typename ATEEngineType<Params>::type..., Ref*);
};

// The kind each row of a table names, as a type its users choose by (ATERowKind::self for a row
// of kind self): an entry on an object (self), a getter that also gives whether the value is
// assigned (flag), an entry that makes a new object (make).
struct ATERowKind {
  struct self {};
  struct flag {};
  struct make {};
};

// The entry type of a row of kind `Kind`.
template <class Kind, class Ref, class Result, class... Params>
struct ATEEntry;
template <class Ref, class Result, class... Params>
struct ATEEntry<ATERowKind::self, Ref, Result, Params...> : ATESelfEntry<Ref, Result, Params...> {};
template <class Ref, class Result>
struct ATEEntry<ATERowKind::flag, Ref, Result> : ATEFlagEntry<Ref, Result> {};
template <class Ref, class Result, class... Params>
struct ATEEntry<ATERowKind::make, Ref, Result, Params...> : ATEMakeEntry<Ref, Result, Params...> {};

// The variable part of a row is (Result, Params...): never empty, so no row needs C++20's
// empty variadic arguments.
#define QEN_ATE_SUITE_MEMBER(Ref, kind, n, Member, method, ...) \
  typename ATEEntry<ATERowKind::kind, Ref, __VA_ARGS__>::type Member;
#define QEN_ATE_SUITE_RESERVED(Ref, first, last) QEN_SUITE_RESERVED_RANGE(first, last);
#define QEN_ATE_SUITE_PIN(Suite, kind, n, Member, ...) QEN_SUITE_ENTRY(Suite, Member, n);
#define QEN_ATE_NO_ROW(...)
#define QEN_ATE_NO_ENTRIES(E, R, ctx)

// Declares `Suite` over engine references of type `Ref` with the entries of `TABLE`.
// clang-format off
#define QEN_ATE_SUITE(Suite, Ref, TABLE)           \
  struct Suite {                                   \
    HostErr (*AddRef)(Ref);                        \
    HostErr (*Release)(Ref);                       \
    ATEBool8 (*IsNull)(Ref);                       \
    TABLE(QEN_ATE_SUITE_MEMBER, QEN_ATE_SUITE_RESERVED, Ref) \
  };                                               \
  QEN_SUITE_ENTRY(Suite, AddRef, 0);               \
  QEN_SUITE_ENTRY(Suite, Release, 1);              \
  QEN_SUITE_ENTRY(Suite, IsNull, 2);               \
  TABLE(QEN_ATE_SUITE_PIN, QEN_ATE_NO_ROW, Suite)
// clang-format on
