// Fonts through the label's loader: open, measure and render a text at a few sizes.
#include "FuzzSupport.h"
#include "engine/core/Ref.h"
#include "engine/nodes/Label.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (fuzz::quietLog(), true);
    (void)ready;
    fuzz::serveAsAsset("fuzz.ttf", data, size);
    for (float points : {12.0f, 40.0f}) {
        eng::RefPtr<eng::Label> label(eng::Label::create("Loading... 0%", "fuzz.ttf", points));
        label->setString("Ab 9%");
    }
    eng::AutoreleasePool::instance().drain();
    // Opened fonts are cached by name: the next input must be read afresh.
    eng::Label::closeFonts();
    return 0;
}
