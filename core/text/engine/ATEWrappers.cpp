/*
 * Expands the wrapper-class table into method definitions. By its kind, each row becomes a
 * forwarding method, a flag-reporting getter or a constructor. Each looks up the engine suite
 * through requireSuite and calls the row's named member with the wrapper's reference.
 */
#include "core/text/engine/ATEWrappers.h"

namespace ATE {

// Pastes the row's kind into the macro name, which sends the row to that kind's definer.
#define QEN_ATE_DEFINE_ENTRY(C, kind, n, Member, method, ...) QEN_ATE_DEFINE_##kind(C, Member, method, __VA_ARGS__)
#define QEN_ATE_DEFINE_self(C, Member, method, ...) \
  ::ATE::detail::Result<QEN_ATE_RESULT(__VA_ARGS__)>::type C::method(QEN_ATE_PARAMS(__VA_ARGS__)) const { \
    return ::ATE::detail::Result<QEN_ATE_RESULT(__VA_ARGS__)>::call(::ATE::detail::requireSuite<EngineSuite>().Member, \
                                                                    ref_ QEN_ATE_ARGS(__VA_ARGS__)); \
  }
// The assigned pointer goes to flagged together with the engine reference and the suite member.
#define QEN_ATE_DEFINE_flag(C, Member, method, R) \
  ::ATE::detail::Result<R>::type C::method(bool* assigned) const { \
    return ::ATE::detail::flagged<R>(::ATE::detail::requireSuite<EngineSuite>().Member, ref_, assigned); \
  }
// ref_ starts null and is filled by create through its address.
#define QEN_ATE_DEFINE_make(C, Member, method, ...) \
  C::C(QEN_ATE_PARAMS(__VA_ARGS__)) : ref_(nullptr) { \
    ::ATE::detail::create(::ATE::detail::requireSuite<EngineSuite>().Member, &ref_ QEN_ATE_ARGS(__VA_ARGS__)); \
  }
#define QEN_ATE_DEFINE_CLASS(Class, Suite, Engine, copy, empty, assign, nullTest, TABLE) \
  TABLE(QEN_ATE_DEFINE_ENTRY, QEN_ATE_NO_ROW, Class)
QEN_ATE_WRAPPER_CLASSES(QEN_ATE_DEFINE_CLASS)
#undef QEN_ATE_DEFINE_CLASS
#undef QEN_ATE_DEFINE_ENTRY
#undef QEN_ATE_DEFINE_self
#undef QEN_ATE_DEFINE_flag
#undef QEN_ATE_DEFINE_make

}  // namespace ATE
