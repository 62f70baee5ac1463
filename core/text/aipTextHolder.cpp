/*
 * Supplies, for each holder kind, the suite acquired first and the framework registry that maps
 * engine references to holders, then instantiates TextHolder for every kind. getOrCreate makes
 * sure the suites are present, then returns the registered holder with one more count or builds
 * one whose wrapper takes its own engine count and registers it under that wrapper's reference.
 * release calls destroy at zero, which unregisters and deletes the holder.
 */
#include "core/text/aipTextHolder.h"

#include <memory>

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
    // A suite is requested only while its table is still null, so repeated holder lookups cost one
    // check.
    if (!first.table)
      acquireAtUseSite(HostSuiteTraits<FirstSuite>::name, HostSuiteTraits<FirstSuite>::version, &first.table);
  }
  // Skipped once the framework globals record that the text-engine suites were asked for.
  if (!frameworkGlobals().textEngineSuitesAsked) acquireTextEngineSuites();
}
// The definition lives only in this file, so these explicit instantiations cover the first suites
// the kinds list uses: void, AITextFrameSuite and AIATEPaintSuite.
template void acquireTextSuites<void>();
template void acquireTextSuites<AITextFrameSuite>();
template void acquireTextSuites<AIATEPaintSuite>();

namespace {
// What differs between the holder kinds: the suite acquired first and the registry.
template <class Class>
struct TextHolderKind;
#define QEN_TEXT_HOLDER_KIND(Class, EngineWrapper, ateGetter, builder, member, Suite) \
  template <> \
  struct TextHolderKind<Class> { \
    using FirstSuite = Suite; \
    static utils::HandleMap<Class::EngineRef, Class*>& registry() { return frameworkGlobals().member; } \
  };
QEN_TEXT_HOLDER_KINDS(QEN_TEXT_HOLDER_KIND)
#undef QEN_TEXT_HOLDER_KIND
}  // namespace

template <class Class, class EngineWrapper>
utils::HandleMap<typename TextHolder<Class, EngineWrapper>::EngineRef, Class*>&
TextHolder<Class, EngineWrapper>::registry() {
  return TextHolderKind<Class>::registry();
}

template <class Class, class EngineWrapper>
Class* TextHolder<Class, EngineWrapper>::getOrCreate(const EngineRef* given) {
  const EngineRef ref = given ? *given : nullptr;
  if (!ref) return nullptr;
  acquireTextSuites<typename TextHolderKind<Class>::FirstSuite>();
  auto& holders = registry();
  Class* found = nullptr;
  // A registered holder is shared with one more count; an entry holding null falls through and is
  // replaced by a new holder.
  if (holders.get(ref, found) && found) return retainShared(found);
  // The kinds with a creating wrapper constructor make (and at once drop) an engine object here;
  // a failure there leaves nothing registered. The new holder's first count is the caller's.
  std::unique_ptr<Class> made(new Class());
  // The wrapper adds its own engine count, so the caller's reference keeps the count the caller
  // owns.
  detail::assignBorrowed(made->wrapper, ref);
  bool inserted = false;
  // The key is the wrapper's own reference, the same one destroy removes under, and the assignment
  // overwrites any entry already found there.
  holders.findOrInsert(made->wrapper.ref(), made.get(), inserted) = made.get();
  // Until this point the unique_ptr deletes the holder if wrapping or registering raises;
  // afterwards its first count belongs to the caller.
  return made.release();
}

template <class Class, class EngineWrapper>
void TextHolder<Class, EngineWrapper>::destroy() {
  Class* self = static_cast<Class*>(this);
  // Unregistering comes before the delete, so no lookup can hand out a holder being destroyed.
  registry().removeIfHolds(wrapper.ref(), self);
  delete self;  // the last count's owner: the holder counts itself
}

#define QEN_INSTANTIATE_TEXT_HOLDER(Class, EngineWrapper, ateGetter, builder, member, FirstSuite) \
  template class TextHolder<Class, ::ATE::EngineWrapper>;
QEN_TEXT_HOLDER_KINDS(QEN_INSTANTIATE_TEXT_HOLDER)
#undef QEN_INSTANTIATE_TEXT_HOLDER

}  // namespace aip
}  // namespace qen
