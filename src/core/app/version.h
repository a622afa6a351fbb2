#pragma once

namespace app {

// The one version of both programs: CMake's project(VERSION …) hands it to the core.
#ifndef QUIZ_VERSION
#error "QUIZ_VERSION comes from the build (project VERSION in CMakeLists.txt)"
#endif
inline constexpr const char* kVersion = QUIZ_VERSION;

}  // namespace app
