#include "core/text/aipTextHolder.h"

#include "core/host/SuitePointers.h"
#include "core/text/aipTextCharFeatures.h"
#include "core/text/aipTextCharInspector.h"
#include "core/text/aipTextPara.h"
#include "core/text/aipTextParaFeatures.h"
#include "core/text/aipTextParaInspector.h"
#include "core/text/aipTextRange.h"
#include "core/text/aipTextRangeSet.h"
#include "core/text/aipTextStory.h"
#include "core/text/aipTextStorySet.h"
#include "core/text/aipTextStyleSets.h"
#include "core/text/aipTextTabStop.h"
#include "core/text/aipTextTabStopSet.h"
#include "core/text/aipTextWord.h"
#include "core/text/engine/TextEngineSuites.h"

namespace qen {
namespace aip {

template <class FirstSuite>
void acquireTextSuites() {
  if constexpr (!std::is_void_v<FirstSuite>) {
    SuitePointer<FirstSuite>& first = suitePointer<FirstSuite>();
    if (!first.table)
      acquireAtUseSite(HostSuiteTraits<FirstSuite>::name, HostSuiteTraits<FirstSuite>::version, &first.table);
  }
  acquireTextEngineSuites();
}
template void acquireTextSuites<void>();
template void acquireTextSuites<AITextFrameSuite>();
template void acquireTextSuites<AIATEPaintSuite>();

template <class Holder, class FirstSuite>
Holder* getOrCreateHolder(typename Holder::EngineRef ref) {
  if (!ref) return nullptr;
  acquireTextSuites<FirstSuite>();
  auto& registry = Holder::registry();
  Holder* found = nullptr;
  if (registry.get(ref, found) && found) return retainShared(found);
  // The kinds with a creating wrapper constructor make (and at once drop) an engine object here;
  // a failure there leaves nothing registered.
  std::unique_ptr<Holder> made(new Holder());
  detail::assignBorrowed(made->wrapper, ref);
  bool inserted = false;
  registry.findOrInsert(made->wrapper.ref(), made.get(), inserted) = made.get();
  made->count = 1;
  return made.release();
}

template <class Holder>
void releaseCount(Holder* holder) {
  if (--holder->count > 0) return;
  Holder::registry().removeIfHolds(holder->wrapper.ref(), holder);
  delete holder;
}

#define QEN_DEFINE_TEXT_HOLDER(Class, EngineWrapper, ateGetter, builder, member, FirstSuite) \
  Class* Class::getOrCreate(const EngineRef* ref) { \
    return getOrCreateHolder<Class, FirstSuite>(ref ? *ref : nullptr); \
  } \
  void Class::release() { releaseCount(this); } \
  utils::HandleMap<Class::EngineRef, Class*>& Class::registry() { return frameworkGlobals().member; }
QEN_TEXT_HOLDER_KINDS(QEN_DEFINE_TEXT_HOLDER)
#undef QEN_DEFINE_TEXT_HOLDER

}  // namespace aip
}  // namespace qen
