/*
 * Keeps the current view and the view factory in function-local statics, built on first use.
 * createWithName() only makes a view: the caller owns it until it is handed to setCurrent().
 */
#include "engine/platform/View.h"

#include "engine/core/Director.h"

namespace eng {
namespace {
std::unique_ptr<View>& currentRef() {
    static std::unique_ptr<View> v;
    return v;
}
std::function<std::unique_ptr<View>(const std::string&)>& factoryRef() {
    static std::function<std::unique_ptr<View>(const std::string&)> f;
    return f;
}
}  // namespace

void View::setDesignResolutionSize(float, float) { Director::instance().setFrameSize(getFrameSize()); }

View* View::current() { return currentRef().get(); }
// Destroys the previous view, so pointers taken from current() earlier dangle.
void View::setCurrent(std::unique_ptr<View> view) { currentRef() = std::move(view); }
void View::setFactory(std::function<std::unique_ptr<View>(const std::string&)> factory) {
    factoryRef() = std::move(factory);
}

std::unique_ptr<View> View::createWithName(const std::string& title) {
    if (factoryRef()) {
        // A factory that returns null falls through to the headless view.
        if (auto v = factoryRef()(title)) return v;
    }
    return std::make_unique<HeadlessView>(title);
}

}  // namespace eng
