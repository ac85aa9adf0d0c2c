#include "common/Scene/AsyncUtils.h"

namespace Vrn {

scene_ptr<AsyncChain> AsyncChain::create()
{
    auto* chain = new AsyncChain();
    chain->autorelease();
    return scene_ptr<AsyncChain>(chain);
}

void AsyncChain::add(Step step)
{
    retain();  // the step's reference
    m_functions.push_back(std::move(step));
    if (m_functions.size() == 1) onAsyncComplete();
}

void AsyncChain::onAsyncComplete()
{
    if (m_functions.empty()) return;
    // The head stays queued while it runs; a copy is called so the queue may change meanwhile.
    const Step head = m_functions.front();
    head([this] { finishHead(); });
}

void AsyncChain::finishHead()
{
    if (!m_functions.empty()) m_functions.pop_front();
    onAsyncComplete();
    release();  // may destroy the chain
}

}  // namespace Vrn
