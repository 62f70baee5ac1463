// Taking an implementation object into a handle's record: who keeps the object in each case.
#include "core/art/SharedRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

struct Impl {
  Impl() { ++live; }
  ~Impl() { --live; }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  static int live;
};
int Impl::live = 0;

struct Record {
  ~Record() { delete object; }  // the record owns the object it took
  Impl* object = nullptr;
  int count = 1;
};

// A registry of records by key, present or not.
struct Registered {
  using Registry_ = std::map<int, Record*>;
  static Registry_* registry() { return present ? &records : nullptr; }
  static Record* shareOrAdd(Registry_& records, Record* record, int key) {
    auto found = records.emplace(key, record);
    if (!found.second) ++found.first->second->count;
    return found.first->second;
  }
  static bool present;
  static Registry_ records;
};
bool Registered::present = false;
Registered::Registry_ Registered::records;

void clearRecords() {
  for (auto& entry : Registered::records) delete entry.second;
  Registered::records.clear();
}

class SharedRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { Impl::live = 0; }
  void TearDown() override {
    clearRecords();
    Registered::present = false;
    EXPECT_EQ(Impl::live, 0);
  }
};

// The handle's record takes the object, shares a registered record, or stays empty; an object no
// record takes is deleted and the caller's pointer cleared, the shared record's own object stays.
TEST_F(SharedRecordTest, AnObjectNoRecordTakesIsDeletedAndTheCallersPointerCleared) {
  struct Case {
    const char* name;
    bool registries;
    int key;
    bool keyRegistered;
    bool offersSharedObject;
    bool adopted;
  };
  const Case cases[] = {
      {"no registries", false, 7, false, false, false},
      {"no host handle", true, 0, false, false, false},
      {"a record registered under the key", true, 7, true, false, false},
      {"the registered record's own object", true, 7, true, true, false},
      {"a new key", true, 7, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Registered::present = c.registries;
    Record* shared = nullptr;
    if (c.keyRegistered) {
      shared = new Record();
      shared->object = new Impl();
      Registered::records.emplace(c.key, shared);
    }
    Record* slot = new Record();
    Impl* offered = c.offersSharedObject ? shared->object : new Impl();
    Impl* const made = offered;
    EXPECT_EQ(qen::core::adoptOrDeleteImpl<Registered>(slot, offered, c.key, &Record::object), c.adopted);
    const bool kept = c.adopted || c.offersSharedObject;
    EXPECT_EQ(offered, kept ? made : nullptr);
    EXPECT_EQ(slot->object, kept ? made : (shared ? shared->object : nullptr));
    if (shared) {
      EXPECT_EQ(slot, shared);
      EXPECT_EQ(shared->count, 2);
    }
    EXPECT_EQ(Impl::live, shared || c.adopted ? 1 : 0);
    if (!shared && !c.adopted) delete slot;  // the empty record nobody registered
    clearRecords();
    EXPECT_EQ(Impl::live, 0);
  }
}

}  // namespace
