// The window system as one header, as user32 callers see it.
#pragma once

#include "platform/win/WinCursor.h"
#include "platform/win/WinDialog.h"
#include "platform/win/WinFocus.h"
#include "platform/win/WinInput.h"
#include "platform/win/WinKeyboard.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinPaint.h"
#include "platform/win/WinResource.h"
#include "platform/win/WinSystem.h"
#include "platform/win/WinTimer.h"
#include "platform/win/WinWindow.h"
