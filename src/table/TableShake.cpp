#include "table/TableShake.h"

#include <iterator>
#include <utility>
#include <vector>

#include "engine/Device.h"
#include "engine/Node.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "table/DDZAudioMgr.h"

void TableShake::shake(Node& table) {
    if (table.getActionByTag(kActionTag)) return;
    // Out, across and back twice: the steps add up to nothing, so the table ends where it began.
    constexpr float kSteps[] = {1.0f, -2.0f, 2.0f, -2.0f, 1.0f};
    constexpr float kStepSeconds = kSeconds / static_cast<float>(std::size(kSteps));
    std::vector<RefPtr<TimedAction>> moves;
    for (float step : kSteps) moves.push_back(MoveBy::create(kStepSeconds, Vec2(step * kAmplitude, 0.0f)));
    RefPtr<Sequence> action = Sequence::create(std::move(moves));
    action->setTag(kActionTag);
    table.runAction(action);
}

bool TableShake::isWanted() {
    return DDZAudioMgr::getInstance()->getVibrateEnable() && !Device::canVibrate();
}
