// MFC's image list: owns one image list handle.
#pragma once

#include "platform/win/comctl/ImageList.h"
#include "platform/win/mfc/CGdi.h"

class CImageList {
 public:
  CImageList() = default;
  virtual ~CImageList();
  // Copying is forbidden because two copies would both destroy the same handle.
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  int Add(CBitmap* image, CBitmap* mask);
  int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
  BOOL DeleteImageList();
  // This lets the object be passed wherever an HIMAGELIST is expected; the handle is null before
  // Create.
  operator HIMAGELIST() const { return m_hImageList; }

  HIMAGELIST m_hImageList = nullptr;
};
