/*
 * Draws a graph text through the Graphviz library into an image held in memory. A call holds the
 * lock from start to end, and meanwhile the library's messages are collected in a local string
 * that explains a failure. The text is parsed, laid out and rendered, then the layout is freed
 * before the graph is closed.
 */
#include "fleet/NetworkPicture.h"

#include <memory>
#include <mutex>

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include "platform/UiText.h"

namespace olk::fleet {
namespace {

// Graphviz's context and error reporting are process-wide.
std::mutex gGraphvizLock;
// Points to the running call's local string and is null between calls; it is changed only under
// the lock.
std::string* gErrors = nullptr;

int collectError(char* message) {
    // Appended, so that all the messages of one drawing are kept.
    if (gErrors != nullptr) *gErrors += message;
    return 0;
}

const char* formatName(PictureFormat format) {
    return format == PictureFormat::Svg ? "svg" : "png";
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

} // namespace

bool drawNetworkPicture(const std::string& dot, PictureFormat format, std::string& image,
                        std::string& error) {
    const std::lock_guard<std::mutex> lock(gGraphvizLock);
    std::string messages;
    gErrors = &messages;
    agseterrf(&collectError);
    const agerrlevel_t previousLevel = agseterr(AGERR);
    // Restores the error handling on each way out. It is declared before the graph and therefore
    // destroyed after it, so messages raised while the graph closes still find the string.
    struct Cleanup {
        agerrlevel_t level;
        ~Cleanup() {
            agseterr(level);
            agseterrf(nullptr);
            gErrors = nullptr;
        }
    } cleanup{previousLevel};

    // One context for the process: the text layout plugin keeps pointers into the context's font
    // table from one drawing to the next, so a context freed after a drawing leaves them dangling.
    static GVC_t* const context = gvContext();
    if (context == nullptr) {
        error = platform::uiText(OLK_TEXT("Messages", "Graphviz could not be started"));
        return false;
    }
    const std::unique_ptr<Agraph_t, int (*)(Agraph_t*)> graph(agmemread(dot.c_str()), &agclose);
    if (!graph) {
        error = platform::filledText(
            OLK_TEXT("Messages", "the network picture is not a graph Graphviz can read: %1"),
            {trimmed(messages)});
        return false;
    }
    if (gvLayout(context, graph.get(), "dot") != 0) {
        error = platform::filledText(
            OLK_TEXT("Messages", "Graphviz could not lay out the network picture: %1"), {trimmed(messages)});
        return false;
    }
    char* data = nullptr;
    unsigned int length = 0;
    const int rendered = gvRenderData(context, graph.get(), formatName(format), &data, &length);
    if (rendered == 0 && data != nullptr) image.assign(data, length);
    // The bytes belong to the library, so they were copied into the image first.
    gvFreeRenderData(data);
    gvFreeLayout(context, graph.get());
    if (rendered != 0 || image.empty()) {
        error =
            platform::filledText(OLK_TEXT("Messages", "Graphviz could not draw the network picture as %1"),
                                 {formatName(format)}) +
            (messages.empty() ? "" : ": " + trimmed(messages));
        return false;
    }
    return true;
}

} // namespace olk::fleet
