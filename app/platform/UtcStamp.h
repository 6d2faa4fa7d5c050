#pragma once

#include <string>

// The present UTC date and time to the second, as "20260101T093000Z": the tail of the names of
// side files kept beside a store (a damaged file set aside, a save kept before an import).
std::string UtcStamp();
