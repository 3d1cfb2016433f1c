// The generated asset set against its manifest: every row well formed and listed once, every
// file present and decodable the way the game loads it, and every asset name in the game's code
// listed. Each check collects all its findings so a failure prints the whole list at once.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/nodes/ParticleDescription.h"
#include "engine/platform/Assets.h"

namespace eng {
namespace {
namespace fs = std::filesystem;

// CARE_TEST_DATA must lie two folders below the repository root. The two paths that follow are
// built from this one at start-up, and globals of one source file are set up from top to bottom,
// so this order has to stay.
const fs::path kRepo = fs::path(CARE_TEST_DATA) / ".." / "..";
const fs::path kManifestDir = kRepo / "assets" / "manifest";
const fs::path kGameDir = kRepo / "game";
// The header a manifest must have, and through its length the number of cells a row must have. The
// code reads cells by position, so a new or moved column means changing the indexes 0 to 4 as
// well.
const char* const kColumns[] = {"name", "kind", "width", "height", "why"};
const std::set<std::string> kKinds = {"image", "sound", "music", "particle", "font"};
// Decides which string literals in the code count as asset names. The comparison is
// case-sensitive.
const char* const kAssetExtensions[] = {".png", ".mp3", ".plist", ".ttf"};

struct Row {
    std::string file;  // manifest file name, for messages
    int line = 0;
    std::vector<std::string> cells;
    // The accessors do not check the row's length. Rows are kept as read, even short ones, so a
    // caller has to look at cells.size() first.
    const std::string& name() const { return cells[0]; }
    const std::string& kind() const { return cells[1]; }
};

std::string where(const Row& r) { return r.file + ":" + std::to_string(r.line); }

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) cells.push_back(cell);
    // getline reports no empty cell after a final tab, so it is added here. "Quiet.mp3", "sound"
    // and three empty cells are written with four tabs; the loop finds four cells and this line
    // adds the fifth. Without it an empty why column would be reported as a wrong column count.
    if (!line.empty() && line.back() == '\t') cells.emplace_back();
    return cells;
}

// Each item starts with its own line break, so the list can follow straight after a message, and
// an empty list adds nothing.
std::string joinLines(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& i : items) out += "\n  " + i;
    return out;
}

// Reads every *.tsv of a folder; problems with the files themselves (header) go to `problems`.
std::vector<Row> readManifest(const fs::path& dir, std::vector<std::string>& problems) {
    std::vector<Row> rows;
    std::vector<fs::path> files;
    // With an error code, a folder that can't be read gives an empty walk instead of an exception,
    // and is then reported as a problem.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".tsv") files.push_back(e.path());
    if (ec || files.empty()) problems.push_back("no manifest files in " + dir.string());
    // A folder walk has no fixed order. Sorting makes the messages the same on each run and
    // settles which of two duplicate rows counts as the first.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path);
        std::string line;
        int no = 0;
        while (std::getline(in, line)) {
            // Counted before any line is skipped, so the number matches what an editor shows.
            ++no;
            // Files with Windows line ends keep a carriage return here, which would otherwise
            // become part of the why cell and make an empty one look filled.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            auto cells = splitTabs(line);
            if (no == 1) {
                // The four-iterator form also compares lengths, so a header with a column too many
                // or too few fails. The rows below a wrong header are still read and checked.
                if (!std::equal(std::begin(kColumns), std::end(kColumns), cells.begin(), cells.end()))
                    problems.push_back(path.filename().string() + ": header is not name<TAB>kind<TAB>width<TAB>height<TAB>why");
                continue;
            }
            // A line of nothing but tabs and spaces counts as blank too, not as a row of empty
            // cells.
            if (line.find_first_not_of(" \t") == std::string::npos) continue;
            rows.push_back({path.filename().string(), no, cells});
        }
    }
    return rows;
}

