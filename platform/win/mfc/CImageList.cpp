/*
 * Owns one image list handle. Create replaces any existing list, and the destructor and
 * DeleteImageList destroy the handle and null it, so it is destroyed at most once.
 */
#include "platform/win/mfc/CImageList.h"

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  DeleteImageList();
  m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
  return m_hImageList != nullptr;
}

int CImageList::Add(CBitmap* image, CBitmap* mask) {
  // A null CBitmap pointer is passed as a null handle, and the result of ImageList_Add is returned
  // unchanged.
  return ImageList_Add(m_hImageList, image ? static_cast<HBITMAP>(*image) : nullptr,
                       mask ? static_cast<HBITMAP>(*mask) : nullptr);
}

BOOL CImageList::DeleteImageList() {
  // Returns FALSE when there is no list, so repeated calls and the destructor after an explicit
  // delete do nothing.
  if (!m_hImageList) return FALSE;
  const BOOL deleted = ImageList_Destroy(m_hImageList);
  m_hImageList = nullptr;
  return deleted;
}
