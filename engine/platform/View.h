#pragma once
// The platform's window (or surface) as the game sees it: its frame size in pixels and the design
// resolution stretched onto it. The desktop and Android shells install theirs; without one, a
// headless view of the design size stands in.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Types.h"

namespace eng {

class View {
public:
    virtual ~View() = default;
    virtual Size getFrameSize() const = 0;
    virtual const std::string& getTitle() const = 0;
    // Exact fit: each axis stretched on its own. Tells the director how view points map.
    virtual void setDesignResolutionSize(float width, float height);
    void setDisplayStats(bool shown) { displayStats_ = shown; }
    bool isDisplayStats() const { return displayStats_; }

    static View* current();
    static void setCurrent(std::unique_ptr<View> view);
    // How the shell makes a window when the game asks for one ("MyGame").
    static void setFactory(std::function<std::unique_ptr<View>(const std::string& title)> factory);
    static std::unique_ptr<View> createWithName(const std::string& title);

private:
    bool displayStats_ = false;
};

class HeadlessView : public View {
public:
    explicit HeadlessView(std::string title, Size frame = {768, 1024}) : title_(std::move(title)), frame_(frame) {}
    Size getFrameSize() const override { return frame_; }
    const std::string& getTitle() const override { return title_; }

private:
    std::string title_;
    Size frame_;
};

}  // namespace eng