bool isPositiveInt(const std::string& s) {
    // The order of the tests matters: stoi sees only one to five digits, so it can neither throw
    // nor overflow. Zero, also as "000", is refused at the end.
    return !s.empty() && s.size() < 6 && std::all_of(s.begin(), s.end(), ::isdigit) && std::stoi(s) > 0;
}

// Well-formed rows, names listed once across all files.
std::vector<std::string> rowProblems(const std::vector<Row>& rows) {
    std::vector<std::string> problems;
    std::map<std::string, std::string> firstSeen;
    for (const auto& r : rows) {
        // The checks below read cells up to index 4, so a row of another length is reported once
        // and left. Its name is not remembered for the duplicate check either.
        if (r.cells.size() != std::size(kColumns)) {
            problems.push_back(where(r) + ": " + std::to_string(r.cells.size()) + " columns, want 5");
            continue;
        }
        const std::string& name = r.name();
        // Names are joined to the asset folder. An absolute name would replace that folder and
        // ".." could climb out of it; the test for ".." is a plain text search, so "a..b.png" is
        // refused as well.
        if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos ||
            name.find('\\') != std::string::npos)
            problems.push_back(where(r) + ": bad asset name \"" + name + "\"");
        if (!kKinds.count(r.kind())) problems.push_back(where(r) + ": unknown kind \"" + r.kind() + "\"");
        // From here on nothing ends the round early, so one row can collect several problems.
        bool image = r.kind() == "image";
        if (image && !(isPositiveInt(r.cells[2]) && isPositiveInt(r.cells[3])))
            problems.push_back(where(r) + ": image " + name + " needs a pixel width and height");
        if (!image && !(r.cells[2].empty() && r.cells[3].empty()))
            problems.push_back(where(r) + ": " + name + " is not an image but has a size");
        if (r.cells[4].empty()) problems.push_back(where(r) + ": " + name + " says nothing in its why column");
        // emplace keeps the entry that is already there, so a third listing also points to the
        // first. The name alone is the key: Shared.mp3 as a sound in one file and as music in
        // another is a duplicate.
        auto [it, fresh] = firstSeen.emplace(name, where(r));
        if (!fresh) problems.push_back(where(r) + ": " + name + " already listed at " + it->second);
    }
    return problems;
}

// --- decoding, the way the game loads each kind ---------------------------------------------

class MediaSession {
public:
    MediaSession() {
        // Has to come before SDL_Init, which reads it to choose a driver. The last argument 0
        // leaves a driver already set in the environment alone.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        audio_ = SDL_Init(SDL_INIT_AUDIO) == 0;
        Mix_Init(MIX_INIT_MP3);
        // The mixer is opened only when SDL's audio came up, and audio_ stays true only when both
        // worked.
        audio_ = audio_ && Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        IMG_Init(IMG_INIT_PNG);
        // The destructor does not stop SDL_ttf, so a later session in the same process can find it
        // running and must not start it again.
        fonts_ = TTF_WasInit() || TTF_Init() == 0;
    }
    // The mixer device is closed before the audio system under it goes, and only when it was
    // opened.
    ~MediaSession() {
        if (audio_) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Reports the audio error first when both parts failed, and leaves why untouched when all is
    // well.
    bool ready(std::string& why) const {
        if (!audio_) why = std::string("audio (dummy driver) did not open: ") + SDL_GetError();
        else if (!fonts_) why = std::string("SDL_ttf did not start: ") + TTF_GetError();
        return audio_ && fonts_;
    }

private:
    bool audio_ = false, fonts_ = false;
};

std::string imageProblem(const fs::path& path, int width, int height) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return std::string("does not decode as an image: ") + IMG_GetError();
    std::string problem;
    // A width of 0 means that any size will do, which is how particle textures are checked.
    if (width > 0 && (s->w != width || s->h != height))
        problem = "is " + std::to_string(s->w) + " x " + std::to_string(s->h) + ", manifest says " +
                  std::to_string(width) + " x " + std::to_string(height);
    SDL_FreeSurface(s);
    return problem;
}

