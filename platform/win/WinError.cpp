/*
 * Keeps the last error per thread and turns known error ids into text. FormatMessageW needs
 * FORMAT_MESSAGE_FROM_SYSTEM and a buffer. It looks the id up in kMessages, writes the text plus
 * CRLF widened to UTF-16, and returns the length without the terminator. Each failure returns 0
 * and sets the last error.
 */
#include "platform/win/WinError.h"

#include <string>

namespace {

// Each thread sees only the errors its own calls set, and a new thread starts at ERROR_SUCCESS.
thread_local DWORD tLastError = ERROR_SUCCESS;

struct MessageText {
  DWORD id;
  const char* text;
};

// Texts of the errors our stand-ins report, WinINet's included.
const MessageText kMessages[] = {
    {ERROR_SUCCESS, "The operation completed successfully."},
    {ERROR_INVALID_HANDLE, "The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, "Not enough memory resources are available to process this command."},
    {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
    {ERROR_INSUFFICIENT_BUFFER, "The data area passed to a system call is too small."},
    {12002, "The operation timed out"},
    {12004, "An internal error occurred in the Internet client"},
    {12005, "The URL is invalid"},
    {12006, "The URL does not use a recognized protocol"},
    {12007, "The server name or address could not be resolved"},
    {12017, "The operation was canceled"},
    {12029, "A connection with the server could not be established"},
    {12030, "The connection with the server was terminated abnormally"},
    {12031, "The connection with the server was reset"},
    {12045, "The certificate authority is invalid or incorrect"},
    {12150, "The requested header could not be located"},
    {12152, "The server returned an invalid or unrecognized response"},
    {12156, "The redirection failed"},
    {12157, "An error occurred in the secure channel support"},
};

}  // namespace

DWORD GetLastError() { return tLastError; }

void SetLastError(DWORD error) { tLastError = error; }

DWORD FormatMessageW(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPWSTR buffer, DWORD size, va_list*) {
  if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || !buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  for (const MessageText& message : kMessages) {
    if (message.id != messageId) continue;
    // The texts are ASCII, so each byte is one unit.
    const std::string text = std::string(message.text) + "\r\n";
    // size counts WCHARs including the terminator: "The operation timed out" is 23 units, 25 with
    // CRLF, so it needs a size of at least 26.
    if (text.size() + 1 > size) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    for (size_t i = 0; i < text.size(); ++i) buffer[i] = static_cast<WCHAR>(text[i]);
    buffer[text.size()] = 0;
    return static_cast<DWORD>(text.size());
  }
  // An unknown id leaves the buffer untouched.
  SetLastError(ERROR_MR_MID_NOT_FOUND);
  return 0;
}
