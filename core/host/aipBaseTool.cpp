/*
 * Gives every tool hook a default that reports nothing and ignores input, and owns the tool's
 * callbacks. The tool suite lives in a file-local pointer outside the suite list, so hostSuite
 * never acquires it: acquireToolSuite must run first, and until it succeeds toolSuite returns null
 * and setOptions returns -1. Destruction withdraws the tool before deleting its callbacks.
 */
#include "core/host/aipBaseTool.h"

#include "core/host/SuitePointers.h"
#include "core/plugin/Tool.h"

namespace qen {
namespace aip {

namespace {

// Outside the suite list: nothing acquires it on first use.
SuitePointer<AIToolSuite> sAIToolSuite;

}  // namespace

BaseTool::~BaseTool() {
  core::withdrawTool(this);
  // Each slot is nulled after its delete, so the array holds no dangling pointer for the rest of
  // destruction.
  for (core::Callback*& callback : callbacks) {
    delete callback;  // the tool owns its callbacks
    callback = nullptr;
  }
}

HostToolHandle BaseTool::hostHandle() const { return hostTool; }
// Each default query yields null, -1, 0, an empty string, empty values or false, and each setter
// ignores its argument.
int32_t BaseTool::toolNumber() const { return -1; }
int32_t BaseTool::options() const { return 0; }
std::string BaseTool::textOne() const { return std::string(); }
void BaseTool::setTextOne(const std::string&) {}
std::string BaseTool::textTwo() const { return std::string(); }
void BaseTool::setTextTwo(const std::string&) {}
ToolValues BaseTool::values() const { return ToolValues(); }
void BaseTool::setValues(const ToolValues&) {}
ToolValues BaseTool::typeTwentyValues() const { return ToolValues(); }
void BaseTool::setTypeTwentyValues(const ToolValues&) {}
const utils::Vector<ArtboardPoint>* BaseTool::pointsOne() const { return nullptr; }
const utils::Vector<ArtboardPoint>* BaseTool::pointsTwo() const { return nullptr; }
HitData* BaseTool::hitTestPointOne(uint32_t, int32_t, double) { return nullptr; }
HitData* BaseTool::hitTestPointTwo(uint32_t, int32_t, double) { return nullptr; }
HitData* BaseTool::hitTest(int32_t, double) { return nullptr; }
void BaseTool::runAction() {}
ArtboardPoint BaseTool::currentPoint() const { return ArtboardPoint(); }
void BaseTool::setCurrentPoint(const ArtboardPoint&) {}
bool BaseTool::queryOne() const { return false; }
bool BaseTool::queryTwo() const { return false; }
bool BaseTool::queryThree() const { return false; }
bool BaseTool::queryFour() const { return false; }
bool BaseTool::queryFive() const { return false; }

// -1 when the tool suite was never acquired; otherwise the host's result, reported when it is a
// failure.
int32_t BaseTool::setOptions(int32_t options) {
  const AIToolSuite* tools = toolSuite();
  if (!tools) return -1;
  const HostErr result = tools->SetToolOptions(hostTool, options);
  QEN_HOST_RESULT(AIToolSuite, SetToolOptions, result);
  return result;
}

// Reads the pointer without acquiring it, so it stays null until acquireToolSuite has succeeded.
const AIToolSuite* toolSuite() { return static_cast<const AIToolSuite*>(sAIToolSuite.table); }

void acquireToolSuite() {
  // After a success further calls do nothing; while the pointer stays null, each call asks the
  // host again.
  if (!sAIToolSuite.table)
    acquireAtUseSite(HostSuiteTraits<AIToolSuite>::name, HostSuiteTraits<AIToolSuite>::version, &sAIToolSuite.table);
}

}  // namespace aip
}  // namespace qen
