// Puts markup into the body of a browser's current document, for the browser tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/win/ole/Browser.h"

namespace oletest {

inline void setBodyHtml(IWebBrowser2* browser, const std::u16string& html) {
  IDispatch* dispatch = nullptr;
  ASSERT_EQ(browser->get_Document(&dispatch), S_OK);
  IHTMLDocument2* document = nullptr;
  ASSERT_EQ(dispatch->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&document)), S_OK);
  dispatch->Release();
  IHTMLElement* body = nullptr;
  ASSERT_EQ(document->get_body(&body), S_OK);
  document->Release();
  BSTR text = SysAllocStringLen(html.data(), static_cast<UINT>(html.size()));
  EXPECT_EQ(body->put_innerHTML(text), S_OK);
  SysFreeString(text);
  body->Release();
}

}  // namespace oletest