// Empty when the asset is fine, else what is wrong with it.
std::string assetProblem(const fs::path& assets, const Row& r) {
    const fs::path path = assets / r.name();
    std::error_code ec;
    // With an error code, a path that can't be looked up counts as missing instead of throwing.
    if (!fs::is_regular_file(path, ec)) return "missing";
    const std::string& kind = r.kind();
    if (kind == "image") return imageProblem(path, std::stoi(r.cells[2]), std::stoi(r.cells[3]));
    if (kind == "sound") {
        // The mixer converts the whole sound to the format of the open device while loading, so
        // this needs a live MediaSession. The length is read before the chunk is freed.
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        if (!c) return std::string("does not decode as a sound effect: ") + Mix_GetError();
        bool empty = c->alen == 0;
        Mix_FreeChunk(c);
        return empty ? "decodes to no samples" : "";
    }
    if (kind == "music") {
        // Loaded through the music call, not the one for sound effects, so a file is tried by the
        // way its kind is played.
        Mix_Music* m = Mix_LoadMUS(path.c_str());
        if (!m) return std::string("does not decode as music: ") + Mix_GetError();
        Mix_FreeMusic(m);
        return "";
    }
    if (kind == "font") {
        TTF_Font* f = TTF_OpenFont(path.c_str(), 24);
        if (!f) return std::string("does not open as a font: ") + TTF_GetError();
        int w = 0, h = 0;
        // Opening a font doesn't prove that it has usable glyphs. Measuring a text with letters,
        // digits, dots and a percent sign must give some width.
        bool sized = TTF_SizeUTF8(f, "Loading... 0%", &w, &h) == 0 && w > 0;
        TTF_CloseFont(f);
        return sized ? "" : "renders no text";
    }
    if (kind == "particle") {
        // The root is shared by the whole process and stays on this folder after the call. It must
        // be set before the next lines, because both the parser and fullPath() are given names
        // relative to it.
        Assets::setRoot(assets.string());
        auto d = ParticleDescription::load(r.name());
        if (!d) return "the particle parser refuses it (see the log line above)";
        // The checks run from the description to the picture it needs, and the first that fails is
        // the answer. The texture is then decoded too, so a particle row covers a file that may
        // have no row of its own.
        if (d->maxParticles <= 0) return "emits nothing (maxParticles 0)";
        if (d->textureFileName.empty()) return "names no texture";
        std::string tex = Assets::fullPath(d->textureFileName);
        if (tex.empty() || !fs::is_regular_file(tex, ec)) return "its texture " + d->textureFileName + " is missing";
        // A particle row has no size to compare with, hence the zeros.
        std::string p = imageProblem(tex, 0, 0);
        return p.empty() ? "" : "its texture " + d->textureFileName + " " + p;
    }
    return "unknown kind";
}

std::vector<std::string> assetProblems(const fs::path& assets, const std::vector<Row>& rows) {
    std::vector<std::string> problems;
    for (const auto& r : rows) {
        if (r.cells.size() != std::size(kColumns)) continue;  // reported by rowProblems
        std::string p = assetProblem(assets, r);
        if (!p.empty()) problems.push_back(r.name() + " (" + r.file + "): " + p);
    }
    return problems;
}

// --- asset names in the code -----------------------------------------------------------------

