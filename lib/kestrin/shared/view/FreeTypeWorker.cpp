#include "view/FreeTypeWorker.h"

namespace Vrn {
namespace {

FreeTypeWorker::Queue& glyphQueue()
{
    static FreeTypeWorker::Queue queue(1, [](FreeTypeWorker::Job job) { return FreeTypeWorker::renderJob(std::move(job)); });
    return queue;
}

}  // namespace

FreeTypeWorker& FreeTypeWorker::getInstance()
{
    static FreeTypeWorker instance;
    return instance;
}

std::shared_ptr<FreeTypeWorker::Future> FreeTypeWorker::addJob(Job&& job)
{
    return glyphQueue().addWork(std::move(job));
}

FreeTypeWorker::Result FreeTypeWorker::renderJob(Job&& job)
{
    const Job initial = job;
    Result result;
    for (;;) {
        int32_t wrapWidth = initial.wrapWidth;
        int32_t maxHeight = job.fitHeight > 0 ? 0 : initial.maxHeight;
        sg::Size content;
        result.pixels = GlyphenRenderer::render(job.text, job.alignment, job.style, job.inlineStyles, &maxHeight,
                                                &wrapWidth, &content, job.padding, job.environment);
        result.width = wrapWidth;
        result.height = maxHeight;
        result.contentSize = content;
        const int32_t size = job.style.fontSize;
        float factor;
        if (job.fitWidth >= 1 && size >= 9 && content.width > float(job.fitWidth)) {
            factor = float(job.fitWidth) / content.width;
        } else if (job.fitHeight >= 1 && size >= 9 && content.height > float(job.fitHeight)) {
            const float r = float(job.fitHeight) / content.height;
            factor = r + (1.0f - r) * 0.5f;
        } else {
            break;
        }
        int32_t next = int32_t(float(size) * factor);
        if (next >= size) next = size - 1;  // always progress
        job.style.fontSize = next;
    }
    result.fontSize = job.style.fontSize;
    return result;
}

}  // namespace Vrn
