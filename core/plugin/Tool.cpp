/*
 * Implements the Tool handle over a shared __IntToolData record, and the framework-side
 * registration of implementation tools. registerTool creates the record through a heap Tool that
 * the implementation tool keeps as its registration. It keys the record under the host tool handle
 * and lists the tool in the framework's toolsByHandle map, and Tool(HostToolHandle) later shares
 * that record. withdrawTool undoes these steps, and removeFromHost unregisters the record,
 * withdraws the tool and defers its deletion. Every accessor goes through impl(), so an empty
 * handle returns a neutral value and setters do nothing.
 */
#include "core/plugin/Tool.h"

#include <memory>

#include "core/host/FrameworkGlobals.h"
#include "core/host/HostCall.h"
#include "core/plugin/CallbackRun.h"
#include "core/plugin/EnumConverters.h"
#include "core/plugin/HandleFactories.h"
#include "core/plugin/IntPluginSubclass.h"
#include "core/plugin/Plugin.h"
#include "core/plugin/RegisteredHandle.h"

namespace qen {
namespace core {

namespace {

using Registered = RegisteredHandle<__IntToolData, HostToolHandle, &__IntCoreGlobals::toolRegistry>;

// Keeps the nine low option bits, 0x1 through 0x100, in both directions.
constexpr int32_t kOptionBits = 0x1FF;

// What the tool's hit test answers, as a public result owned by the caller.
HitData* publicHit(aip::HitData* hit) {
  // Owning the host's answer deletes it on every path once it has been converted.
  const std::unique_ptr<aip::HitData> answered(hit);
  return answered ? new HitData(makeHitData(*answered)) : nullptr;
}

std::vector<ArtboardPoint> publicPoints(const utils::Vector<aip::ArtboardPoint>* points) {
  std::vector<ArtboardPoint> result;
  // A null list gives an empty vector.
  if (points)
    for (const aip::ArtboardPoint& point : points->items()) result.push_back(makeArtboardPoint(point));
  return result;
}

// Stores a clone of `callback` in the tool's `slot`, cloned first: the argument may be the stored
// callback.
void replaceCallback(Callback*& slot, const Callback& callback) {
  // Cloning before the delete matters: if `callback` is `*slot`, deleting first would clone freed
  // memory.
  Callback* clone = cloneCallback(callback);
  delete slot;  // the tool owns its callbacks
  slot = clone;
}

}  // namespace

__IntToolData::~__IntToolData() {
  delete tool;  // the record owns its tool object
  tool = nullptr;
}

Tool::Tool() : data(new __IntToolData()) {}

Tool::Tool(const Tool& other) : data(Registered::retain(other.data)) {}

Tool::Tool(HostToolHandle hostTool) : Tool() {
  // A null handle keeps the fresh empty record from Tool().
  if (!hostTool) return;
  if (__IntToolData* shared = Registered::share(hostTool)) {
    // The fresh record is released only when a registered one replaces it.
    Registered::release(data);
    data = shared;
  }
}

// A record whose key is null is in no registry.
Tool::~Tool() { Registered::release(data, data && !data->key); }

void Tool::removeFromHost() {
  if (!data || !Registered::registry()) return;
  // Unregisters while the key is still set; the cleared fields then stop withdrawTool from finding
  // this record again.
  Registered::remove(data);
  aip::BaseTool* tool = data->tool;
  data->tool = nullptr;
  data->key = nullptr;
  if (!tool) return;
  withdrawTool(tool);
  // The tool may be running one of its own callbacks.
  utils::deleteAfterRuns(tool);
}

Tool& Tool::operator=(const Tool& other) {
  Registered::assign(data, other.data, this == &other);
  return *this;
}

bool Tool::operator==(const Tool& other) const {
  if (!data || !other.data) return !data && !other.data;
  if (!data->tool || !other.data->tool) return !data->tool && !other.data->tool;
  // Live tools compare by registry key, which is the host tool handle.
  return data->key == other.data->key;
}

bool Tool::operator!=(const Tool& other) const { return !(*this == other); }

aip::BaseTool* Tool::impl() const { return data ? data->tool : nullptr; }

HostToolHandle Tool::hostHandle() const { return impl() ? impl()->hostHandle() : nullptr; }

int32_t Tool::toolNumber() const { return impl() ? impl()->toolNumber() : -2; }

bool Tool::isEmpty() const { return !impl(); }

bool Tool::isSelected() const {
  const HostToolHandle mine = hostHandle();
  const AIToolSuite* tools = aip::toolSuite();
  HostToolHandle selected = nullptr;
  // Short-circuiting calls the host only when the handle and suite exist; a failed call answers
  // false.
  return mine && tools && QEN_HOST_CALL(tools, GetSelectedTool, &selected) && selected == mine;
}

void Tool::select() {
  const HostToolHandle mine = hostHandle();
  // The host is asked only for a live handle.
  if (const AIToolSuite* tools = mine ? aip::toolSuite() : nullptr) QEN_HOST_CALL(tools, SetSelectedTool, mine);
}

int32_t Tool::options() const { return impl() ? impl()->options() & kOptionBits : 0; }

void Tool::setOptions(int32_t options) {
  // For example, setOptions(0x3FF) stores 0x1FF.
  if (impl()) impl()->setOptions(options & kOptionBits);
}

std::string Tool::textOne() const { return impl() ? impl()->textOne() : std::string(); }

void Tool::setTextOne(const std::string& text) {
  if (impl()) impl()->setTextOne(text);
}

std::string Tool::textTwo() const { return impl() ? impl()->textTwo() : std::string(); }

void Tool::setTextTwo(const std::string& text) {
  if (impl()) impl()->setTextTwo(text);
}

int32_t Tool::toolType() const { return impl() ? impl()->toolType : 0; }

aip::ToolValues Tool::values() const {
  if (!impl()) return aip::ToolValues();
  // Tool type kTypeTwentyValues reads its type-20 pair; every other type reads the ordinary pair.
  return impl()->toolType == aip::BaseTool::kTypeTwentyValues ? impl()->typeTwentyValues() : impl()->values();
}

void Tool::setValues(const aip::ToolValues& values) {
  if (!impl()) return;
  if (impl()->toolType == aip::BaseTool::kTypeTwentyValues)
    impl()->setTypeTwentyValues(values);
  else
    impl()->setValues(values);
}

int16_t Tool::valueOne() const { return values().one; }

// Read-modify-write of the pair: with {3, 7}, setValueOne(5) writes {5, 7}. The two value setters
// also choose the pair by tool type.
void Tool::setValueOne(int16_t value) { setValues(aip::ToolValues{value, valueTwo()}); }

int16_t Tool::valueTwo() const { return values().two; }

void Tool::setValueTwo(int16_t value) { setValues(aip::ToolValues{valueOne(), value}); }

ArtboardPoint Tool::point() const { return impl() ? makeArtboardPoint(impl()->currentPoint()) : ArtboardPoint(); }

void Tool::setPoint(const ArtboardPoint& point) {
  if (impl()) impl()->setCurrentPoint(*syncXYImpl(point));
}

std::vector<ArtboardPoint> Tool::pointsOne() const { return publicPoints(impl() ? impl()->pointsOne() : nullptr); }

std::vector<ArtboardPoint> Tool::pointsTwo() const { return publicPoints(impl() ? impl()->pointsTwo() : nullptr); }

HitData* Tool::hitTestPointOne(uint32_t index, int32_t request, double tolerance) const {
  const utils::Vector<aip::ArtboardPoint>* points = impl() ? impl()->pointsOne() : nullptr;
  // With three points, index 3 returns null without asking the tool.
  if (!points || index >= points->size()) return nullptr;
  return publicHit(impl()->hitTestPointOne(index, hitRequestToHost(request), tolerance));
}

HitData* Tool::hitTestPointTwo(uint32_t index, int32_t request, double tolerance) const {
  const utils::Vector<aip::ArtboardPoint>* points = impl() ? impl()->pointsTwo() : nullptr;
  if (!points || index >= points->size()) return nullptr;
  return publicHit(impl()->hitTestPointTwo(index, hitRequestToHost(request), tolerance));
}

HitData* Tool::hitTest(int32_t request, double tolerance) const {
  return impl() ? publicHit(impl()->hitTest(hitRequestToHost(request), tolerance)) : nullptr;
}

// Expands to one getter and one setter per QEN_TOOL_CALLBACKS entry, each over its slot in the
// tool's callbacks array.
#define QEN_DEFINE_TOOL_CALLBACK(getter, setter, index) \
  Callback* Tool::getter() const { return impl() ? impl()->callbacks[index] : nullptr; } \
  void Tool::setter(const Callback& callback) { \
    if (impl()) replaceCallback(impl()->callbacks[index], callback); \
  }
QEN_TOOL_CALLBACKS(QEN_DEFINE_TOOL_CALLBACK)
#undef QEN_DEFINE_TOOL_CALLBACK

void Tool::runAction() {
  if (impl()) impl()->runAction();
}

// Each query answers false for an empty handle.
bool Tool::queryOne() const { return impl() && impl()->queryOne(); }
bool Tool::queryTwo() const { return impl() && impl()->queryTwo(); }
bool Tool::queryThree() const { return impl() && impl()->queryThree(); }
bool Tool::queryFour() const { return impl() && impl()->queryFour(); }
bool Tool::queryFive() const { return impl() && impl()->queryFive(); }

bool Tool::flag() const { return impl() && impl()->flag; }

void Tool::setFlag(bool flag) {
  if (impl()) impl()->flag = flag;
}

bool registerTool(aip::BaseTool* tool) {
  aip::FrameworkGlobals* globals = aip::existingFrameworkGlobals();
  // Refuses a tool without a host handle, or when the framework globals or the core registry are
  // missing.
  if (!tool || !tool->hostTool || !globals || !Registered::registry()) return false;
  // Refuses a handle already known to either map, so one host tool never has two records.
  if (Registered::registry()->contains(tool->hostTool) || globals->toolsByHandle.contains(tool->hostTool)) return false;
  aip::acquireToolSuite();
  // The registration holds the first reference of the record it makes.
  auto* registration = new Tool();
  __IntToolData* record = registration->data;
  record->tool = tool;
  Registered::add(record, tool->hostTool);
  globals->toolsByHandle.insert(tool->hostTool, tool);
  // withdrawTool deletes this registration later, releasing that first reference.
  tool->registration = registration;
  return true;
}

void withdrawTool(aip::BaseTool* tool) {
  if (!tool) return;
  if (aip::FrameworkGlobals* globals = aip::existingFrameworkGlobals()) {
    aip::BaseTool* listed = nullptr;
    // Removes the map entry only when it lists this very tool, not another one registered under
    // the same handle.
    if (globals->toolsByHandle.get(tool->hostTool, listed) && listed == tool)
      globals->toolsByHandle.remove(tool->hostTool);
  }
  const Plugin* plugin = Plugin::instance();
  if (__IntPluginSubclass* layer = plugin && plugin->data ? plugin->data->intermediate : nullptr)
    layer->forgetHostTool(tool);
  __IntToolData* record = nullptr;
  Registered::Registry_* records = Registered::registry();
  // Only a record that still points at this tool is detached.
  if (records && records->get(tool->hostTool, record) && record && record->tool == tool) {
    // Nulling the pointer first keeps the record's destructor from deleting the tool that is being
    // withdrawn.
    record->tool = nullptr;
    Registered::remove(record);
    record->key = nullptr;
  }
  // Releases the registration's share; the record is destroyed now if no other handle holds it.
  delete tool->registration;  // the tool object's handle of its record
  tool->registration = nullptr;
}

}  // namespace core
}  // namespace qen
