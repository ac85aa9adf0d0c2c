#pragma once
// The glyph worker: one process-wide queue with exactly one thread that renders label texts.
// A label packs a Job (copies of everything the renderer needs), keeps the returned future
// holder and takes the Result on the main thread; releasing the holder before the thread takes
// the job cancels it. The step that shrinks the font until the text fits runs here.

#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "common/WorkerQueue.h"
#include "math/Size.h"
#include "view/GlyphenRenderer.h"

namespace Vrn {

class FreeTypeWorker {
public:
    struct Job {
        std::string text;
        int32_t alignment = 0;
        TextStyle style;
        InlineStyleMap inlineStyles;
        int32_t wrapWidth = 0;   // pixels, 0 = none; the bitmap width after the render
        int32_t maxHeight = 0;   // pixels, 0 = none; the bitmap height after the render
        int32_t fitWidth = 0;    // pixels the text must fit, 0 = no limit
        int32_t fitHeight = 0;
        int32_t padding = 1;     // points
        GlyphenRenderer::Environment environment;  // the main thread's scale and GL facts
    };
    struct Result {
        PixelArray pixels;
        int32_t width = 0;
        int32_t height = 0;
        sg::Size contentSize;
        int32_t fontSize = 0;
    };
    using Queue = WorkerQueue<Result(Job)>;
    using Future = Queue::Future;

    static FreeTypeWorker& getInstance();

    std::shared_ptr<Future> addJob(Job&& job);
    // The work function: renders, shrinking the font while it is at least 9 points and the text
    // does not fit.
    static Result renderJob(Job&& job);

private:
    FreeTypeWorker() = default;
};

}  // namespace Vrn