bool hasAssetExtension(const std::string& s) {
    for (const char* ext : kAssetExtensions) {
        std::string e(ext);
        // Strictly longer, so ".png" alone is not a name: there has to be something in front of
        // the extension.
        if (s.size() > e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

// String literals of a C++ source that name an asset. Comments are skipped; a glob pattern
// ("/assets/*.mp3", handed to the preload) and a bare extension are not names.
std::vector<std::string> assetLiterals(const std::string& src) {
    std::vector<std::string> out;
    for (size_t i = 0; i < src.size(); ++i) {
        if (src.compare(i, 2, "//") == 0) {
            i = src.find('\n', i);
            if (i == std::string::npos) break;
        } else if (src.compare(i, 2, "/*") == 0) {
            i = src.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
        } else if (src[i] == '\'') {
            // Character literals are passed over so that a quote in one, as in '"', doesn't open a
            // string. A backslash takes the next character with it, or '\'' would end too soon.
            for (++i; i < src.size() && src[i] != '\''; ++i)
                if (src[i] == '\\') ++i;
        } else if (src[i] == '"') {
            std::string lit;
            // A string also ends at the line break, so an unmatched quote can upset one line but
            // not the rest of the source.
            for (++i; i < src.size() && src[i] != '"' && src[i] != '\n'; ++i) {
                // Drops the backslash and keeps what follows, so an escaped quote becomes part of
                // the name and doesn't end it.
                if (src[i] == '\\' && i + 1 < src.size()) ++i;
                lit += src[i];
            }
            // front() needs a string that is not empty, which the extension test before it
            // ensures.
            if (hasAssetExtension(lit) && lit.find('*') == std::string::npos && lit.front() != '.')
                out.push_back(lit);
        }
    }
    return out;
}

// A literal with printf conversions ("Happy_%d.mp3", "CV_PanalTool_%02d.png") stands for every
// name it can print; it is known when at least one manifest name matches it.
bool literalKnown(const std::string& lit, const std::set<std::string>& names) {
    // Without a percent sign the name has to be listed exactly as written.
    if (lit.find('%') == std::string::npos) return names.count(lit) > 0;
    // Covers whole-number conversions with flags and a width, and plain %s. Another conversion,
    // such as %f, is not recognised and stays in the pattern as ordinary text.
    static const std::regex conversion(R"(%[-+ #0]*[0-9]*[diu]|%s)");
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    std::string pattern;
    std::sregex_iterator it(lit.begin(), lit.end(), conversion), end;
    size_t last = 0;
    for (; it != end; ++it) {
        // The text between conversions is taken literally: $& stands for the matched character,
        // and the backslash goes in front of it. "Happy_%d.mp3" becomes Happy_[0-9]+\.mp3, where
        // the dot matches nothing but a dot.
        pattern += std::regex_replace(lit.substr(last, size_t(it->position()) - last), special, R"(\$&)");
        // At least one character is required, so "Missing_%d.png" is not satisfied by
        // Missing_.png. The width is not enforced: %02d also matches a single digit.
        pattern += it->str() == "%s" ? ".+" : "[0-9]+";
        last = size_t(it->position() + it->length());
    }
    pattern += std::regex_replace(lit.substr(last), special, R"(\$&)");
    const std::regex re(pattern);
    // regex_match wants the whole name to fit, not a part of it.
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return std::regex_match(n, re); });
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Takes the name from rows with a wrong number of cells too, so a malformed row is not reported a
// second time as an unknown name in the code.
std::set<std::string> nameSet(const std::vector<Row>& rows) {
    std::set<std::string> names;
    for (const auto& r : rows)
        if (!r.cells.empty()) names.insert(r.name());
    return names;
}

// --- fixtures for the checks themselves ------------------------------------------------------

class TempDir {
public:
    TempDir() {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/asset_check_XXXXXX";
        path_ = mkdtemp(tmpl);
    }
    ~TempDir() {
        // Cleaning up with an error code keeps the destructor from throwing.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    void write(const std::string& name, const std::string& text) const {
        fs::create_directories((path_ / name).parent_path());
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before a check opens it.
        std::ofstream(path_ / name, std::ios::binary) << text;
    }

private:
    fs::path path_;
};

bool mentions(const std::vector<std::string>& problems, const std::string& what) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(what) != std::string::npos; });
}

// --- the checks on the real set ----------------------------------------------------------------

TEST(AssetManifest, RowsAreWellFormedAndEveryNameIsListedOnce) {
    std::vector<std::string> problems;
    auto rows = readManifest(kManifestDir, problems);
    auto more = rowProblems(rows);
    // Problems with the files and with their rows are put together, so a single failure shows
    // both.
    problems.insert(problems.end(), more.begin(), more.end());
    EXPECT_TRUE(problems.empty()) << problems.size() << " manifest problems:" << joinLines(problems);
}

