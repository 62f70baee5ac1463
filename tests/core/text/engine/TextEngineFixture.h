// A started plug-in whose text-engine suites are acquired, over the in-memory text engine.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/text/engine/ATEWrappers.h"
#include "core/text/engine/TextEngineSuites.h"
#include "hostsim/suites/EntryLog.h"
#include "hostsim/suites/TextEngine.h"
#include "tests/support/HostFixture.h"

namespace textengine_test {

class TextEngineFixture : public testsupport::HostFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(startPlugin());
    qen::aip::acquireTextEngineSuites();
  }
  hostsim::TextEngineState& engine() { return host->state<hostsim::TextEngineState>(); }
  template <class Suite>
  static std::string name() {
    return HostSuiteTraits<Suite>::name;
  }
  template <class Suite>
  int calls(int entry) {
    return engine().count(name<Suite>(), entry);
  }
  template <class Suite>
  void failEntry(int entry, HostErr code) {
    host->failEntry(name<Suite>(), entry, code);
  }
  // A wrapper over a new count of `object`, as an engine getter hands it out.
  template <class W>
  static W wrap(hostsim::EngineObject* object) {
    ++object->refs;
    return W(reinterpret_cast<typename W::EngineRef>(object));
  }
  // The story "Hello big\rworld" in runs "Hello ", "big\rwor", "ld".
  hostsim::StoryObject* story() { return engine().addStory({u"Hello ", u"big\rwor", u"ld"}); }
  ATE::IStory storyWrapper() { return wrap<ATE::IStory>(story()); }

  // Each call makes exactly one call of its entry and, when the entry fails, raises its code.
  template <class W, class Calls>
  void expectEachEntryRaisesItsCode(const W& wrapper, const Calls& entryCalls) {
    const std::string suite = name<typename W::EngineSuite>();
    for (const auto& entryCall : entryCalls) {
      const int entry = entryCall.first;
      SCOPED_TRACE("entry " + std::to_string(entry));
      host->clearFailures();
      host->failEntry(suite, entry, 9000 + entry);
      engine().calls.clear();
      try {
        entryCall.second(wrapper);
        ADD_FAILURE() << "no exception";
      } catch (const ATE::Exception& error) {
        EXPECT_EQ(9000 + entry, error.code());
      }
      std::vector<int> tested;
      for (int called : engine().entries(suite))
        if (called > 2) tested.push_back(called);
      EXPECT_EQ(std::vector<int>{entry}, tested);
    }
    host->clearFailures();
  }

  // A plain engine object of the suite of `W`, in a wrapper that owns its one count.
  template <class W>
  W plainObject() {
    return W(reinterpret_cast<typename W::EngineRef>(
        engine().make<hostsim::EngineObject>(kHostSuiteName<typename W::EngineSuite>)));
  }

  // The same, for a table of `rows` methods.
  template <class W, class Calls>
  void expectEachEntryRaisesItsCode(const W& wrapper, const Calls& entryCalls, size_t rows) {
    EXPECT_EQ(rows, entryCalls.size());
    expectEachEntryRaisesItsCode(wrapper, entryCalls);
  }

  // The text of a range, read as the text model reads it.
  static std::u16string textOf(const ATE::ITextRange& range) {
    std::u16string text(static_cast<size_t>(range.size()), u'\0');
    text.resize(static_cast<size_t>(range.getTextAt172(&text[0], static_cast<int32_t>(text.size()))));
    return text;
  }
};

// While alive, the plug-in reaches `Suite` through a copy of the host's table whose entries a
// test may replace.
template <class Suite>
class PatchedSuite {
 public:
  PatchedSuite() : saved_(qen::aip::suitePointer<Suite>().table) {
    table = *static_cast<const Suite*>(saved_);
    qen::aip::suitePointer<Suite>().table = &table;
  }
  ~PatchedSuite() { qen::aip::suitePointer<Suite>().table = saved_; }
  PatchedSuite(const PatchedSuite&) = delete;
  PatchedSuite& operator=(const PatchedSuite&) = delete;
  Suite table;

 private:
  const void* saved_;
};

// Every row of an entry table as (entry, a call of its method with sample arguments).
template <class W>
using EntryCalls = std::vector<std::pair<int, std::function<void(const W&)>>>;
#define TEXTENGINE_CALL_ROW(W, kind, n, Member, method, ...) TEXTENGINE_CALL_ROW_##kind(W, n, method, __VA_ARGS__)
#define TEXTENGINE_CALL_ROW_make(...)
#define TEXTENGINE_CALL_ROW_flag(W, n, method, R) calls.emplace_back(n, [](const W& w) { w.method(nullptr); });
#define TEXTENGINE_CALL_ROW_self(W, n, method, ...) \
  calls.emplace_back(n, [](const W& w) { w.method(TEXTENGINE_SAMPLES(__VA_ARGS__)); });
#define TEXTENGINE_SAMPLES(...) QEN_ATE_CAT(TEXTENGINE_SAMPLES_, QEN_ATE_COUNT(__VA_ARGS__))(__VA_ARGS__)
#define TEXTENGINE_SAMPLES_0(R)
#define TEXTENGINE_SAMPLES_1(R, A) ::textengine_test::sample<A>()
#define TEXTENGINE_SAMPLES_2(R, A, B) TEXTENGINE_SAMPLES_1(R, A), ::textengine_test::sample<B>()
#define TEXTENGINE_SAMPLES_3(R, A, B, C) TEXTENGINE_SAMPLES_2(R, A, B), ::textengine_test::sample<C>()
#define TEXTENGINE_ENTRY_CALLS(W, TABLE) \
  [] { \
    ::textengine_test::EntryCalls<W> calls; \
    TABLE(TEXTENGINE_CALL_ROW, QEN_ATE_NO_ROW, W) \
    return calls; \
  }()

// Plain values are zero; a wrapper argument is a null wrapper.
template <class P>
auto sample() {
  using Type = std::remove_cv_t<std::remove_reference_t<typename ATE::detail::Param<P>::type>>;
  if constexpr (std::is_arithmetic_v<Type> || std::is_pointer_v<Type>)
    return Type();
  else
    return Type(nullptr);
}

}  // namespace textengine_test
