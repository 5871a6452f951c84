// Decompressing DEFLATE data in its gzip and zlib wrappings (embedded particle pictures, PNG pixels).
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace pf::inflate {

// Raw DEFLATE blocks to bytes; false (with a reason) on corrupt data or when out would pass maxOutput.
bool inflateRaw(const unsigned char* data, size_t size, std::vector<unsigned char>& out, size_t maxOutput,
                std::string& error);
// A zlib stream (two-byte header, DEFLATE, Adler-32); the checksum is verified.
bool inflateZlib(const unsigned char* data, size_t size, std::vector<unsigned char>& out, size_t maxOutput,
                 std::string& error);
// A gzip member (header, DEFLATE, CRC-32 and length); the length is verified.
bool inflateGzip(const unsigned char* data, size_t size, std::vector<unsigned char>& out, size_t maxOutput,
                 std::string& error);

} // namespace pf::inflate
