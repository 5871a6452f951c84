// The asset pack the program was built with, checked file by file before any scene.
#pragma once
#include <cstddef>
#include <string>

namespace host {

// Every path of the pack as assets/manifest.txt listed it when the program was built.
extern const char* const ASSET_MANIFEST[];
extern const size_t ASSET_MANIFEST_SIZE;

// True when every file of the manifest is there under `folder` and can be read, or is on its way
// (io/ArrivingFiles.h); otherwise false, with `error` naming the first that is not and why.
bool checkAssetPack(const std::string& folder, std::string& error);

} // namespace host
