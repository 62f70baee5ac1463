// The public handle of a host tool. Every handle made for one host tool shares one record
// registered under the tool's host handle in the core globals' tool registry; the record owns the
// implementation tool the handle forwards to. A handle without record or implementation tool is
// empty and answers neutral values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/art/HitData.h"
#include "core/geometry/ArtboardPoint.h"
#include "core/host/aipBaseTool.h"
#include "core/plugin/Callback.h"
#include "core/plugin/Counted.h"

namespace qen {
namespace core {

struct __IntToolData {
  __IntToolData() = default;
  // Deletes the implementation tool; the registry entry is the handle's affair.
  virtual ~__IntToolData();
  __IntToolData(const __IntToolData&) = delete;
  __IntToolData& operator=(const __IntToolData&) = delete;

  utils::RefCount count;
  // The host tool handle: the registry key.
  HostToolHandle key = nullptr;
  aip::BaseTool* tool = nullptr;
};

// X(getter, setter, index): the tool's callbacks in their order.
#define QEN_TOOL_CALLBACKS(X) \
  X(selectCallback, setSelectCallback, 0) \
  X(reselectCallback, setReselectCallback, 1) \
  X(deselectCallback, setDeselectCallback, 2) \
  X(callbackFour, setCallbackFour, 3) \
  X(callbackFive, setCallbackFive, 4) \
  X(callbackSix, setCallbackSix, 5) \
  X(callbackSeven, setCallbackSeven, 6) \
  X(callbackEight, setCallbackEight, 7) \
  X(callbackNine, setCallbackNine, 8) \
  X(callbackTen, setCallbackTen, 9)

class Tool {
 public:
  // An empty handle.
  Tool();
  Tool(const Tool& other);
  virtual ~Tool();

  // Unregisters the record and deletes the implementation tool; the handles stay, empty.
  virtual void removeFromHost();
  virtual Tool& operator=(const Tool& other);
  virtual bool operator==(const Tool& other) const;
  virtual bool operator!=(const Tool& other) const;
  virtual HostToolHandle hostHandle() const;
  // -2 for an empty handle.
  virtual int32_t toolNumber() const;
  virtual bool isEmpty() const;
  // Whether the host reports this tool as its selected one.
  virtual bool isSelected() const;
  // Makes the host select this tool.
  virtual void select();
  // Option bits 0x1 to 0x100.
  virtual int32_t options() const;
  virtual void setOptions(int32_t options);
  virtual std::string textOne() const;
  virtual void setTextOne(const std::string& text);
  virtual std::string textTwo() const;
  virtual void setTextTwo(const std::string& text);
  virtual int32_t toolType() const;
  // The two values of the tool's pair (its type-20 pair for tool type 20).
  virtual int16_t valueOne() const;
  virtual void setValueOne(int16_t value);
  virtual int16_t valueTwo() const;
  virtual void setValueTwo(int16_t value);
  virtual ArtboardPoint point() const;
  virtual void setPoint(const ArtboardPoint& point);
  virtual std::vector<ArtboardPoint> pointsOne() const;
  virtual std::vector<ArtboardPoint> pointsTwo() const;
  // A new result owned by the caller, or null; an index beyond the point list asks nothing.
  virtual HitData* hitTestPointOne(uint32_t index, int32_t request, double tolerance) const;
  virtual HitData* hitTestPointTwo(uint32_t index, int32_t request, double tolerance) const;
  virtual HitData* hitTest(int32_t request, double tolerance) const;

  // Getters return the stored callback itself, or null; setters store a clone of the argument.
#define QEN_DECLARE_TOOL_CALLBACK(getter, setter, index) \
  virtual Callback* getter() const; \
  virtual void setter(const Callback& callback);
  QEN_TOOL_CALLBACKS(QEN_DECLARE_TOOL_CALLBACK)
#undef QEN_DECLARE_TOOL_CALLBACK

  virtual void runAction();
  virtual bool queryOne() const;
  virtual bool queryTwo() const;
  virtual bool queryThree() const;
  virtual bool queryFour() const;
  virtual bool queryFive() const;
  virtual bool flag() const;
  virtual void setFlag(bool flag);

  __IntToolData* data = nullptr;

 private:
  // makeTool (HandleFactories.h) is the way in.
  friend Tool makeTool(HostToolHandle hostTool);
  // Shares the record registered for the host tool; stays empty when there is none.
  explicit Tool(HostToolHandle hostTool);

  aip::BaseTool* impl() const;
  // The type-20 pair or the ordinary one, as the tool type says.
  aip::ToolValues values() const;
  void setValues(const aip::ToolValues& values);
};

// Framework-internal: makes `tool` the implementation of its host tool (tool->hostTool). The host
// layer finds it by that handle, every Tool made for the handle shares one registered record, which
// owns it, and the host's tool suite is acquired for its host calls. False, and the caller keeps
// the tool, when the core registries do not exist, the tool has no host handle or the handle has
// a tool already.
bool registerTool(aip::BaseTool* tool);

// Run as a tool object goes: takes it out of the host layer (its map and selected tool) and out
// of its registered record, and releases the registration's share of that record.
void withdrawTool(aip::BaseTool* tool);

}  // namespace core
}  // namespace qen
