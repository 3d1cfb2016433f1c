#pragma once
// Catches what the process writes to its standard error (file descriptor 2, so also what C
// libraries print), from construction until text().
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

class StderrCapture {
public:
    explicit StderrCapture(std::string file) : file_(std::move(file)) {
        std::fflush(stderr);
        terminal_ = dup(2);
        if (FILE* f = std::fopen(file_.c_str(), "w")) {
            dup2(fileno(f), 2);
            std::fclose(f);
        }
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    ~StderrCapture() { restore(); }

    // Puts the terminal back and gives what was written meanwhile.
    std::string text() {
        restore();
        std::ifstream in(file_);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

private:
    void restore() {
        if (terminal_ < 0) return;
        std::fflush(stderr);
        dup2(terminal_, 2);
        close(terminal_);
        terminal_ = -1;
    }
    std::string file_;
    int terminal_ = -1;
};
