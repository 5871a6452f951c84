// The program on a real full file system (a small tmpfs, where the machine lets the tests mount one):
// at every fill level, a purchase shows as bought exactly when it was saved, and a restart agrees.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#ifdef SCOOPALO_PROGRAM
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the program with `args`; its exit status, standard output in `out`.
int run(const std::string& args, std::string& out, const fs::path& scratch) {
    const fs::path captured = scratch / "out.txt";
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '" +
                                std::string(SCOOPALO_PROGRAM) + "' " + args + " > '" + captured.string() + "' 2> '" +
                                (scratch / "err.txt").string() + "'";
    const int status = std::system(command.c_str());
    out = slurp(captured);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Fills the file system at `where` to the last byte, then frees `leave` bytes again.
void fill(const fs::path& where, size_t leave) {
    const fs::path filler = where / "filler";
    {
        std::ofstream out(filler, std::ios::binary);
        const std::string block(4096, 'x');
        while (out.write(block.data(), std::streamsize(block.size()))) out.flush();
    }
    const auto size = fs::file_size(filler);
    fs::resize_file(filler, size > leave ? size - leave : 0);
}

// A copy's body with its check line (CRC-32, as zlib computes it).
std::string checked(const std::string& body) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : body) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    char line[32];
    std::snprintf(line, sizeof line, "check %08x\n", ~crc);
    return body + line;
}

const Json* findNode(const Json& node, const std::string& className, const std::string& name) {
    if (node.value("class", "") == className && node.value("name", "") == name) return &node;
    if (!node.contains("children")) return nullptr;
    for (const Json& child : node.at("children"))
        if (const Json* found = findNode(child, className, name)) return found;
    return nullptr;
}

TEST(FullDiskRun, APurchaseShowsAsBoughtExactlyWhenItWasSavedAtEveryFillLevel) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    const fs::path root = fs::temp_directory_path() / ("scoopalo-full-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "disk");
    if (::mount("tmpfs", (root / "disk").c_str(), "tmpfs", 0, "size=512k") != 0) {
        const int why = errno;
        fs::remove_all(root);
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(why);
    }
    // Unmounted and removed however the test ends.
    struct Unmount {
        fs::path root;
        ~Unmount() {
            ::umount((root / "disk").c_str());
            std::error_code ec;
            fs::remove_all(root, ec);
        }
    } unmount{root};
    const fs::path data = root / "disk" / "data";
    // Tub 9 (locked on a fresh store) opens the store; item 1 sells it for 100 coins.
    std::ofstream(root / "buy.txt") << "tap 66 256\nwait 1\ntap 302 365\nwait 0.5\ndump " +
                                           (root / "after.json").string() + "\nquit\n";
    int refused = 0, bought = 0;
    for (size_t leave : {0, 512, 4096, 8192, 16384, 65536}) {
        SCOPED_TRACE("bytes left free: " + std::to_string(leave));
        fs::remove_all(data);
        fs::remove(root / "disk" / "filler");
        fs::create_directories(data);
        std::string out;
        // 150 coins, through a checked copy; the store and its log are made before the disk fills.
        std::ofstream(root / "coins.scoopalo") << checked("Scoopalo progress 1.0\ni TOTALCOIN 150\n");
        ASSERT_EQ(
            run("--data-dir '" + data.string() + "' --import-progress '" + (root / "coins.scoopalo").string() + "'",
                out, root),
            0)
            << slurp(root / "err.txt");
        // The game starts with room, then the disk fills while it runs; then the player buys.
        fs::remove(root / "after.json");
        fs::remove(root / "play.txt");
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '" +
                                    std::string(SCOOPALO_PROGRAM) + "' --headless --no-ads --no-hints --level 1 " +
                                    "--data-dir '" + data.string() + "' --script - > '" + (root / "play.txt").string() +
                                    "' 2> '" + (root / "err.txt").string() + "'";
        FILE* game = ::popen(command.c_str(), "w");
        ASSERT_NE(game, nullptr);
        std::fputs("wait 1\necho up\n", game);
        std::fflush(game);
        for (int i = 0; i < 600 && slurp(root / "play.txt").find("up") == std::string::npos; ++i) ::usleep(10000);
        fill(root / "disk", leave);
        std::fputs(slurp(root / "buy.txt").c_str(), game);
        ::pclose(game);
        ASSERT_TRUE(fs::exists(root / "after.json")) << slurp(root / "err.txt");
        const Json after = Json::parse(slurp(root / "after.json"));
        const Json* item = findNode(after.at("tree"), "CustomButton", "btnStore1");
        ASSERT_NE(item, nullptr);
        const bool shownBought = !item->at("enabled").get<bool>();
        const bool notice = findNode(after.at("tree"), "Sprite", "saveFailed") != nullptr;

        // A restart with room again reads what was saved.
        fs::remove(root / "disk" / "filler");
        ASSERT_EQ(run("--data-dir '" + data.string() + "' --export-progress -", out, root), 0);
        const bool stored = out.find("r btnStore1 1\n") != std::string::npos;
        EXPECT_EQ(shownBought, stored) << out;
        EXPECT_EQ(notice, !stored) << "the notice says saving failed exactly when it did";
        EXPECT_NE(out.find(stored ? "i TOTALCOIN 50\n" : "i TOTALCOIN 150\n"), std::string::npos) << out;
        (stored ? bought : refused) += 1;
    }
    EXPECT_GT(refused, 0) << "no fill level refused the purchase";
    EXPECT_GT(bought, 0) << "no fill level had room for it";
}

} // namespace
#endif
