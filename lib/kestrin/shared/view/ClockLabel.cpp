#include "view/ClockLabel.h"

#include <algorithm>
#include <new>

#include "common/CLog.h"
#include "common/DLog.h"
#include "common/DurationFormat.h"
#include "common/JsonMap.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/Notif/NC.h"
#include "core/EngineNotes.h"
#include "model/Player.h"
#include "model/TimedPromo/TimedPromoManager.h"
#include "view/Label.h"

namespace Vrn {

namespace {

int64_t toMilliseconds(float seconds)
{
    return static_cast<int64_t>(seconds * 1000.0f);
}

std::string repeated(const std::string& piece, int count, const std::string& separator)
{
    std::string pattern;
    for (int i = 0; i < count; ++i) {
        if (i > 0) pattern += separator;
        pattern += piece;
    }
    return pattern;
}

}  // namespace

scene_ptr<ClockLabel> ClockLabel::create(const JsonMap& entry, int64_t seconds, bool countDown)
{
    auto* clock = new (std::nothrow) ClockLabel();
    if (!clock) VRN_FAIL("Invalid clock label allocation");
    clock->autorelease();
    scene_ptr<ClockLabel> held(clock);

    const std::string format = entry.getStringOr("format", "");
    if (format == "suffixed") clock->m_format = Suffixed;
    else if (format == "colon") clock->m_format = Colon;
    clock->m_resolution = entry.getIntOr("resolution", 3);

    const int parts = clock->m_format == Split ? std::max(clock->m_resolution, 0) : 1;
    if (clock->m_format == Split) clock->m_spacing = entry.getIntOr("spacing", 20);
    for (int i = 0; i < parts; ++i) {
        scene_ptr<Label> label = Label::createFromJson(entry, Label::Async);
        if (!label) continue;
        label->setPositionX(label->getPositionX() + float(i * clock->m_spacing));
        clock->attachChild(label.get());
        clock->m_partLabels.push_back(label);
    }

    clock->setDuration(countDown, float(seconds));
    if (seconds > 0) clock->start();
    clock->update(0.0f);
    return held;
}

ClockLabel::ClockLabel() : AugmentedNode(this) {}

ClockLabel::~ClockLabel() = default;

scene_ptr<ClockLabel> ClockLabel::createFromJson(const JsonMap& entry)
{
    const auto seconds = static_cast<int64_t>(entry.getDoubleOr("time-remaining", 0.0));
    scene_ptr<ClockLabel> clock = create(entry, seconds, true);
    const std::string promoId = entry.getStringOr("timed-promo-id", "");
    if (!promoId.empty()) {
        clock->m_promoId = promoId;
        clock->syncWithPromo();
        clock->start();
    }
    Notif::NC<Notif::Generic>::instance().subscribe<ShortSleepNote>(
        LifetimeCallback<void(const ShortSleepNote&)>(&ClockLabel::onShortSleep, *clock));
    return clock;
}

void ClockLabel::setDuration(bool countDown, float seconds)
{
    const int64_t ms = toMilliseconds(seconds);
    m_start = countDown ? ms : 0;
    m_end = countDown ? 0 : ms;
    m_current = m_start;
    m_countingDown = m_start > m_end;
}

void ClockLabel::start()
{
    if (!m_running) scheduleEveryFrame();
    m_running = true;
}

void ClockLabel::stop()
{
    if (m_running) stopEveryFrame();
    m_running = false;
}

void ClockLabel::setStaticText(const std::string& text)
{
    stop();
    if (!m_partLabels.empty()) m_partLabels.front()->setText(text);
}

bool ClockLabel::syncWithPromo()
{
    if (m_promoId.empty()) return false;
    std::shared_ptr<Player> player = Player::getCurrentPlayer();
    if (!player || !player->getTimedPromoManager()) return false;
    const int64_t remaining = player->getTimedPromoManager()->getTimeRemaining(m_promoId);
    if (remaining == -1) return false;
    m_start = toMilliseconds(float(remaining));
    m_end = 0;
    m_current = m_start;
    m_countingDown = m_start > 0;
    return true;
}

void ClockLabel::applyScripts(sg::Node* root, const std::map<std::string, std::vector<std::string>>& scripts)
{
    LuaScriptManager& lua = LuaScriptManager::getInstance();
    for (const auto& [name, expressions] : scripts) {
        ClockLabel* clock = AugmentedNode::findChild<ClockLabel>(root, name);
        if (!clock) continue;
        for (const std::string& expression : expressions) {
            const LuaEvalResult result = lua.evaluateNumber(expression);
            if (!result.success) {
                VRN_CLOG("Formmatting clock-label %s with invalid lua %s. Predicate is il-formatted, or does not "
                         "evaluate to a number.",
                         name.c_str(), expression.c_str());
                continue;
            }
            clock->stop();
            clock->setDuration(true, float(result.number));
            clock->start();
        }
    }
}

float ClockLabel::getTotalWidth()
{
    float width = 0.0f;
    for (const scene_ptr<Label>& label : m_partLabels) width += label->getContentSize().width;
    if (!m_partLabels.empty()) width += float(m_partLabels.size() - 1) * float(m_spacing);
    return width;
}

float ClockLabel::getMaxHeight()
{
    float height = 0.0f;
    for (const scene_ptr<Label>& label : m_partLabels) height = std::max(height, label->getContentSize().height);
    return height;
}

void ClockLabel::update(float seconds)
{
    if (!m_running) return;
    const int64_t step = toMilliseconds(seconds);
    int64_t value = 0;
    if (m_countingDown) {
        if (m_end >= m_current) {
            stop();
            return;
        }
        m_current -= step;
        value = m_current - m_end;
    } else {
        if (m_current >= m_end) {
            stop();
            return;
        }
        m_current += step;
        value = m_current;
    }
    showSeconds(value / 1000);
}

void ClockLabel::showSeconds(int64_t seconds)
{
    if (m_partLabels.empty()) return;
    if (m_format == Colon) {
        m_partLabels.front()->setText(formatDuration(seconds, repeated("%C", m_resolution, ":"), false));
        return;
    }
    if (m_format == Suffixed) {
        m_partLabels.front()->setText(formatDuration(seconds, repeated("%cu", m_resolution, " "), false));
        return;
    }
    const std::string text = formatDuration(seconds, "%cu %cu", false);
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (true) {
        const std::size_t space = text.find(' ', from);
        pieces.push_back(text.substr(from, space == std::string::npos ? std::string::npos : space - from));
        if (space == std::string::npos) break;
        from = space + 1;
    }
    while (pieces.size() < m_partLabels.size()) pieces.insert(pieces.begin(), "00");
    for (std::size_t i = 0; i < m_partLabels.size(); ++i) m_partLabels[i]->setText(pieces[i]);
}

void ClockLabel::onShortSleep(const ShortSleepNote& note)
{
    if (syncWithPromo()) return;
    update(static_cast<float>(note.secondsAway));
}

void ClockLabel::cleanupNode()
{
    Notif::NC<Notif::Generic>::instance().unsubscribe(this);
    sg::Node::cleanupNode();
}

}  // namespace Vrn
