// The text-engine wrappers: one class per engine type, holding one counted engine reference and
// turning each suite entry it calls into a method that raises ATE::Exception when the engine
// reports an error. The lifecycle comes from one class table, the methods from each suite's entry
// table (platform/host/ATE*.h).
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/host/SuitePointers.h"
#include "core/text/engine/ATEException.h"
#include "platform/host/ATEArraySuites.h"
#include "platform/host/ATEFeaturesSuites.h"
#include "platform/host/ATEInspectorSuites.h"
#include "platform/host/ATEIteratorSuites.h"
#include "platform/host/ATEObjectSuites.h"
#include "platform/host/ATEStoriesSuites.h"
#include "platform/host/ATEStorySuite.h"
#include "platform/host/ATETextRangeSuite.h"
#include "platform/host/ATETextRangesSuite.h"

// X(class, suite, engine type, copy, empty, assignment, null test, entry table). Every class has
// the destructor and the constructor that takes over a reference; a creating constructor comes
// from a `make` row of the entry table.
// clang-format off
#define QEN_ATE_WRAPPER_CLASSES(X)                                                                            \
  X(IApplicationPaint, ATEApplicationPaintSuite, _ApplicationPaint, yes, no, no, yes, QEN_ATE_NO_ENTRIES)     \
  X(ICharFeatures, ATECharFeaturesSuite, _CharFeatures, yes, no, yes, yes, QEN_ATE_CHAR_FEATURES_ENTRIES)     \
  X(ICharInspector, ATECharInspectorSuite, _CharInspector, yes, no, yes, yes, QEN_ATE_CHAR_INSPECTOR_ENTRIES) \
  X(ICharStyle, ATECharStyleSuite, _CharStyle, yes, yes, yes, yes, QEN_ATE_NO_ENTRIES)                        \
  X(ICharStyles, ATECharStylesSuite, _CharStyles, yes, yes, yes, yes, QEN_ATE_CHAR_STYLES_ENTRIES)            \
  X(ICharStylesIterator, ATECharStylesIteratorSuite, _CharStylesIterator, no, no, no, no,                     \
    QEN_ATE_CHAR_STYLES_ITERATOR_ENTRIES)                                                                     \
  X(IFont, ATEFontSuite, _Font, no, no, no, yes, QEN_ATE_NO_ENTRIES)                                          \
  X(IParaFeatures, ATEParaFeaturesSuite, _ParaFeatures, yes, no, yes, yes, QEN_ATE_PARA_FEATURES_ENTRIES)     \
  X(IParaInspector, ATEParaInspectorSuite, _ParaInspector, yes, no, yes, yes, QEN_ATE_PARA_INSPECTOR_ENTRIES) \
  X(IParaStyle, ATEParaStyleSuite, _ParaStyle, yes, yes, yes, yes, QEN_ATE_NO_ENTRIES)                        \
  X(IParaStyles, ATEParaStylesSuite, _ParaStyles, yes, yes, yes, yes, QEN_ATE_PARA_STYLES_ENTRIES)            \
  X(IParaStylesIterator, ATEParaStylesIteratorSuite, _ParaStylesIterator, no, no, no, no,                     \
    QEN_ATE_PARA_STYLES_ITERATOR_ENTRIES)                                                                     \
  X(IParagraph, ATEParagraphSuite, _Paragraph, yes, yes, yes, yes, QEN_ATE_PARAGRAPH_ENTRIES)                 \
  X(IParagraphsIterator, ATEParagraphsIteratorSuite, _ParagraphsIterator, no, no, no, yes,                    \
    QEN_ATE_PARAGRAPHS_ITERATOR_ENTRIES)                                                                      \
  X(IStories, ATEStoriesSuite, _Stories, yes, yes, yes, yes, QEN_ATE_STORIES_ENTRIES)                         \
  X(IStory, ATEStorySuite, _Story, yes, yes, yes, yes, QEN_ATE_STORY_ENTRIES)                                 \
  X(ITabStop, ATETabStopSuite, _TabStop, yes, no, yes, yes, QEN_ATE_TAB_STOP_ENTRIES)                         \
  X(ITabStops, ATETabStopsSuite, _TabStops, yes, no, yes, yes, QEN_ATE_TAB_STOPS_ENTRIES)                     \
  X(ITabStopsIterator, ATETabStopsIteratorSuite, _TabStopsIterator, no, no, no, no,                           \
    QEN_ATE_TAB_STOPS_ITERATOR_ENTRIES)                                                                       \
  X(ITextFrame, ATETextFrameSuite, _TextFrame, yes, yes, no, yes, QEN_ATE_TEXT_FRAME_ENTRIES)                 \
  X(ITextFramesIterator, ATETextFramesIteratorSuite, _TextFramesIterator, no, no, no, yes,                    \
    QEN_ATE_TEXT_FRAMES_ITERATOR_ENTRIES)                                                                     \
  X(ITextRange, ATETextRangeSuite, _TextRange, yes, yes, yes, yes, QEN_ATE_TEXT_RANGE_ENTRIES)                \
  X(ITextRanges, ATETextRangesSuite, _TextRanges, yes, no, yes, yes, QEN_ATE_TEXT_RANGES_ENTRIES)             \
  X(ITextRunsIterator, ATETextRunsIteratorSuite, _TextRunsIterator, no, no, no, yes,                          \
    QEN_ATE_TEXT_RUNS_ITERATOR_ENTRIES)                                                                       \
  X(IWordsIterator, ATEWordsIteratorSuite, _WordsIterator, yes, yes, yes, yes,                                \
    QEN_ATE_WORDS_ITERATOR_ENTRIES)                                                                           \
  QEN_ATE_ARRAY_WRAPPER_CLASSES(X)
