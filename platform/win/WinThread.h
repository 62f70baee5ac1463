// Thread identity.
#pragma once

#include "platform/win/WinTypes.h"

// The calling thread's id: stable for the thread's life, unique among the process's live threads.
DWORD GetCurrentThreadId();
