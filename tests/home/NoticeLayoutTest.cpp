// The notices' texts never overlap: the body keeps its place under the title when it fits
// there, and a body too tall for the room between the title and the buttons (the age notice)
// is moved and shrunk into it.
#include <gtest/gtest.h>

#include "HomeTestBench.h"
#include "engine/Label.h"
#include "engine/widgets/RichText.h"
#include "home/AgePromptLayer.h"
#include "home/HomeNoticeLayer.h"
#include "home/UserAgreedLayer.h"

namespace {

class NoticeLayoutTest : public HomeTestBench {
protected:
    // Top of the button row in the panel's coordinates.
    static float buttonsTop(const NoticeLayer& notice) {
        const Menu* menu = notice.getButtons();
        float top = menu->getPositionY();
        for (const MenuItem* item : menu->getItems())
            top = std::max(top, menu->getPositionY() + item->getBoundingBox().getMaxY());
        return top;
    }

    void expectClear(const NoticeLayer& notice, const char* name) {
        ASSERT_NE(notice.getTitle(), nullptr) << name;
        ASSERT_NE(notice.getBody(), nullptr) << name;
        const Rect body = notice.getBody()->getBoundingBox();
        const Rect title = notice.getTitle()->getBoundingBox();
        EXPECT_LE(body.getMaxY(), title.getMinY()) << name << ": body under the title";
        EXPECT_GE(body.getMinY(), buttonsTop(notice)) << name << ": body above the buttons";
        EXPECT_GT(body.size.height, 0.0f) << name;
    }
};

TEST_F(NoticeLayoutTest, BodiesClearTheTitleAndTheButtons) {
    runHome();
    RefPtr<AgePromptLayer> age = AgePromptLayer::create();
    RefPtr<HomeNoticeLayer> notice = HomeNoticeLayer::create();
    RefPtr<UserAgreedLayer> agreement = UserAgreedLayer::create();
    expectClear(*age, "age");
    expectClear(*notice, "anti-gambling");
    expectClear(*agreement, "agreement");
}

// A body that fits keeps the place and the size it was given.
TEST_F(NoticeLayoutTest, ABodyThatFitsKeepsItsPlace) {
    runHome();
    RefPtr<UserAgreedLayer> agreement = UserAgreedLayer::create();
    const RichText* body = agreement->getBody();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->getPositionY(), 195.0f);
    EXPECT_FLOAT_EQ(body->getScaleX(), 1.0f);
}

}  // namespace
