/*
 * Checks what a launch puts over the home screen: an agreement that must be accepted and, under
 * it, an anti-gambling notice. Launch tests run the home scene with its notices, tap through the
 * headless backend, then compare the children of the running scene, the stored agreement flag and
 * the calls kept by the recording host. The flag decides which path is taken, so tests of a later
 * launch set it before the scene is built. Host calls are compared as whole lists, so an extra
 * call or a changed order fails too.
 */
#include <gtest/gtest.h>

#include "HomeTestBench.h"
#include "engine/widgets/RichText.h"
#include "home/HomeLinks.h"
#include "home/HomeNoticeLayer.h"
#include "home/UserAgreedLayer.h"
#include "profile/StoredKeys.h"

namespace {

class LaunchNoticesTest : public HomeTestBench {
protected:
    // The notice is dereferenced unchecked, so it must be on the scene; an index past the last
    // button throws from at().
    MenuItem* button(NoticeLayer* notice, int index) const {
        return notice->getButtons()->getItems().at(index);
    }
    MenuItem* agreeButton() const { return button(findOnScene<UserAgreedLayer>(), 1); }
    MenuItem* refuseButton() const { return button(findOnScene<UserAgreedLayer>(), 0); }
    // Where the link to url is drawn, in world design points.
    Vec2 linkCentre(RichText* text, const std::string& url) const {
        // Link boxes are in the text's own coordinates, while findLinkAt is given a world point.
        // The first box whose centre resolves to url wins. With no match the failure is recorded
        // but the test runs on, and the caller taps at (0, 0).
        for (const Rect& box : text->getLinkBoxes()) {
            const Vec2 centre = text->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY()));
            if (text->findLinkAt(centre) == url) return centre;
        }
        ADD_FAILURE() << "no link to " << url;
        return {};
    }
};

TEST_F(LaunchNoticesTest, FirstLaunchShowsBothNoticesAndCallsNoHost) {
    runHome(true);
    HomeNoticeLayer* notice = findOnScene<HomeNoticeLayer>();
    UserAgreedLayer* agreement = findOnScene<UserAgreedLayer>();
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(agreement, nullptr);
    EXPECT_EQ(notice->getLocalZOrder(), 1000);
    EXPECT_EQ(agreement->getLocalZOrder(), 2000);
    EXPECT_TRUE(host_->calls.empty());
}

TEST_F(LaunchNoticesTest, AgreeingStoresTheFlagAndStartsTheHostInOrder) {
    runHome(true);
    tap(agreeButton());
    EXPECT_EQ(host_->calls, (std::vector<std::string>{"onUserAgreed", "login", "initAdSdk 1"}));
    EXPECT_TRUE(store_->getBool(StoredKeys::kIsUserAgreed, false));
    EXPECT_EQ(findOnScene<UserAgreedLayer>(), nullptr);
    EXPECT_NE(findOnScene<HomeNoticeLayer>(), nullptr);
}

TEST_F(LaunchNoticesTest, RefusingAsksTheHostToExitAndTheNoticeStays) {
    runHome(true);
    tap(refuseButton());
    // The recording host only writes the request down, so the test process lives on and can check
    // that nothing was stored.
    EXPECT_EQ(host_->calls, std::vector<std::string>{"exitGame 1"});
    EXPECT_NE(findOnScene<UserAgreedLayer>(), nullptr);
    EXPECT_FALSE(store_->getBool(StoredKeys::kIsUserAgreed, false));
}

// The agreement lies on top: the anti-gambling notice under it and the home screen under both
// hear nothing until it is accepted.
TEST_F(LaunchNoticesTest, OnlyTheTopNoticeTakesTouches) {
    runHome(true);
    HomeNoticeLayer* notice = findOnScene<HomeNoticeLayer>();
    MenuItem* dismiss = button(notice, 0);
    // Taken once so that both taps land on the same point: the first must do nothing under the
    // agreement, the second must close the notice.
    const Vec2 dismissAt = centreOf(*dismiss);
    tapAt(dismissAt);
    tap(homeLayer()->getRoomMenu()->getItems().at(0));
    tap(homeLayer()->getPanelMenu()->getItems().at(1));
    // Outlasts a 0.5 s scene change, so a tap that wrongly got through would show as a table built
    // or as homeLayer() returning null.
    settle();
    EXPECT_NE(findOnScene<HomeNoticeLayer>(), nullptr);
    EXPECT_EQ(tablesBuilt_, 0);
    EXPECT_NE(homeLayer(), nullptr);

    tap(agreeButton());
    tapAt(dismissAt);
    EXPECT_EQ(findOnScene<HomeNoticeLayer>(), nullptr);
    // With both notices gone the home screen answers again.
    tap(homeLayer()->getRoomMenu()->getItems().at(0));
    settle();
    EXPECT_EQ(tablesBuilt_, 1);
}

