// A small DEFLATE decoder (stored, fixed and dynamic Huffman blocks) with gzip and zlib wrappers.
#include "scene/Inflate.h"

#include <cstdint>

namespace pf::inflate {
namespace {

// Unpacks DEFLATE data held in memory into a byte vector. The zlib and gzip entry points check
// their header, hand the rest to inflateBlocks through a BitReader, then use the reader's byte
// position to find the trailer and compare its checksum; the raw one has no trailer to compare.
// Each block is either copied as it stands or decoded by inflateCodes with a literal and a
// distance code, fixed or read from the block itself. The output vector doubles as the history
// that back references copy from, so it must survive from block to block. After a failure it may
// hold partial output.
constexpr int MAX_BITS = 15;

// Bits are read least significant first, as DEFLATE packs them.
class BitReader {
public:
    BitReader(const unsigned char* data, size_t size) : data_(data), size_(size) {}
    // Loads a byte only when the buffer is short of bits, so fewer than 8 bits are left over after
    // a call and bytePosition never runs a whole byte ahead. A count of 0 succeeds with 0, which
    // the length and distance codes without extra bits rely on. Callers ask for at most 13 bits,
    // well within the 32-bit buffer.
    bool bits(int count, unsigned& out) {
        while (bitCount_ < count) {
            if (pos_ >= size_) return false;
            buffer_ |= uint32_t(data_[pos_++]) << bitCount_;
            bitCount_ += 8;
        }
        out = buffer_ & ((1u << count) - 1);
        buffer_ >>= count;
        bitCount_ -= count;
        return true;
    }
    // Drops the unread rest of the current byte. That byte is already counted in pos_, so
    // bytePosition then names the next whole byte.
    void alignToByte() {
        buffer_ = 0;
        bitCount_ = 0;
    }
    size_t bytePosition() const { return pos_; }
    void skipBytes(size_t n) { pos_ += n; }
    const unsigned char* data() const { return data_; }
    size_t size() const { return size_; }

private:
    const unsigned char* data_;
    size_t size_, pos_ = 0;
    uint32_t buffer_ = 0;
    int bitCount_ = 0;
};

// A canonical Huffman code: how many codes of each length, and the symbols in code order.
struct Huffman {
    uint16_t counts[MAX_BITS + 1] = {};
    uint16_t symbols[288] = {};
};

// Counting sort of the symbols by code length, keeping symbol order within a length; length 0
// means the symbol is unused. Lengths 2, 1, 3, 3 for symbols 0 to 3 give the order 1, 0, 2, 3,
// standing for the codes 0, 10, 110 and 111. Lengths must not exceed MAX_BITS.
bool buildHuffman(Huffman& h, const uint8_t* lengths, int n) {
    for (uint16_t& c : h.counts) c = 0;
    for (int i = 0; i < n; ++i) ++h.counts[lengths[i]];
    // The number of codes still free at each length; it doubles with every added bit. A remainder
    // above zero at the end is accepted, and decodeSymbol answers -1 for the codes nobody owns.
    int left = 1;
    for (int len = 1; len <= MAX_BITS; ++len) {
        left = (left << 1) - h.counts[len];
        if (left < 0) return false; // more codes than the lengths allow
    }
    uint16_t offsets[MAX_BITS + 2] = {};
    for (int len = 1; len <= MAX_BITS; ++len) offsets[len + 1] = uint16_t(offsets[len] + h.counts[len]);
    for (int i = 0; i < n; ++i)
        if (lengths[i]) h.symbols[offsets[lengths[i]]++] = uint16_t(i);
    return true;
}

// Adds one bit at a time and asks whether the code falls among those of that length: first is the
// lowest code of the length, index the place of its symbol. With lengths 2, 1, 3, 3 and the bits
// 110, first goes 0, 2, 6 and index 0, 1, 2; at the third bit code is 6, so symbols[2] = 2 is the
// answer. Returns -1 when the data ends or no code matches within 15 bits.
int decodeSymbol(BitReader& in, const Huffman& h) {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len <= MAX_BITS; ++len) {
        unsigned bit;
        if (!in.bits(1, bit)) return -1;
        code |= int(bit);
        const int count = h.counts[len];
        if (code - first < count) return h.symbols[index + (code - first)];
        index += count;
        first = (first + count) << 1;
        code <<= 1;
    }
    return -1;
}

// Indexed by symbol minus 257: the shortest length for the symbol, to which the extra bits below
// are added. Symbol 266 has index 9, so it means 13 plus one extra bit, 13 or 14.
const uint16_t LENGTH_BASE[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const uint8_t LENGTH_EXTRA[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Indexed by the distance symbol in the same way: symbol 10 means 33 plus four extra bits, 33 to
// 48.
const uint16_t DIST_BASE[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const uint8_t DIST_EXTRA[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

bool inflateCodes(BitReader& in, const Huffman& lit, const Huffman& dist, std::vector<unsigned char>& out,
                  size_t maxOutput, std::string& error) {
    while (true) {
        const int sym = decodeSymbol(in, lit);
        if (sym < 0) {
            error = "bad literal code";
            return false;
        }
        if (sym < 256) {
            if (out.size() >= maxOutput) {
                error = "output too large";
                return false;
            }
            out.push_back(static_cast<unsigned char>(sym));
            continue;
        }
        if (sym == 256) return true;
        const int li = sym - 257;
        // The fixed code also has codes for symbols 286 and 287, which would index past the
        // tables.
        if (li >= 29) {
            error = "bad length code";
            return false;
        }
        unsigned extra;
        if (!in.bits(LENGTH_EXTRA[li], extra)) {
            error = "data ends inside a length";
            return false;
        }
        const size_t length = LENGTH_BASE[li] + extra;
        const int ds = decodeSymbol(in, dist);
        if (ds < 0 || ds >= 30) {
            error = "bad distance code";
            return false;
        }
        if (!in.bits(DIST_EXTRA[ds], extra)) {
            error = "data ends inside a distance";
            return false;
        }
        const size_t distance = DIST_BASE[ds] + extra;
        // Reaching back exactly out.size() bytes is allowed and starts at the first byte; anything
        // further would make the subtraction below wrap.
        if (distance > out.size()) {
            error = "distance reaches before the start";
            return false;
        }
        if (out.size() + length > maxOutput) {
            error = "output too large";
            return false;
        }
        const size_t from = out.size() - distance;
        // Copied byte by byte because the source may overlap what is being written: distance 1 and
        // length 5 repeat the last byte five times, each step reading the byte just added.
        for (size_t i = 0; i < length; ++i) out.push_back(out[from + i]);
    }
}

bool fixedBlock(BitReader& in, std::vector<unsigned char>& out, size_t maxOutput, std::string& error) {
    static Huffman lit, dist;
    static bool built = false;
    if (!built) {
        uint8_t lengths[288];
        for (int i = 0; i < 144; ++i) lengths[i] = 8;
        for (int i = 144; i < 256; ++i) lengths[i] = 9;
        for (int i = 256; i < 280; ++i) lengths[i] = 7;
        for (int i = 280; i < 288; ++i) lengths[i] = 8;
        buildHuffman(lit, lengths, 288);
        // Only 30 of the 32 possible 5-bit codes are given out; the other two decode to -1 and are
        // reported as a bad distance.
        for (int i = 0; i < 30; ++i) lengths[i] = 5;
        buildHuffman(dist, lengths, 30);
        built = true;
    }
    return inflateCodes(in, lit, dist, out, maxOutput, error);
}

bool dynamicBlock(BitReader& in, std::vector<unsigned char>& out, size_t maxOutput, std::string& error) {
    static const uint8_t ORDER[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    unsigned hlit, hdist, hclen;
    if (!in.bits(5, hlit) || !in.bits(5, hdist) || !in.bits(4, hclen)) {
        error = "data ends in a block header";
        return false;
    }
    const int nlen = int(hlit) + 257, ndist = int(hdist) + 1, ncode = int(hclen) + 4;
    // The five-bit fields can ask for up to 288 and 32 codes. These limits keep the sum at 316 or
    // less, inside the 320 lengths.
    if (nlen > 286 || ndist > 30) {
        error = "too many codes";
        return false;
    }
    uint8_t lengths[320] = {};
    for (int i = 0; i < ncode; ++i) {
        unsigned v;
        if (!in.bits(3, v)) {
            error = "data ends in the code lengths";
            return false;
        }
        // The lengths arrive in this shuffled order, and symbols that are not sent keep length 0.
        lengths[ORDER[i]] = uint8_t(v);
    }
    Huffman lencode;
    if (!buildHuffman(lencode, lengths, 19)) {
        error = "bad code-length code";
        return false;
    }
    for (int i = 0; i < 320; ++i) lengths[i] = 0;
    int index = 0;
    // Literal and distance lengths form one run, so a repeat may cross from the first set into the
    // second; they are split at nlen only afterwards.
    while (index < nlen + ndist) {
        const int sym = decodeSymbol(in, lencode);
        if (sym < 0) {
            error = "bad code length";
            return false;
        }
        if (sym < 16) {
            lengths[index++] = uint8_t(sym);
            continue;
        }
        unsigned repeat;
        uint8_t value = 0;
        if (sym == 16) {
            if (index == 0) {
                error = "repeat with nothing before it";
                return false;
            }
            value = lengths[index - 1];
            if (!in.bits(2, repeat)) return false;
            repeat += 3;
        } else if (sym == 17) {
            if (!in.bits(3, repeat)) return false;
            repeat += 3;
        } else {
            if (!in.bits(7, repeat)) return false;
            repeat += 11;
        }
        // Tested before writing, since a single zero run can be as long as 11 + 127 = 138 entries.
        if (index + int(repeat) > nlen + ndist) {
            error = "code lengths overrun";
            return false;
        }
        while (repeat--) lengths[index++] = value;
    }
    // Symbol 256 is the only successful way out of inflateCodes, so a block without it could not
    // finish.
    if (lengths[256] == 0) {
        error = "no end-of-block code";
        return false;
    }
    Huffman lit, dist;
    if (!buildHuffman(lit, lengths, nlen) || !buildHuffman(dist, lengths + nlen, ndist)) {
        error = "bad literal or distance code";
        return false;
    }
    return inflateCodes(in, lit, dist, out, maxOutput, error);
}

uint32_t crc32(const unsigned char* data, size_t size) {
    static uint32_t table[256];
    static bool built = false;
    if (!built) {
        // Each entry is the result of eight single-bit steps on one byte value, which lets the
        // loop below take a whole byte per lookup.
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        built = true;
    }
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// Inflates from the reader's position; on return the reader stands after the last block.
bool inflateBlocks(BitReader& in, std::vector<unsigned char>& out, size_t maxOutput, std::string& error) {
    // Cleared once here and not per block, because a later block may refer back into an earlier
    // one.
    out.clear();
    unsigned last = 0;
    while (!last) {
        unsigned type;
        if (!in.bits(1, last) || !in.bits(2, type)) {
            error = "data ends before the last block";
            return false;
        }
        bool ok;
        if (type == 0) {
            // A stored block's length fields begin on a byte boundary, so the bits left after the
            // three header bits are skipped.
            in.alignToByte();
            const size_t p = in.bytePosition();
            if (p + 4 > in.size()) {
                error = "stored block header cut short";
                return false;
            }
            const unsigned len = in.data()[p] | unsigned(in.data()[p + 1]) << 8;
            const unsigned nlen = in.data()[p + 2] | unsigned(in.data()[p + 3]) << 8;
            // The second field must be the complement of the first: a length of 5 is stored as
            // 0x0005 and 0xfffa.
            if ((len ^ 0xffffu) != nlen || p + 4 + len > in.size()) {
                error = "bad stored block";
                return false;
            }
            if (out.size() + len > maxOutput) {
                error = "output too large";
                return false;
            }
            out.insert(out.end(), in.data() + p + 4, in.data() + p + 4 + len);
            in.skipBytes(4 + len);
            ok = true;
        } else if (type == 1) {
            ok = fixedBlock(in, out, maxOutput, error);
        } else if (type == 2) {
            ok = dynamicBlock(in, out, maxOutput, error);
        } else {
            error = "reserved block type";
            ok = false;
        }
        if (!ok) return false;
    }
    // The last block may end inside a byte; the wrappers' trailers start at the next whole one.
    in.alignToByte();
    return true;
}

} // namespace

bool inflateRaw(const unsigned char* data, size_t size, std::vector<unsigned char>& out, size_t maxOutput,
                std::string& error) {
    BitReader in(data, size);
    return inflateBlocks(in, out, maxOutput, error);
}

bool inflateZlib(const unsigned char* data, size_t size, std::vector<unsigned char>& out, size_t maxOutput,
                 std::string& error) {
    // Six bytes are the two-byte header plus the four-byte checksum. The header 0x78 0x9c passes:
    // its low nibble is 8 and 0x789c = 30876 = 31 * 996. Bit 0x20 announces a preset dictionary,
    // which is refused.
    if (size < 6 || (data[0] & 0x0f) != 8 || ((unsigned(data[0]) << 8 | data[1]) % 31) != 0 || (data[1] & 0x20)) {
        error = "not a zlib stream";
        return false;
    }
    BitReader in(data + 2, size - 2);
    if (!inflateBlocks(in, out, maxOutput, error)) return false;
    // The reader began after the header, so its position is shifted back to count from data.
    const size_t end = 2 + in.bytePosition();
    if (end + 4 > size) {
        error = "zlib checksum missing";
        return false;
    }
    // Adler-32: a is 1 plus the sum of the bytes, b the sum of the successive values of a. The
    // single byte 97 gives a = b = 98. The stored value is big-endian, unlike gzip's trailer.
    uint32_t a = 1, b = 0;
    for (unsigned char c : out) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    const uint32_t expected =
        uint32_t(data[end]) << 24 | uint32_t(data[end + 1]) << 16 | uint32_t(data[end + 2]) << 8 | data[end + 3];
    if ((b << 16 | a) != expected) {
        error = "zlib checksum does not match";
        return false;
    }
    return true;
}

bool inflateGzip(const unsigned char* data, size_t size, std::vector<unsigned char>& out, size_t maxOutput,
                 std::string& error) {
    // Eighteen bytes are the fixed 10-byte header plus the 8-byte trailer.
    if (size < 18 || data[0] != 0x1f || data[1] != 0x8b || data[2] != 8) {
        error = "not a gzip stream";
        return false;
    }
    const unsigned flags = data[3];
    size_t p = 10;
    // Steps past the terminating zero. If the data ends first, p lands beyond size, and the check
    // after the optional fields catches it.
    auto skipZeroTerminated = [&] {
        while (p < size && data[p]) ++p;
        ++p;
    };
    // The optional fields must be skipped in this order, as they follow one another in the stream:
    // extra data with its own length, name, comment, header checksum.
    if (flags & 4) {
        if (p + 2 > size) return (error = "gzip header cut short", false);
        p += 2 + (data[p] | size_t(data[p + 1]) << 8);
    }
    if (flags & 8) skipZeroTerminated();
    if (flags & 16) skipZeroTerminated();
    if (flags & 2) p += 2;
    // Must come before the reader is made, or size - p would wrap.
    if (p >= size) {
        error = "gzip header cut short";
        return false;
    }
    BitReader in(data + p, size - p);
    if (!inflateBlocks(in, out, maxOutput, error)) return false;
    const size_t end = p + in.bytePosition();
    if (end + 8 > size) {
        error = "gzip trailer missing";
        return false;
    }
    const uint32_t crc = uint32_t(data[end]) | uint32_t(data[end + 1]) << 8 | uint32_t(data[end + 2]) << 16 |
                         uint32_t(data[end + 3]) << 24;
    const uint32_t length = uint32_t(data[end + 4]) | uint32_t(data[end + 5]) << 8 | uint32_t(data[end + 6]) << 16 |
                            uint32_t(data[end + 7]) << 24;
    // The trailer keeps the length modulo 2^32, hence the cast. Comparing it first avoids
    // computing the CRC when the length already differs.
    if (length != uint32_t(out.size()) || crc != crc32(out.data(), out.size())) {
        error = "gzip checksum does not match";
        return false;
    }
    return true;
}

} // namespace pf::inflate