TEST(AssetCheck, EveryManifestFileExistsAndDecodes) {
    MediaSession media;
    std::string why;
    // Without a working mixer every sound would be reported as broken, so the test stops here with
    // the real reason. media has to live until the last asset is decoded.
    ASSERT_TRUE(media.ready(why)) << why;
    std::vector<std::string> readProblems;
    auto rows = readManifest(kManifestDir, readProblems);
    // With no rows there would be nothing to find wrong, and the check would pass without looking
    // at a file.
    ASSERT_FALSE(rows.empty()) << joinLines(readProblems);
    auto problems = assetProblems(CARE_ASSETS_DIR, rows);
    EXPECT_TRUE(problems.empty()) << problems.size() << " of " << rows.size() << " assets are missing or broken in "
                                  << CARE_ASSETS_DIR << " (build them with tools/assets/build_assets.py):"
                                  << joinLines(problems);
}

TEST(AssetCheck, EveryAssetNameInTheGameCodeIsInTheManifest) {
    std::vector<std::string> readProblems;
    auto names = nameSet(readManifest(kManifestDir, readProblems));
    ASSERT_FALSE(names.empty()) << joinLines(readProblems);
    std::error_code ec;
    ASSERT_TRUE(fs::is_directory(kGameDir, ec)) << kGameDir;
    // A set, so a name used several times in one source is listed once. scanned counts every use,
    // so the two numbers in the message count different things.
    std::set<std::string> unknown;
    size_t scanned = 0;
    for (const auto& e : fs::recursive_directory_iterator(kGameDir, ec)) {
        auto ext = e.path().extension();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        for (const auto& lit : assetLiterals(readFile(e.path()))) {
            ++scanned;
            if (!literalKnown(lit, names))
                unknown.insert("\"" + lit + "\" in " + fs::relative(e.path(), kGameDir).string());
        }
    }
    std::vector<std::string> list(unknown.begin(), unknown.end());
    EXPECT_TRUE(list.empty()) << list.size() << " of " << scanned << " asset names in game/ are not in the manifest:"
                              << joinLines(list);
}

// --- the checks catch what they are for ----------------------------------------------------------

TEST(AssetCheckTools, ManifestCheckReportsEachKindOfBrokenRow) {
    TempDir dir;
    const std::string header = "name\tkind\twidth\theight\twhy\n";
    dir.write("a.tsv", header + "A.png\timage\t10\t20\tok\n"
                                "Shared.mp3\tsound\t\t\tok\n"
                                "NoSize.png\timage\t\t\tbutton\n"
                                "Short.png\timage\t10\n"
                                "Odd.xyz\tpicture\t\t\tok\n"
                                "Sized.mp3\tsound\t5\t5\tok\n"
                                "../up.png\timage\t1\t1\tok\n"
                                "Quiet.mp3\tsound\t\t\t\n");
    dir.write("b.tsv", header + "Shared.mp3\tmusic\t\t\tagain\n");
    dir.write("c.tsv", "file\tkind\n");
    std::vector<std::string> problems;
    auto rows = readManifest(dir.path(), problems);
    auto more = rowProblems(rows);
    problems.insert(problems.end(), more.begin(), more.end());
    for (const char* expected : {"c.tsv: header", "b.tsv:2: Shared.mp3 already listed at a.tsv:3",
                                 "image NoSize.png needs a pixel width", "a.tsv:5: 3 columns",
                                 "unknown kind \"picture\"", "Sized.mp3 is not an image but has a size",
                                 "bad asset name \"../up.png\"", "Quiet.mp3 says nothing"})
        EXPECT_TRUE(mentions(problems, expected)) << "missing: " << expected << joinLines(problems);
    // The correct row must not appear in any message, which would catch a check that complains
    // about everything.
    EXPECT_FALSE(mentions(problems, "A.png")) << joinLines(problems);
}

