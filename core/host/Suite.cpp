#include "core/host/Suite.h"

#include "core/host/FrameworkGlobals.h"
#include "core/host/SuitePointers.h"
#include "platform/host/SuiteList.h"

namespace qen {
namespace aip {

namespace {
constexpr const char* kBasicSuiteName = kHostSuiteName<SPBasicSuite>;
using SuiteKey = std::pair<std::string, int32_t>;
}  // namespace

Suite::Suite(const std::string& name, int32_t version, const void** suitePointer)
    : name_(name), version_(version), suitePointer_(suitePointer) {
  if (isBasic()) return;
  utils::Map<SuiteKey, int32_t>::iterator entry;
  ownsEntry_ = frameworkGlobals().suiteUseCounts.insert(SuiteKey(name_, version_), 0, entry);
}

Suite::~Suite() {
  if (isBasic()) return;
  FrameworkGlobals& globals = frameworkGlobals();
  const SPBasicSuite* basic = basicSuite();
  if (basic && get() != basic && suitePointer_ && *suitePointer_ && refCount() > 0) givesBackLastUse();
  if (ownsEntry_) globals.suiteUseCounts.remove(SuiteKey(name_, version_));
}

bool Suite::isBasic() const { return name_ == kBasicSuiteName; }

std::string Suite::name() const { return name_; }

int32_t Suite::version() const { return version_; }

bool Suite::equals(const Suite* other) const { return other && other->name_ == name_ && other->version_ == version_; }

int32_t Suite::refCount() const {
  int32_t count = 0;
  frameworkGlobals().suiteUseCounts.get(SuiteKey(name_, version_), count);
  return count;
}

void Suite::abandon() { suitePointer_ = nullptr; }

const void* Suite::get() const { return suitePointer_ ? *suitePointer_ : nullptr; }

bool Suite::acquire() {
  const SPBasicSuite* basic = basicSuite();
  if (!basic) return false;
  if (get() == basic) return true;
  FrameworkGlobals& globals = frameworkGlobals();
  utils::Map<SuiteKey, int32_t>::iterator entry;
  if (!globals.suiteUseCounts.find(SuiteKey(name_, version_), entry)) return false;
  if (++entry->second > 1) return true;
  globals.suites.pushBack(this);
  return QEN_HOST_ACQUIRE_SUITE(basic, name_.c_str(), version_, suitePointer_);
}

bool Suite::release() {
  const SPBasicSuite* basic = basicSuite();
  if (!basic || get() == basic) return true;
  if (!get()) return false;
  if (!frameworkGlobals().suiteUseCounts.contains(SuiteKey(name_, version_))) return false;
  return givesBackLastUse();
}

// Drops one use of a counted, acquired suite; at zero unlists it and gives the table back.
bool Suite::givesBackLastUse() {
  FrameworkGlobals& globals = frameworkGlobals();
  utils::Map<SuiteKey, int32_t>::iterator entry;
  if (!globals.suiteUseCounts.find(SuiteKey(name_, version_), entry)) return false;
  --entry->second;
  if (entry->second > 0) return true;
  if (entry->second < 0) {
    entry->second = 0;
    return true;
  }
  globals.suites.remove(this);
  const bool released = QEN_HOST_CALL(basicSuite(), ReleaseSuite, name_.c_str(), version_);
  *suitePointer_ = nullptr;
  return released;
}

void releaseAllSuites() {
  FrameworkGlobals& globals = frameworkGlobals();
  while (!globals.suites.isEmpty()) {
    Suite* suite = globals.suites.last();
    globals.suites.popBack();
    delete suite;  // the list owns the suite holders
  }
}

void acquireAtUseSite(const char* name, int32_t version, const void** pointer) {
  Suite* suite = new Suite(name, version, pointer);
  suite->acquire();
  // A listed Suite belongs to the registry; one that only raised a count is not kept. A first use
  // lists it last (the registry is searched only if the host listed others meanwhile).
  const utils::List<Suite*>& listed = frameworkGlobals().suites;
  const bool kept = !listed.isEmpty() && (listed.last() == suite || (suite->refCount() == 1 && listed.contains(suite)));
  if (!kept) delete suite;  // a holder the list did not keep is this call's own
}

}  // namespace aip
}  // namespace qen
