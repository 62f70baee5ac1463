// MFC's HTML view: a window of the browser control class whose browser object it drives and whose
// navigation events it turns into virtual calls.
#pragma once

#include "platform/win/mfc/CWnd.h"
#include "platform/win/ole/Browser.h"

class CHtmlView : public CWnd {
 public:
  CHtmlView();
  ~CHtmlView() override;

  // Creates the control window (the class name is ignored: the view is always of the browser class)
  // and advises the view's event sink.
  BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              LPVOID context = nullptr) override;
  void Navigate(LPCWSTR url, DWORD flags = 0, LPCWSTR targetFrame = nullptr, LPCWSTR headers = nullptr,
                LPVOID postData = nullptr, DWORD postDataLength = 0);
  void Navigate2(LPCWSTR url, DWORD flags = 0, LPCWSTR targetFrame = nullptr, LPCWSTR headers = nullptr,
                 LPVOID postData = nullptr, DWORD postDataLength = 0);
  void GoBack();
  void GoForward();
  void Refresh();
  void Stop();
  HRESULT ExecWB(OLECMDID command, OLECMDEXECOPT option, VARIANT* in, VARIANT* out);
  void SetSilent(BOOL silent);
  BOOL GetSilent() const;
  BOOL GetBusy() const;
  CStringW GetLocationURL() const;
  // The document with a reference for the caller; null before the first navigation completes.
  LPDISPATCH GetHtmlDocument() const;

  virtual void OnNavigateComplete2(LPCWSTR url);
  virtual void OnDocumentComplete(LPCWSTR url);

  IWebBrowser2* m_pBrowserApp = nullptr;

 private:
  class EventSink;
  void disconnect();
  EventSink* sink_ = nullptr;
  DWORD cookie_ = 0;
};
