#include "platform/win/mfc/CImageList.h"

#include "platform/win/mfc/CWnd.h"

BOOL CImageList::Create(int width, int height, UINT flags, int initial, int grow) {
  DeleteImageList();
  m_hImageList = ImageList_Create(width, height, flags, initial, grow);
  return m_hImageList != nullptr;
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  ImageList_Destroy(m_hImageList);
  m_hImageList = nullptr;
  return TRUE;
}

int CImageList::Add(CBitmap* image, CBitmap* mask) {
  return ImageList_Add(m_hImageList, image ? static_cast<HBITMAP>(*image) : nullptr,
                       mask ? static_cast<HBITMAP>(*mask) : nullptr);
}

BOOL CImageList::BeginDrag(int image, CPoint hotSpot) {
  return ImageList_BeginDrag(m_hImageList, image, hotSpot.x, hotSpot.y);
}

BOOL CImageList::DragEnter(CWnd* lock, CPoint point) {
  return ImageList_DragEnter(lock ? lock->GetSafeHwnd() : nullptr, point.x, point.y);
}

BOOL CImageList::DragMove(CPoint point) { return ImageList_DragMove(point.x, point.y); }

BOOL CImageList::DragLeave(CWnd* lock) { return ImageList_DragLeave(lock ? lock->GetSafeHwnd() : nullptr); }

void CImageList::EndDrag() { ImageList_EndDrag(); }
