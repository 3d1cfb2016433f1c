/*
 * Keeps boolean flags in a map and moves them to and from one checksummed text file. load() takes
 * a file only when parse() accepts its whole text; after that, lookups and changes touch just the
 * map until flush() writes it out. The accessors open the default store when open() has not been
 * called. damaged_ ties the two directions together: load() leaves it set for a file that did not
 * parse, and flush() must then move that file aside before its rename may replace it.
 */
#include "engine/platform/Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {
namespace {
namespace fs = std::filesystem;

constexpr const char* kHeaderLine = "#care-game settings 1";
constexpr const char* kChecksumPrefix = "#checksum ";
constexpr const char* kAppFolder = "care-game";
constexpr const char* kFileName = "settings.txt";
// A store holds a handful of flags; anything this big is not ours.
constexpr std::uintmax_t kMaxStoreBytes = 1u << 20;

// FNV-1a, 64 bit: enough to notice damage, not meant against tampering.
std::uint64_t checksum(const std::string& s) {
    std::uint64_t h = 14695981039346656037ull;
    // Read as unsigned, since a sign-extended byte from 0x80 up would flip the high bits of h and
    // give another sum.
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string hex64(std::uint64_t v) {
    // 16 digits and the closing null.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
    return buf;
}

bool plainKeyChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string errnoText() { return std::strerror(errno); }

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    // write() may take only part of the data, or be interrupted before it takes any, so the loop
    // goes on from `done` and retries on EINTR.
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The rename itself is durable only once the folder entry is on disk.
void syncFolder(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

Settings& Settings::instance() {
    static Settings s;
    return s;
}

std::string Settings::defaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path base;
    // Relative values are to be ignored, as the XDG rules say.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        base = fs::path(home) / ".local" / "share";
    } else {
        return {};
    }
    return (base / kAppFolder / kFileName).string();
}

void Settings::open(const std::string& path) {
    path_ = path.empty() ? defaultPath() : path;
    // Set even when no path was found, so later calls do not look for one again; the values then
    // live in memory.
    opened_ = true;
    if (path_.empty())
        logLine(kEngineLogTag, "settings: no HOME or XDG_DATA_HOME folder, nothing will be stored");
    load();
}

void Settings::ensureOpen() {
    if (!opened_) open();
}

const std::string& Settings::path() {
    ensureOpen();
    return path_;
}

void Settings::load() {
    values_.clear();
    damaged_ = false;
    if (path_.empty()) return;
    std::error_code ec;
    fs::file_status st = fs::status(path_, ec);
    if (!fs::exists(st)) return;  // first launch: nothing stored yet, nothing to report
    auto fail = [this](const std::string& why) {
        values_.clear();
        logLine(kEngineLogTag, "settings \"" + path_ + "\" " + why + ", starting empty");
    };
    if (!fs::is_regular_file(st)) return fail("is not a file");
    // The early returns below leave this set, which stops flush() from replacing the file in
    // place.
    damaged_ = true;  // until it parses
    std::uintmax_t size = fs::file_size(path_, ec);
    if (ec || size > kMaxStoreBytes) return fail("is unreadable or too big");
    std::ifstream in(path_, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    // A failed open is caught here, as it sets the fail bit without end of file. An empty file
    // passes, and parse() then rejects its empty text.
    if (!in && !in.eof()) return fail("cannot be read");
    if (!parse(buf.str(), values_)) return fail("is damaged");
    damaged_ = false;
}

bool Settings::moveDamagedAside() {
    std::error_code ec;
    // symlink_status does not follow links, so a link that points nowhere still counts as
    // something to keep, and below as a name already taken.
    if (!fs::exists(fs::symlink_status(path_, ec))) return true;  // gone meanwhile: nothing to keep
    // A free name, so that an earlier damaged copy is kept too.
    std::string aside = path_ + ".damaged";
    // Tries .damaged, then .damaged.1 up to .damaged.1000, and gives up with the file still in
    // place.
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) {
        if (n > 1000) return false;
        aside = path_ + ".damaged." + std::to_string(n);
    }
    if (::rename(path_.c_str(), aside.c_str()) != 0) return false;
    logLine(kEngineLogTag, "settings \"" + path_ + "\" was not a store; kept as \"" + aside + "\"");
    return true;
}

bool Settings::getBool(const std::string& key, bool defaultValue) {
    ensureOpen();
    // find() rather than [], which would add the missing key and have the next flush() store it.
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Settings::setBool(const std::string& key, bool value) {
    ensureOpen();
    values_[key] = value;
}

// A raw '=', '%' or newline in a key would break the format, since parse() splits lines at the
// first '='. Example: "a=b" becomes "a%3Db", because '=' is 0x3D, with high half 3 and low half
// 13, the digit D.
std::string Settings::escapeKey(const std::string& key) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : key) {
        if (plainKeyChar(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool Settings::unescapeKey(const std::string& text, std::string& key) {
    key.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // A '%' with fewer than two characters after it gets -1 here and fails, without
            // reading past the end.
            int hi = i + 1 < text.size() ? hexDigit(text[i + 1]) : -1;
            int lo = i + 2 < text.size() ? hexDigit(text[i + 2]) : -1;
            if (hi < 0 || lo < 0) return false;
            key += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (plainKeyChar(static_cast<unsigned char>(c))) {
            key += c;
        } else {
            // A character that escapeKey() would have escaped is not accepted raw. On failure
            // `key` holds what was decoded so far.
            return false;
        }
    }
    return true;
}

// The sum covers the header and the key lines with their newlines, exactly what parse() cuts off
// as its body. The map's order makes equal values give equal text.
std::string Settings::serialize(const std::map<std::string, bool>& values) {
    std::string body = std::string(kHeaderLine) + "\n";
    for (const auto& [key, value] : values) body += escapeKey(key) + (value ? "=true\n" : "=false\n");
    return body + kChecksumPrefix + hex64(checksum(body)) + "\n";
}

bool Settings::parse(const std::string& text, std::map<std::string, bool>& values) {
    values.clear();
    // The checksum line is last and ends the file; anything cut off loses it.
    if (text.empty() || text.back() != '\n') return false;
    // Looks for the newline before the final one, where the last line starts. For a lone newline,
    // size - 2 wraps to npos, the newline itself is found, the sum line comes out empty and the
    // comparison fails.
    std::size_t sumStart = text.rfind('\n', text.size() - 2);
    sumStart = sumStart == std::string::npos ? 0 : sumStart + 1;
    std::string body = text.substr(0, sumStart);
    std::string sumLine = text.substr(sumStart, text.size() - 1 - sumStart);
    if (sumLine != kChecksumPrefix + hex64(checksum(body))) return false;

    std::istringstream lines(body);
    std::string line;
    if (!std::getline(lines, line) || line != kHeaderLine) return false;
    // Filled apart from `values`, so that a bad line further down leaves the caller's map empty. A
    // key that occurs twice keeps its last value.
    std::map<std::string, bool> read;
    while (std::getline(lines, line)) {
        std::size_t eq = line.find('=');
        if (eq == std::string::npos) return false;
        std::string key;
        if (!unescapeKey(line.substr(0, eq), key)) return false;
        std::string v = line.substr(eq + 1);
        if (v != "true" && v != "false") return false;
        read[key] = v == "true";
    }
    values = std::move(read);
    return true;
}

bool Settings::flush() {
    ensureOpen();
    if (path_.empty()) return false;  // said so at open
    fs::path target(path_);
    fs::path dir = target.parent_path();
    // In the same folder because rename() cannot cross file systems.
    fs::path tmp = target;
    tmp += ".tmp";
    auto fail = [this](const std::string& why) {
        logLine(kEngineLogTag, "settings \"" + path_ + "\" not saved: " + why);
        return false;
    };
    if (damaged_) {
        if (!moveDamagedAside()) return fail("the file there is no store and cannot be moved aside: " + errnoText());
        damaged_ = false;
    }
    std::error_code ec;
    if (!dir.empty()) fs::create_directories(dir, ec);
    if (ec) return fail(ec.message());
    // A temporary left by an interrupted flush is simply overwritten.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return fail(errnoText());
    // Synced before the rename; otherwise a crash could leave the new name on a file whose data
    // never reached the disk.
    bool ok = writeAll(fd, serialize(values_)) && ::fsync(fd) == 0;
    // Saved now, as close() may change errno.
    std::string why = ok ? std::string() : errnoText();
    // close() stands first so that the descriptor is released even when the write failed.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(tmp.c_str(), target.c_str()) != 0) {
        // Still empty when close() or rename() was what failed; errno is read before unlink() can
        // change it.
        if (why.empty()) why = errnoText();
        ::unlink(tmp.c_str());
        return fail(why);
    }
    syncFolder(dir);
    return true;
}

}  // namespace eng
