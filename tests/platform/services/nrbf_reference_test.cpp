// Our one-string container against the platform serialiser it must match.
// Runs only where Mono is installed (it compiles tools/nrbf_check/NrbfCheck.cs);
// elsewhere the byte-exact tests of nrbf_test.cpp stand alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/services/nrbf.hpp"

namespace {

namespace fs = std::filesystem;

bool onPath(const char* tool) {
    std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

std::string run(const std::string& cmd, int& status) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
        status = -1;
        return out;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    status = pclose(p);
    return out;
}

std::string readBytes(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(NrbfReference, PlatformSerialiserReadsOursAndWeReadItsOwn) {
    if (!onPath("mono") || !onPath("mcs")) GTEST_SKIP() << "Mono is not installed";
    fs::path dir = fs::temp_directory_path() / ("tussle-nrbf-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path exe = dir / "NrbfCheck.exe";
    int status = 0;
    run("mcs -out:'" + exe.string() + "' '" TUSSLE_SOURCE_DIR "/tools/nrbf_check/NrbfCheck.cs' 2>&1", status);
    ASSERT_EQ(status, 0) << "NrbfCheck.cs did not compile";

    // Texts of the sizes where the length prefix changes width, and non-ASCII text.
    const std::string texts[] = {"{}", std::string(127, 'a'), std::string(128, 'b'), std::string(16384, 'c'),
                                 "{\"Player_name\":\"\xc3\xa9\xe6\x97\xa5\"}"};
    for (const std::string& text : texts) {
        fs::path ours = dir / "ours.dat";
        std::ofstream(ours, std::ios::binary) << platform::nrbfWriteString(text);
        std::string back = run("mono '" + exe.string() + "' read '" + ours.string() + "'", status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(back, text) << "size " << text.size();

        fs::path theirs = dir / "theirs.dat";
        // Hand the text over in a file: it may hold quotes and is too long for an argument list.
        std::ofstream(dir / "text", std::ios::binary) << text;
        run("mono '" + exe.string() + "' write '" + theirs.string() + "' \"$(cat '" + (dir / "text").string() + "')\"",
            status);
        ASSERT_EQ(status, 0);
        auto decoded = platform::nrbfReadString(readBytes(theirs));
        ASSERT_TRUE(decoded) << "size " << text.size();
        EXPECT_EQ(*decoded, text);
        EXPECT_EQ(readBytes(theirs), platform::nrbfWriteString(text)) << "byte for byte, size " << text.size();
    }
    fs::remove_all(dir);
}

}  // namespace