// clang-format on

// The arrays, in the same columns; IArrayReal is copied, the others are made only by their producers.
// clang-format off
#define QEN_ATE_ARRAY_WRAPPER_CLASSES(X)                                                                      \
  X(IArrayReal, ATEArrayRealSuite, _ArrayReal, yes, no, no, yes, QEN_ATE_ARRAY_OF_Real_ENTRIES)               \
  X(IArrayApplicationPaintRef, ATEArrayApplicationPaintRefSuite, _ArrayApplicationPaintRef, no, no, no, yes,  \
    QEN_ATE_ARRAY_OF_Paint_ENTRIES)                                                                           \
  X(IArrayArrayReal, ATEArrayArrayRealSuite, _ArrayArrayReal, no, no, no, yes,                                \
    QEN_ATE_ARRAY_OF_ArrayReal_ENTRIES)                                                                       \
  X(IArrayBool, ATEArrayBoolSuite, _ArrayBool, no, no, no, yes, QEN_ATE_ARRAY_OF_Bool_ENTRIES)                \
  X(IArrayComposerEngine, ATEArrayComposerEngineSuite, _ArrayComposerEngine, no, no, no, yes,                 \
    QEN_ATE_ARRAY_OF_Int_ENTRIES)                                                                             \
  X(IArrayFigureStyle, ATEArrayFigureStyleSuite, _ArrayFigureStyle, no, no, no, yes,                          \
    QEN_ATE_ARRAY_OF_Int_ENTRIES)                                                                             \
  X(IArrayFontBaselineOption, ATEArrayFontBaselineOptionSuite, _ArrayFontBaselineOption, no, no, no, yes,     \
    QEN_ATE_ARRAY_OF_Int_ENTRIES)                                                                             \
  X(IArrayFontCapsOption, ATEArrayFontCapsOptionSuite, _ArrayFontCapsOption, no, no, no, yes,                 \
    QEN_ATE_ARRAY_OF_Int_ENTRIES)                                                                             \
  X(IArrayFontOpenTypePositionOption, ATEArrayFontOpenTypePositionOptionSuite, _ArrayFontOpenTypePositionOption, \
    no, no, no, yes, QEN_ATE_ARRAY_OF_Int_ENTRIES)                                                            \
  X(IArrayFontRef, ATEArrayFontRefSuite, _ArrayFontRef, no, no, no, yes, QEN_ATE_ARRAY_OF_Font_ENTRIES)       \
  X(IArrayInteger, ATEArrayIntegerSuite, _ArrayInteger, no, no, no, yes, QEN_ATE_ARRAY_OF_Int_ENTRIES)        \
  X(IArrayLeadingType, ATEArrayLeadingTypeSuite, _ArrayLeadingType, no, no, no, yes,                          \
    QEN_ATE_ARRAY_OF_Int_ENTRIES)                                                                             \
  X(IArrayLineCapType, ATEArrayLineCapTypeSuite, _ArrayLineCapType, no, no, no, yes,                          \
    QEN_ATE_ARRAY_OF_Int_ENTRIES)                                                                             \
  X(IArrayLineJoinType, ATEArrayLineJoinTypeSuite, _ArrayLineJoinType, no, no, no, yes,                       \
    QEN_ATE_ARRAY_OF_Int_ENTRIES)                                                                             \
  X(IArrayParagraphJustification, ATEArrayParagraphJustificationSuite, _ArrayParagraphJustification,          \
    no, no, no, yes, QEN_ATE_ARRAY_OF_Int_ENTRIES)                                                            \
  X(IArrayStrikethroughPosition, ATEArrayStrikethroughPositionSuite, _ArrayStrikethroughPosition,             \
    no, no, no, yes, QEN_ATE_ARRAY_OF_Int_ENTRIES)                                                            \
  X(IArrayUnderlinePosition, ATEArrayUnderlinePositionSuite, _ArrayUnderlinePosition, no, no, no, yes,        \
    QEN_ATE_ARRAY_OF_Int_ENTRIES)
