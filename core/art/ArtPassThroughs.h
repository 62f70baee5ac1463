// The art's host entries the framework passes through without interpreting them, shared by the
// implementation and public art.
#pragma once

// X(result type, name, neutral answer): queries without arguments, answered by the host for the art.
#define QEN_ART_HOST_QUERIES(X) \
  X(int32_t, hostEntry300, 0) \
  X(bool, hostEntry60, false) \
  X(bool, hostEntry92, false) \
  X(bool, hostEntry96, false) \
  X(bool, hostEntry148, false) \
  X(bool, hostEntry160, false)
