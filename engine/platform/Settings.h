#pragma once
// Stored settings: booleans under string keys, kept in one text file.
//
// File: a header line, one `key=true|false` line per key (keys %-escaped), and a last line with
// a checksum of everything above it, so that a cut-off or damaged file is recognised.
// A damaged or unreadable file reads as empty (one log line). flush() writes a temporary file in
// the same folder, syncs it and renames it over the old one, so a crash leaves either the old or
// the new state. A file that did not read as a store may be someone's own (a wrong --settings):
// before the first flush replaces it, it is moved aside to "<name>.damaged" (or .damaged.N), never
// overwritten.
#include <map>
#include <string>

namespace eng {

class Settings {
public:
    static Settings& instance();

    // Uses the store at `path` (an empty path means defaultPath()) and reads it now. Unflushed
    // changes to the previous store are dropped. With no path at all nothing is stored (one log
    // line); the values live in memory for the session.
    void open(const std::string& path = {});
    // $XDG_DATA_HOME/care-game/settings.txt, else ~/.local/share/care-game/settings.txt; empty
    // when neither names an absolute folder (the working folder is no place for it).
    static std::string defaultPath();
    const std::string& path();

    // The first use without open() opens the default store.
    bool getBool(const std::string& key, bool defaultValue);
    void setBool(const std::string& key, bool value);
    // Makes the current state durable. False (and one log line) when it could not be written;
    // the values stay in memory either way.
    bool flush();

    // The file format, exposed for tests of damaged files.
    static std::string escapeKey(const std::string& key);
    static bool unescapeKey(const std::string& text, std::string& key);
    static std::string serialize(const std::map<std::string, bool>& values);
    // False when the text is not a whole, undamaged store; `values` is then left empty.
    static bool parse(const std::string& text, std::map<std::string, bool>& values);

private:
    void ensureOpen();
    void load();
    bool moveDamagedAside();

    std::string path_;
    bool opened_ = false;
    // The file at path_ is not ours to overwrite until it has been moved aside.
    bool damaged_ = false;
    std::map<std::string, bool> values_;
};

}  // namespace eng
