/*
 * Builds and frees the framework's copies of host message records, and writes a callback's changes
 * back into the host's record. Each caller, or each live-effect selector, maps to a rule of three
 * function pointers, and recordCopyRule finds it by scanning one table. Plain copies are
 * whole-record copies, followed by a keepHostOwned overload that restores the fields the host
 * keeps. Annotation, tool and toolbox rules also deep-copy what those records point to, so each
 * copy owns its own rectangles, event or strings. Copies live in recycled blocks, so a copy must
 * be freed through the same rule that made it.
 */
#include "core/host/MessageRecordCopies.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/geometry/RecycledBlocks.h"
#include "core/host/HostBlock.h"
#include "core/host/SuitePointers.h"
#include "core/host/aiError.h"
#include "platform/host/HostMessageNames.h"

namespace qen {
namespace aip {

namespace {

// Fields the host keeps for itself: a copy leaves them zero and a write-back leaves the host's.
// Each overload takes them from `kept` into `record`.
template <class Record>
void keepHostOwned(const Record&, Record&) {}

// Notifier records use a rule without write-back, so this only keeps notifyData zero in the copy.
void keepHostOwned(const HostNotifierMessage& kept, HostNotifierMessage& record) {
  record.notifyData = kept.notifyData;
}

void keepHostOwned(const HostLiveEffectGoMessage& kept, HostLiveEffectGoMessage& record) {
  record.hostOwned = kept.hostOwned;
}

void keepHostOwned(const HostLiveEffectScaleParamsMessage& kept, HostLiveEffectScaleParamsMessage& record) {
  record.hostOwned = kept.hostOwned;
}

// Two single fields and the whole array at hostOwned156 stay the host's.
void keepHostOwned(const HostPluginGroupMessage& kept, HostPluginGroupMessage& record) {
  record.hostOwned44 = kept.hostOwned44;
  record.hostOwned116 = kept.hostOwned116;
  std::memcpy(record.hostOwned156, kept.hostOwned156, sizeof record.hostOwned156);
}

void keepHostOwned(const HostAnnotatorMessage& kept, HostAnnotatorMessage& record) {
  record.firstFlag = kept.firstFlag;
  record.updateRects = kept.updateRects;
}

// The event pointer and blocks holder are listed here so plain copies never share the host's. Tool
// copies and write-backs handle the event separately.
void keepHostOwned(const HostToolMessage& kept, HostToolMessage& record) {
  record.reserved20 = kept.reserved20;
  record.event = kept.event;
  record.reserved56 = kept.reserved56;
  record.blocks = kept.blocks;
}

void keepHostOwned(const HostToolboxMessage& kept, HostToolboxMessage& record) {
  std::memcpy(record.reserved, kept.reserved, sizeof record.reserved);
  record.firstText = kept.firstText;
  record.secondText = kept.secondText;
}

// Saves the destination, assigns the whole record, then restores the destination's host-owned
// fields. On write-back the host's pointers survive; in a fresh copy they stay zero.
template <class Record>
void copyPlainFields(const Record& from, Record& to) {
  const Record kept = to;
  to = from;
  keepHostOwned(kept, to);
}

// Record copies live in recycled blocks.
template <class Record>
Record* newRecord() {
  // Value-initialized, so every field starts zero. The block's size must match the size given back
  // in deleteRecord.
  return new (takeRecycledBlock(sizeof(Record))) Record{};
}

template <class Record>
void deleteRecord(Record* record) {
  if (!record) return;
  // Runs the destructor by hand, then returns the block under the same size it was taken with.
  record->~Record();
  giveBackRecycledBlock(record, sizeof(Record));
}

// The fields a new copy keeps of the host's are those of a zeroed record.
template <class Record>
Record* newPlainCopy(const void* record) {
  // Copies every field from the host, then overwrites the host-owned ones with those of a
  // value-initialized Record, which are zero.
  auto* copy = new (takeRecycledBlock(sizeof(Record))) Record(*static_cast<const Record*>(record));
  keepHostOwned(Record{}, *copy);
  return copy;
}

template <class Record>
void* copyPlain(const void* record, const std::string&) {
  return newPlainCopy<Record>(record);
}

template <class Record>
void freePlain(void* copy, const std::string&) {
  deleteRecord(static_cast<Record*>(copy));
}

template <class Record>
void writeBackPlain(const void* copy, void* record, const std::string&) {
  copyPlainFields(*static_cast<const Record*>(copy), *static_cast<Record*>(record));
}

template <class Record>
constexpr RecordCopyRule plainRule(bool writtenBack = true) {
  // Passing false leaves writeBack null, as the notifier entry does.
  return RecordCopyRule{&copyPlain<Record>, &freePlain<Record>, writtenBack ? &writeBackPlain<Record> : nullptr};
}

// --- Annotation: the copy owns its rectangles. -----------------------------------------------

void* copyAnnotation(const void* record, const std::string&) {
  const auto& host = *static_cast<const HostAnnotatorMessage*>(record);
  HostAnnotatorMessage* copy = newPlainCopy<HostAnnotatorMessage>(record);
  // With no rectangles or a count of 0 or below, the copy's updateRects stays null from
  // newPlainCopy, and freeAnnotation's delete[] does nothing.
  if (host.updateRects && host.rectCount > 0) {
    copy->updateRects = new HostRealRect[host.rectCount];
    std::copy(host.updateRects, host.updateRects + host.rectCount, copy->updateRects);
  }
  return copy;
}

void freeAnnotation(void* copy, const std::string&) {
  auto* annotation = static_cast<HostAnnotatorMessage*>(copy);
  // delete[] matches the new[] in copyAnnotation. The annotation rule has no write-back, so these
  // rectangles never reach the host.
  delete[] annotation->updateRects;
  deleteRecord(annotation);
}

// --- Tool: the copy owns its event and whatever block a callback hands it. --------------------

bool carriesEvent(const std::string& selector) {
  // Every selector except the two diameter ones is taken to carry an event.
  return selector != kHostSelectorDecreaseDiameter && selector != kHostSelectorIncreaseDiameter;
}

void* copyTool(const void* record, const std::string& selector) {
  const auto& host = *static_cast<const HostToolMessage*>(record);
  // Zeroed first, so copyToolFields leaves this copy's event, blocks and reserved fields zero
  // before the event is set just below.
  auto* copy = newRecord<HostToolMessage>();
  copyToolFields(host, *copy);
  copy->event = copyToolEvent(host, selector);
  return copy;
}

void freeTool(void* copy, const std::string&) {
  auto* tool = static_cast<HostToolMessage*>(copy);
  delete tool->event;  // the copy owns its event
  tool->event = nullptr;
  // Frees any block a callback stored in the copy's holder while it ran.
  blockFreeHolder(tool->blocks);
  deleteRecord(tool);
}

void writeBackTool(const void* copy, void* record, const std::string& selector) {
  const auto& from = *static_cast<const HostToolMessage*>(copy);
  auto& host = *static_cast<HostToolMessage*>(record);
  // Keeps the host's own event pointer and blocks, then copies only the event's contents into the
  // host's event, when both sides have one and the selector carries an event.
  copyToolFields(from, host);
  if (host.event && from.event && carriesEvent(selector)) *host.event = *from.event;
}

// --- Toolbox: the copy owns its own two host strings. ---------------------------------------

// Copies the value of `from` into `*to` through the host; a failure raises the host's code.
void assignHostString(HostUnicodeString* to, HostUnicodeString from) {
  // Without the suite or a source string, the target is left unchanged. In a new copy it stays
  // null.
  const AIUnicodeStringSuite* strings = hostSuite<AIUnicodeStringSuite>();
  if (!strings || !from) return;
  // The throw leaves copyToolbox through its guard, which frees the partial copy.
  if (HostErr error = strings->Assign(to, from)) throw ai::Error(error);
}

void destroyHostString(HostUnicodeString& text) {
  const AIUnicodeStringSuite* strings = hostSuite<AIUnicodeStringSuite>();
  // The handle is cleared after destruction, so freeing the same record twice destroys nothing
  // twice.
  if (strings && text) QEN_HOST_CALL(strings, Destroy, text);
  text = nullptr;
}

void freeToolbox(void* copy, const std::string&) {
  auto* toolbox = static_cast<HostToolboxMessage*>(copy);
  // Strings are destroyed in the reverse order of their assignment in copyToolbox.
  destroyHostString(toolbox->secondText);
  destroyHostString(toolbox->firstText);
  deleteRecord(toolbox);
}

void* copyToolbox(const void* record, const std::string&) {
  const auto& host = *static_cast<const HostToolboxMessage*>(record);
  // If assigning either string throws, the deleter frees the copy. A string not yet assigned is
  // still null and is skipped by destroyHostString.
  std::unique_ptr<HostToolboxMessage, void (*)(HostToolboxMessage*)> copy(
      newPlainCopy<HostToolboxMessage>(record), [](HostToolboxMessage* made) { freeToolbox(made, std::string()); });
  assignHostString(&copy->firstText, host.firstText);
  assignHostString(&copy->secondText, host.secondText);
  // Only after both strings are assigned does the caller take ownership.
  return copy.release();
}

void writeBackToolbox(const void* copy, void* record, const std::string&) {
  const auto& from = *static_cast<const HostToolboxMessage*>(copy);
  auto& host = *static_cast<HostToolboxMessage*>(record);
  // The host's string handles survive the plain copy, and then receive the copy's values through
  // the host.
  copyPlainFields(from, host);
  assignHostString(&host.firstText, from.firstText);
  assignHostString(&host.secondText, from.secondText);
}

struct NamedRule {
  const char* caller;
  const char* selector;  // null: every selector of the caller
  RecordCopyRule rule;
};

// The first matching entry wins. Live effects match only the listed selectors, so any other
// live-effect selector gets no rule and its records are not copied.
const NamedRule kRules[] = {
    {kHostCallerAnnotation, nullptr, {&copyAnnotation, &freeAnnotation, nullptr}},
    {kHostCallerClipboard, nullptr, plainRule<HostClipboardMessage>()},
    {kHostCallerPluginCommandManager, nullptr, plainRule<HostCommandManagerMessage>()},
    {kHostCallerFilter, nullptr, plainRule<HostFilterMessage>()},
    {kHostCallerLayerList, nullptr, plainRule<HostLayerListMessage>()},
    {kHostCallerLiveEffect, kHostSelectorLiveEffectGoLive, plainRule<HostLiveEffectGoMessage>()},
    {kHostCallerLiveEffect, kHostSelectorLiveEffectEditParameters, plainRule<HostLiveEffectEditParamsMessage>()},
    {kHostCallerLiveEffect, kHostSelectorLiveEffectInterpolateParameters,
     plainRule<HostLiveEffectInterpolateMessage>()},
    {kHostCallerLiveEffect, kHostSelectorLiveEffectInputType, plainRule<HostLiveEffectInputTypeMessage>()},
    {kHostCallerLiveEffect, kHostSelectorLiveEffectConvertColorSpace,
     plainRule<HostLiveEffectConvertColorSpaceMessage>()},
    {kHostCallerLiveEffect, kHostSelectorLiveEffectAdjustColors, plainRule<HostLiveEffectAdjustColorsMessage>()},
    {kHostCallerLiveEffect, kHostSelectorLiveEffectScaleParameters, plainRule<HostLiveEffectScaleParamsMessage>()},
    {kHostCallerLiveEffect, kHostSelectorLiveEffectHandleMerge, plainRule<HostLiveEffectMergeMessage>()},
    {kHostCallerLiveEffect, kHostSelectorLiveEffectGetSVGFilter, plainRule<HostLiveEffectSVGFilterMessage>()},
    {kHostCallerLiveEffect, kHostSelectorLiveEffectIsCompatible, plainRule<HostLiveEffectIsCompatibleMessage>()},
    {kHostCallerMenu, nullptr, plainRule<HostMenuMessage>()},
    {kHostCallerNotifier, nullptr, plainRule<HostNotifierMessage>(false)},
    {kHostCallerObjectSet, nullptr, plainRule<HostObjectSetMessage>()},
    {kHostCallerPluginGroup, nullptr, plainRule<HostPluginGroupMessage>()},
    {kHostCallerTimer, nullptr, plainRule<HostTimerMessage>()},
    {kHostCallerTool, nullptr, {&copyTool, &freeTool, &writeBackTool}},
    {kHostCallerToolbox, nullptr, {&copyToolbox, &freeToolbox, &writeBackToolbox}},
    {kHostCallerTransformAgain, nullptr, plainRule<HostTransformAgainMessage>()},
    {kHostCallerWorkspaceManager, nullptr, plainRule<HostWorkspaceMessage>()},
};

}  // namespace

// Linear scan of kRules, comparing the caller and, when the entry names one, the selector.
// Example: a tool caller with any selector matches its wildcard entry.
const RecordCopyRule* recordCopyRule(const std::string& caller, const std::string& selector) {
  for (const NamedRule& named : kRules)
    if (caller == named.caller && (!named.selector || selector == named.selector)) return &named.rule;
  return nullptr;
}

// Because copyPlainFields is used, `to` keeps its own event pointer, blocks and reserved fields.
void copyToolFields(const HostToolMessage& from, HostToolMessage& to) { copyPlainFields(from, to); }

HostToolEvent* copyToolEvent(const HostToolMessage& record, const std::string& selector) {
  // The new event is owned by the caller, which frees it with delete.
  if (!record.event || !carriesEvent(selector)) return nullptr;
  return new HostToolEvent(*record.event);
}

}  // namespace aip
}  // namespace qen
