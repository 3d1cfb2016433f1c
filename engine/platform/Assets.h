#pragma once
// Asset files are looked up by name under one folder ("fonts/arial.ttf" lies in its subfolder).
#include <string>

namespace eng {

class Assets {
public:
    static void setRoot(const std::string& dir);
    static const std::string& root();
    // Full path of a named asset; names that try to leave the folder ("..", absolute) are refused
    // and give an empty string.
    static std::string fullPath(const std::string& name);
    static bool exists(const std::string& name);
};

}  // namespace eng