TEST(AssetCheckTools, DecodeCheckReportsMissingAndDamagedFiles) {
    MediaSession media;
    std::string why;
    ASSERT_TRUE(media.ready(why)) << why;
    TempDir dir;
    dir.write("broken.png", "not a png");
    dir.write("broken.mp3", std::string(64, '\0'));
    dir.write("broken.ttf", "not a font");
    dir.write("broken.plist", "<plist><dict><key>maxParticles</key>");
    // Complete enough to pass the parser and the particle count, so the check gets as far as the
    // texture that isn't there.
    dir.write("untextured.plist",
              "<plist><dict><key>maxParticles</key><integer>5</integer>"
              "<key>textureFileName</key><string>gone.png</string></dict></plist>");
    // The sizes default to empty, as they must be for anything but an image. The 4 x 4 of the
    // image rows is never compared, since those files fail before that.
    auto row = [](std::string name, std::string kind, std::string w = "", std::string h = "") {
        return Row{"t.tsv", 2, {std::move(name), std::move(kind), std::move(w), std::move(h), "test"}};
    };
    const struct {
        Row row;
        const char* expected;
    } cases[] = {
        {row("absent.png", "image", "4", "4"), "missing"},
        {row("broken.png", "image", "4", "4"), "does not decode as an image"},
        {row("broken.mp3", "sound"), "does not decode as a sound"},
        {row("broken.mp3", "music"), "does not decode as music"},
        {row("broken.ttf", "font"), "does not open as a font"},
        {row("broken.plist", "particle"), "parser refuses"},
        {row("untextured.plist", "particle"), "texture gone.png is missing"},
    };
    for (const auto& c : cases) {
        std::string p = assetProblem(dir.path(), c.row);
        EXPECT_NE(p.find(c.expected), std::string::npos) << c.row.name() << " as " << c.row.kind() << ": " << p;
    }
}

TEST(AssetCheckTools, CodeScanFindsNamesAndExpandsPrintfPatterns) {
    // A raw string, so the quotes and the backslash in it stand just as they would in a source
    // file.
    const std::string src = R"src(
        // "Commented.png" is not code
        auto a = Sprite::create("BV_Thumb_1.png");
        auto b = fmt("Happy_%d.mp3", n);            /* "Hidden.mp3" */
        auto c = fmt("CV_PanalTool_%02d.png", k);
        auto d = load("/assets/*.mp3");
        auto e = std::string("Tool_") + ".png";
        auto f = label("fonts/arial.ttf", 'x', "esc\"aped.plist");
        auto g = fmt("Missing_%d.png", 3);
    )src";
    // In the order of the source. Left out are the names in the two comments, the glob, the bare
    // ".png" and "Tool_", which has no extension. The escaped quote has lost its backslash.
    const std::vector<std::string> want = {"BV_Thumb_1.png", "Happy_%d.mp3", "CV_PanalTool_%02d.png",
                                           "fonts/arial.ttf", "esc\"aped.plist", "Missing_%d.png"};
    EXPECT_EQ(assetLiterals(src), want);

    // Happyx.mp3 and Missing_.png are there as near misses: a conversion that accepted letters or
    // nothing at all would let them through.
    const std::set<std::string> names = {"BV_Thumb_1.png", "Happy_2.mp3", "CV_PanalTool_07.png", "fonts/arial.ttf",
                                         "Happyx.mp3", "Missing_.png"};
    const struct {
        const char* literal;
        bool known;
    } cases[] = {
        {"BV_Thumb_1.png", true},      {"BV_Thumb_2.png", false}, {"Happy_%d.mp3", true},
        {"CV_PanalTool_%02d.png", true}, {"Missing_%d.png", false}, {"fonts/arial.ttf", true},
        {"Happy.%d.mp3", false},
    };
    for (const auto& c : cases) EXPECT_EQ(literalKnown(c.literal, names), c.known) << c.literal;
}

}  // namespace
}  // namespace eng
