// The MFC stand-in as one header.
#pragma once

#include "platform/win/mfc/CButton.h"
#include "platform/win/mfc/CDialog.h"
#include "platform/win/mfc/CEdit.h"
#include "platform/win/mfc/CGdi.h"
#include "platform/win/mfc/CWinApp.h"
#include "platform/win/mfc/CWnd.h"
#include "platform/win/mfc/MessageMap.h"