TEST_F(LaunchNoticesTest, ALaterLaunchShowsOnlyTheAntiGamblingNoticeAndStartsTheHost) {
    store_->setBool(StoredKeys::kIsUserAgreed, true);
    // Reopening reads the flag back from the file, and it must come before runHome so the screens
    // use the new profile.
    openStore();
    runHome(true);
    EXPECT_NE(findOnScene<HomeNoticeLayer>(), nullptr);
    EXPECT_EQ(findOnScene<UserAgreedLayer>(), nullptr);
    // No "onUserAgreed" here: that call belongs to the moment of accepting, not to each launch.
    EXPECT_EQ(host_->calls, (std::vector<std::string>{"login", "initAdSdk 1"}));
}

TEST_F(LaunchNoticesTest, AcceptingOnceHidesTheAgreementAtEveryLaterLaunch) {
    runHome(true);
    tap(agreeButton());
    for (int launch = 0; launch < 2; ++launch) {
        openStore();
        RefPtr<DDZHomeScene> scene = DDZHomeScene::create();
        LaunchNotices::showOn(*scene);
        int agreements = 0, notices = 0;
        // This scene is never run, so its children are counted directly; findOnScene would search
        // the first launch's scene, which is still running.
        for (const auto& child : scene->getChildren()) {
            agreements += dynamic_cast<UserAgreedLayer*>(child.get()) != nullptr;
            notices += dynamic_cast<HomeNoticeLayer*>(child.get()) != nullptr;
        }
        EXPECT_EQ(agreements, 0);
        EXPECT_EQ(notices, 1);
    }
}

TEST_F(LaunchNoticesTest, AntiGamblingNoticeClosesWithItsButton) {
    store_->setBool(StoredKeys::kIsUserAgreed, true);
    runHome(true);
    // Drops the "login" and "initAdSdk 1" recorded at launch, so the last check covers the closing
    // tap alone.
    host_->calls.clear();
    tap(button(findOnScene<HomeNoticeLayer>(), 0));
    EXPECT_EQ(findOnScene<HomeNoticeLayer>(), nullptr);
    EXPECT_TRUE(host_->calls.empty());
}

TEST_F(LaunchNoticesTest, LinksInTheAgreementOpenTheirPagesAndLeaveItOpen) {
    runHome(true);
    UserAgreedLayer* agreement = findOnScene<UserAgreedLayer>();
    RichText* body = agreement->getBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getLinkBoxes().empty(), false);
    testing::internal::CaptureStdout();
    tapAt(linkCentre(body, HomeLinks::getAgreementUrl()));
    tapAt(linkCentre(body, HomeLinks::getPrivacyUrl()));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(host_->calls,
              (std::vector<std::string>{std::string("openBrowser ") + HomeLinks::getAgreementUrl(),
                                        std::string("openBrowser ") + HomeLinks::getPrivacyUrl()}));
    EXPECT_NE(printed.find(std::string("url = ") + HomeLinks::getAgreementUrl() + "\n"), std::string::npos);
    EXPECT_NE(findOnScene<UserAgreedLayer>(), nullptr);
}

TEST_F(LaunchNoticesTest, ReturningHomeLaterShowsNoNotice) {
    // With the flag unset a launch would show both notices, so their absence comes from
    // runHome(false) skipping the launch step.
    store_->setBool(StoredKeys::kIsUserAgreed, false);
    runHome(false);
    EXPECT_EQ(findOnScene<HomeNoticeLayer>(), nullptr);
    EXPECT_EQ(findOnScene<UserAgreedLayer>(), nullptr);
    EXPECT_TRUE(host_->calls.empty());
}

TEST_F(LaunchNoticesTest, AgreementBodyReadsAsOneSentence) {
    runHome(true);
    EXPECT_EQ(
        findOnScene<UserAgreedLayer>()->getBodyText(),
        "欢迎使用Quillmoor游戏，本游戏适用于18+年龄，如果您已满18+，请仔细阅读《用户协议》《隐私政策》, "
        "本游戏禁止任何形式的赌博行为，祝您游戏愉快!");
}

}  // namespace
