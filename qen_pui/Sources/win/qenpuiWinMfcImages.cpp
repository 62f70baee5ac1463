/*
 * Turns the plug-in's resource bytes into GDI+ bitmaps. ResourceBytes reads one resource into a
 * buffer it frees; loadPngResource reads a PNG-type resource and passes its bytes to a
 * CGdiPlusBitmapResource. That holder copies the bytes into a movable global block, decodes a
 * bitmap from a stream over the block, and keeps both until release.
 */
#include "qen_pui/Sources/win/qenpuiWinMfcImages.h"

#include <cstring>
#include <memory>

#include "core/geometry/NumericUtils.h"
#include "core/host/PluginResources.h"
#include "platform/win/WinMemory.h"
#include "platform/win/WinUser.h"
#include "platform/win/gdiplus/GdiPlus.h"
#include "platform/win/mfc/Afx.h"
#include "platform/win/ole/Com.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiImageWidget.h"
#include "qen_pui/Sources/win/qenpuiWinMfcPainting.h"

CGdiPlusBitmap::~CGdiPlusBitmap() { delete m_pBitmap; }  // the holder owns its bitmap

CGdiPlusBitmapResource::~CGdiPlusBitmapResource() { release(); }

void CGdiPlusBitmapResource::release() {
  delete m_pBitmap;  // the holder owns its bitmap
  m_pBitmap = nullptr;
  if (m_hBuffer) {
    GlobalUnlock(m_hBuffer);
    GlobalFree(m_hBuffer);
    m_hBuffer = nullptr;
  }
}

bool CGdiPlusBitmapResource::loadFromBytes(const void* bytes, size_t size) {
  release();
  if (!bytes || !size) return false;
  // GDI+ decodes from a stream, and CreateStreamOnHGlobal needs a global block; FALSE below leaves
  // the block owned by this holder, which frees it in release.
  m_hBuffer = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!m_hBuffer) return false;
  if (void* block = GlobalLock(m_hBuffer)) {
    std::memcpy(block, bytes, size);
    GlobalUnlock(m_hBuffer);
  }
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(m_hBuffer, FALSE, &stream) == S_OK && stream) {
    m_pBitmap = Gdiplus::Bitmap::FromStream(stream, FALSE);
    stream->Release();
  }
  // On any failure the bitmap and block are dropped, so the holder is empty when false is
  // returned.
  if (m_pBitmap && m_pBitmap->GetLastStatus() == Gdiplus::Ok) return true;
  release();
  return false;
}

namespace qen {
namespace pui {

bool ResourceBytes::read(uint32_t type, uint16_t id) {
  const BasePlugin* plugin = BasePlugin::instance();
  // The id is narrowed to int16_t, so ids above 32767 arrive as negative numbers.
  return plugin && plugin->readResource(type, static_cast<int16_t>(id), &data, &size);
}

bool ImageWidget::loadPngResource(uint16_t id, CGdiPlusBitmapResource* target) {
  if (!id || !target || !BasePlugin::instance()) return false;
  ResourceBytes resource;
  if (!resource.read(aip::kPNGImageResourceType, id)) return false;
  target->release();
  return target->loadFromBytes(resource.data, resource.size);
}

}  // namespace pui
}  // namespace qen