// clang-format on

namespace ATE {

#define QEN_ATE_FORWARD_CLASS(Class, ...) class Class;
QEN_ATE_WRAPPER_CLASSES(QEN_ATE_FORWARD_CLASS)
#undef QEN_ATE_FORWARD_CLASS

namespace detail {

// The suite table as the host handed it out, read afresh at every call; null when not provided.
template <class Suite>
const Suite* suite() {
  return static_cast<const Suite*>(qen::aip::suitePointer<Suite>().table);
}

// A tested call needs its suite; a missing one fails like an engine error.
template <class Suite>
const Suite& requireSuite() {
  const Suite* table = suite<Suite>();
  if (!table) throwException(kSuiteUnavailable);
  return *table;
}

inline void check(HostErr result) {
  if (result != 0) throwException(result);
}

// The untested entries; without the suite there is no engine object to count or ask.
template <class Suite, class Ref>
void addRef(Ref ref) {
  if (const Suite* table = suite<Suite>()) QEN_HOST_CALL(table, AddRef, ref);
}
template <class Suite, class Ref>
void release(Ref ref) {
  if (const Suite* table = suite<Suite>()) QEN_HOST_CALL(table, Release, ref);
}
template <class Suite, class Ref>
bool isNull(Ref ref) {
  const Suite* table = suite<Suite>();
  return !table || table->IsNull(ref) != 0;
}

// The wrapper class of an engine reference type.
template <class Ref>
struct WrapperOf {};
#define QEN_ATE_WRAPPER_OF(Class, Suite, Engine, ...) \
  template <> \
  struct WrapperOf<Engine*> { \
    using type = Class; \
  };
QEN_ATE_WRAPPER_CLASSES(QEN_ATE_WRAPPER_OF)
#undef QEN_ATE_WRAPPER_OF

// A method parameter: plain engine values pass unchanged; an engine reference is taken as its
// wrapper, read by constant reference or, for ATEByValue, copied with its own count.
template <class P, class = void>
struct Param {
  using type = P;
  static P engine(P value) { return value; }
};
template <class Ref>
struct Param<Ref, std::void_t<typename WrapperOf<Ref>::type>> {
  using type = const typename WrapperOf<Ref>::type&;
  template <class W>
  static Ref engine(const W& wrapper) {
    return wrapper.ref();
  }
};
template <class Ref>
struct Param<ATEByValue<Ref>, void> {
  using type = typename WrapperOf<Ref>::type;
  template <class W>
  static Ref engine(const W& wrapper) {
    return wrapper.ref();
  }
};

// A real: taken as a double and narrowed to the nearest float.
template <>
struct Param<float, void> {
  using type = double;
  static float engine(double value) { return static_cast<float>(value); }
};
template <>
struct Param<bool, void> {
  using type = bool;
  static ATEBool8 engine(bool value) { return value ? 1 : 0; }
};
template <>
struct Param<ATEWideUnit, void> {
  using type = char16_t;
  static uint32_t engine(char16_t unit) { return unit; }
};

// A method result, read from the engine's out-parameter: a value is returned as the method's
// type (a float widened to double, a non-zero byte as true); an engine reference comes back in a
// new wrapper that takes over its count.
template <class R>
struct Result {
  using Out = typename ATEOut<R>::type;
  using type = std::conditional_t<std::is_same_v<R, float>, double, R>;
  static type make(Out out) { return static_cast<type>(out); }
  template <class Entry, class... A>
  static type call(Entry entry, A... args) {
    Out out{};
    check(entry(args..., &out));
    return make(out);
  }
};
template <class Engine>
struct Result<Engine*> {
  using Out = Engine*;
  using type = typename WrapperOf<Engine*>::type;
  static type make(Out out) { return type(out); }
  template <class Entry, class... A>
  static type call(Entry entry, A... args) {
    Out out = nullptr;
    check(entry(args..., &out));
    return make(out);
  }
};
template <>
struct Result<void> {
  using type = void;
  template <class Entry, class... A>
  static void call(Entry entry, A... args) {
    check(entry(args...));
  }
};

// An attribute getter: the value and, where the caller asks, whether the attribute is assigned;
// a failure writes nothing for the caller.
template <class R, class Entry, class Ref>
typename Result<R>::type flagged(Entry entry, Ref ref, bool* assigned) {
  ATEBool8 flag = 0;
  typename Result<R>::Out out{};
  check(entry(ref, &flag, &out));
  if (assigned) *assigned = flag != 0;
  return Result<R>::make(out);
}

template <class Entry, class Ref, class... A>
void create(Entry entry, Ref* out, A... args) {
  check(entry(args..., out));
}

}  // namespace detail

// Parameter lists and arguments of the generated methods, from a row's (Result, Params...) with up
// to three parameters.
#define QEN_ATE_RESULT(...) QEN_ATE_RESULT_(__VA_ARGS__, ~)
#define QEN_ATE_RESULT_(R, ...) R
#define QEN_ATE_COUNT(...) QEN_ATE_COUNT_(__VA_ARGS__, 3, 2, 1, 0, ~)
#define QEN_ATE_COUNT_(R, a, b, c, n, ...) n
#define QEN_ATE_CAT(a, b) QEN_ATE_CAT_(a, b)
#define QEN_ATE_CAT_(a, b) a##b
#define QEN_ATE_PARAM(P, name) typename ::ATE::detail::Param<P>::type name
#define QEN_ATE_PARAMS(...) QEN_ATE_CAT(QEN_ATE_PARAMS_, QEN_ATE_COUNT(__VA_ARGS__))(__VA_ARGS__)
#define QEN_ATE_PARAMS_0(R)
#define QEN_ATE_PARAMS_1(R, A) QEN_ATE_PARAM(A, a1)
#define QEN_ATE_PARAMS_2(R, A, B) QEN_ATE_PARAMS_1(R, A), QEN_ATE_PARAM(B, a2)
#define QEN_ATE_PARAMS_3(R, A, B, C) QEN_ATE_PARAMS_2(R, A, B), QEN_ATE_PARAM(C, a3)
#define QEN_ATE_ARG(P, name) , ::ATE::detail::Param<P>::engine(name)
#define QEN_ATE_ARGS(...) QEN_ATE_CAT(QEN_ATE_ARGS_, QEN_ATE_COUNT(__VA_ARGS__))(__VA_ARGS__)
#define QEN_ATE_ARGS_0(R)
#define QEN_ATE_ARGS_1(R, A) QEN_ATE_ARG(A, a1)
#define QEN_ATE_ARGS_2(R, A, B) QEN_ATE_ARGS_1(R, A) QEN_ATE_ARG(B, a2)
#define QEN_ATE_ARGS_3(R, A, B, C) QEN_ATE_ARGS_2(R, A, B) QEN_ATE_ARG(C, a3)

#define QEN_ATE_yes(...) __VA_ARGS__
#define QEN_ATE_no(...)
#define QEN_ATE_NOT_yes(...)
#define QEN_ATE_NOT_no(...) __VA_ARGS__

#define QEN_ATE_DECLARE_ENTRY(C, kind, n, Member, method, ...) QEN_ATE_DECLARE_##kind(C, method, __VA_ARGS__)
#define QEN_ATE_DECLARE_self(C, method, ...) \
  typename ::ATE::detail::Result<QEN_ATE_RESULT(__VA_ARGS__)>::type method(QEN_ATE_PARAMS(__VA_ARGS__)) const;
#define QEN_ATE_DECLARE_flag(C, method, R) typename ::ATE::detail::Result<R>::type method(bool* assigned) const;
// The creating constructor: the engine fills the new reference; a failure leaves no wrapper.
#define QEN_ATE_DECLARE_make(C, method, ...) C(QEN_ATE_PARAMS(__VA_ARGS__));

// One wrapper class: no base, a virtual destructor, one owned engine reference.
#define QEN_ATE_DECLARE_CLASS(Class, Suite, Engine, copy, empty, assign, nullTest, TABLE) \
  class Class { \
   public: \
    using EngineRef = Engine*; \
    using EngineSuite = ::Suite; \
    /* Takes over one count that the caller owned; no engine call. */ \
    explicit Class(EngineRef ref) : ref_(ref) {} \
    QEN_ATE_##copy(Class(const Class& other) \
                   : ref_(other.ref_) { detail::addRef<EngineSuite>(ref_); }) QEN_ATE_NOT_ \
        ##copy(Class(const Class&) = delete;) QEN_ATE_##empty(Class() \
                                                              : ref_(nullptr){}) QEN_ATE_ \
        ##assign(Class& operator=(const Class& other) { \
          if (this != &other) { \
            detail::release<EngineSuite>(ref_); \
            ref_ = other.ref_; \
            detail::addRef<EngineSuite>(ref_); \
          } \
          return *this; \
        }) QEN_ATE_NOT_##assign(Class& operator=(const Class&) = delete;) virtual ~Class() { \
      detail::release<EngineSuite>(ref_); \
    } \
    QEN_ATE_##nullTest(bool isNull() const { return detail::isNull<EngineSuite>(ref_); }) EngineRef ref() const { \
      return ref_; \
    } \
    TABLE(QEN_ATE_DECLARE_ENTRY, QEN_ATE_NO_ROW, Class) \
\
   private: \
    EngineRef ref_; \
  };
QEN_ATE_WRAPPER_CLASSES(QEN_ATE_DECLARE_CLASS)

}  // namespace ATE

#undef QEN_ATE_DECLARE_CLASS
#undef QEN_ATE_DECLARE_ENTRY
#undef QEN_ATE_DECLARE_self
#undef QEN_ATE_DECLARE_flag
#undef QEN_ATE_DECLARE_make
#undef QEN_ATE_yes
#undef QEN_ATE_no
#undef QEN_ATE_NOT_yes
#undef QEN_ATE_NOT_no
