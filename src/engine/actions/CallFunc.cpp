#include "engine/actions/CallFunc.h"

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
    return RefPtr<CallFunc>(new CallFunc(std::move(function)));
}

void CallFunc::start(Node* target) {
    TimedAction::start(target);
    called_ = false;
}

void CallFunc::update(float) {
    if (called_) return;
    called_ = true;
    if (!function_) return;
    // A copy, so the call may drop the last hold on this action safely.
    std::function<void()> function = function_;
    function();
}
