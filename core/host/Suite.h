// One request for one host suite, counted per (name, version) in the framework globals.
#pragma once

#include <cstdint>
#include <string>

namespace qen {
namespace aip {

class Suite {
 public:
  // Enters (name, version) with count 0 unless present; "SP Basic Suite" is never counted.
  Suite(const std::string& name, int32_t version, const void** suitePointer);
  virtual ~Suite();

  virtual std::string name() const;
  virtual int32_t version() const;
  virtual bool equals(const Suite* other) const;
  virtual int32_t refCount() const;
  // Counts one use; the first use asks the host for the table and lists this Suite.
  virtual bool acquire();
  // Drops one use; the last use gives the table back to the host.
  virtual bool release();
  virtual const void* get() const;

  // Lets go of the suite without giving it back, for a shut-down the host refused: the table
  // stays acquired in its pointer variable.
  void abandon();

 private:
  bool isBasic() const;
  bool givesBackLastUse();

  std::string name_;
  int32_t version_;
  const void** suitePointer_;
  // Only the Suite that entered (name, version) removes the entry again.
  bool ownsEntry_ = false;
};

// Gives every listed suite back to the host, last acquired first.
void releaseAllSuites();

}  // namespace aip
}  // namespace qen
