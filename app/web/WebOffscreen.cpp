// The browser has no offscreen software renderer: the script driver's screenshot commands (in the
// test build) say so; browser tests take their screenshots from the page instead.
#include "platform/sdl/SdlBackend.h"

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(const std::string&, std::string* error) {
    if (error) *error = "the web build takes no screenshots itself (the browser does)";
    return nullptr;
}
