// How a plug-in library carries its resources on this platform: each resource is an ELF section
// named "qenres.<type as 8 hex digits>.<id>.<name>" holding the resource's bytes. The host reads the
// library file's section table; the plug-in reads its own resources through the host.
#pragma once

#include <array>
#include <cstdint>

#include "platform/host/HostTypes.h"

constexpr const char kResourceSectionPrefix[] = "qenres.";

// The plug-in property list: resource type 'PIPL', id 16000.
constexpr uint32_t kPluginPropertyListType = hostFourCC("PIPL");
constexpr int32_t kPluginPropertyListId = 16000;
constexpr uint32_t kPiplVendor = hostFourCC("ADBE");
constexpr uint32_t kPiplKindKey = hostFourCC("kind");
constexpr uint32_t kPiplVersionKey = hostFourCC("ivrs");
constexpr uint32_t kPiplEntryPointKey = hostFourCC("wx86");
constexpr uint32_t kPiplNameKey = hostFourCC("pinm");
constexpr uint32_t kPiplPluginKind = hostFourCC("SPEA");
