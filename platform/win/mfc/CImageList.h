// MFC's image list over the stand-in's image lists, with the drag-image calls.
#pragma once

#include "platform/win/comctl/ImageList.h"
#include "platform/win/mfc/CGdi.h"

class CWnd;

class CImageList {
 public:
  CImageList() = default;
  virtual ~CImageList() { DeleteImageList(); }
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  HIMAGELIST m_hImageList = nullptr;
  operator HIMAGELIST() const { return m_hImageList; }

  BOOL Create(int width, int height, UINT flags, int initial, int grow);
  BOOL DeleteImageList();
  int Add(CBitmap* image, CBitmap* mask);
  int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
  BOOL BeginDrag(int image, CPoint hotSpot);
  static BOOL DragEnter(CWnd* lock, CPoint point);
  static BOOL DragMove(CPoint point);
  static BOOL DragLeave(CWnd* lock);
  static void EndDrag();
};
