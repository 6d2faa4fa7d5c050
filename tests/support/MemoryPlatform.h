#pragma once

#include "engine/platform/MemoryAnalyticsSink.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/NullAppInfo.h"
#include "engine/platform/PlatformServices.h"

namespace testsupport {

// The platform a game under test runs on: an in-memory store and analytics sink, a null app info,
// and the services pointing at them. A fixture that derives from it keeps its scene among its own
// members, so the scene goes before what its components point at.
struct MemoryPlatform {
  MemoryPlatform() {
    services.keyValueStore = &store;
    services.analytics = &analytics;
    services.appInfo = &appInfo;
  }
  MemoryPlatform(const MemoryPlatform&) = delete;
  MemoryPlatform& operator=(const MemoryPlatform&) = delete;

  engine::MemoryKeyValueStore store;
  engine::MemoryAnalyticsSink analytics;
  engine::NullAppInfo appInfo;
  engine::PlatformServices services;
};

}  // namespace testsupport
