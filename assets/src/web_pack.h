// The web page's pack: the same tree in smaller formats that the page's libraries read, pictures as
// WebP and the MP3 sounds as Ogg Vorbis, each beside the documented path's name (x.png -> x.webp,
// x.mp3 -> x.ogg); the game asks for the documented path and finds the other format in its place.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string>

#include "audio.h"

namespace assetgen {

// Which pack the generator writes: the desktop's (PNG, MP3) or the page's (WebP, Vorbis).
enum class PackFormat { desktop, web };
void setPackFormat(PackFormat format);
PackFormat packFormat();

// The name a documented path's file has in the current pack format.
std::string packedName(const std::string& path);

// WebP at the page's settings (see web_pack.cpp) for the documented `path`, from a cairo ARGB32 surface.
void writeWebp(cairo_surface_t* surface, const std::filesystem::path& file, const std::string& path);
// Ogg Vorbis at the page's quality; the stream serial is fixed, so the same sound gives the same bytes.
void writeVorbis(const Signal& s, const std::filesystem::path& file);

} // namespace assetgen
