/*
 * Checks that the static PlatformApi calls, and AdPoly on top of them, arrive at whichever host is
 * installed. The fixture installs a fresh recording host before each test, and the tests compare
 * its list of calls as text, order included. The host is shared by the whole process, so it is
 * replaced again after each test. The last test runs outside the fixture to look at the host used
 * when none is given.
 */
#include "engine/platform/PlatformApi.h"

#include <gtest/gtest.h>

#include "RecordingPlatformHost.h"
#include "engine/platform/AdPoly.h"
#include "engine/platform/LoggingPlatformHost.h"

class PlatformApiTest : public ::testing::Test {
protected:
    void SetUp() override { PlatformApi::setHost(host); }
    void TearDown() override { PlatformApi::setHost(nullptr); }
    std::shared_ptr<RecordingPlatformHost> host = std::make_shared<RecordingPlatformHost>();
};

TEST_F(PlatformApiTest, EachCallReachesItsHostMethod) {
    PlatformApi::onUserAgreed();
    PlatformApi::login();
    PlatformApi::initAdSdk(1);
    PlatformApi::loadInterstitialAd(AdProvider::Default);
    PlatformApi::showInterstitialAd(AdProvider::Default);
    PlatformApi::openUrl("https://example.com/agreement");
    PlatformApi::exitGame(1);
    // The host methods take plain ints, so AdProvider::Default shows up in the record as 0.
    EXPECT_EQ(host->calls, (std::vector<std::string>{
                               "onUserAgreed", "login", "initAdSdk 1", "loadInterAd 0", "showInterAd 0",
                               "openBrowser https://example.com/agreement", "exitGame 1"}));
}

TEST_F(PlatformApiTest, AdPolyUsesTheFirstAdNetwork) {
    AdPoly::getInstance()->loadInterAd();
    AdPoly::getInstance()->showInterAd();
    EXPECT_EQ(AdPoly::getInstance(), AdPoly::getInstance());
    EXPECT_EQ(host->calls, (std::vector<std::string>{"loadInterAd 0", "showInterAd 0"}));
}

TEST_F(PlatformApiTest, ConfigValueIsTheHostsOrNone) {
    host->config["ratetimes"] = "3";
    host->config["blank"] = "";
    EXPECT_EQ(PlatformApi::getConfigParams("ratetimes"), std::optional<std::string>("3"));
    // A blank value has to come through as an empty string; only a key the host does not know, or
    // a null key, gives no value.
    EXPECT_EQ(PlatformApi::getConfigParams("blank"), std::optional<std::string>(""));
    EXPECT_EQ(PlatformApi::getConfigParams("missing"), std::nullopt);
    EXPECT_EQ(PlatformApi::getConfigParams(nullptr), std::nullopt);
}

TEST_F(PlatformApiTest, AnalyticsCallsAndNullArgumentsReachNobody) {
    PlatformApi::event("room_normal");
    PlatformApi::reportScore(12000, "marlowtide");
    PlatformApi::openUrl(nullptr);
    PlatformApi::event(nullptr);
    PlatformApi::reportScore(0, nullptr);
    EXPECT_TRUE(host->calls.empty());
}

TEST(PlatformApiDefaultHost, WithoutAHostCallsOnlyLog) {
    PlatformApi::setHost(nullptr);
    // Setting a null host puts a logging host in its place, so getHost still returns an object and
    // the calls below have somewhere to go.
    EXPECT_NE(dynamic_cast<LoggingPlatformHost*>(PlatformApi::getHost().get()), nullptr);
    PlatformApi::login();
    PlatformApi::exitGame(1);
    PlatformApi::openUrl("https://example.com");
    EXPECT_EQ(PlatformApi::getConfigParams("ratetimes"), std::nullopt);
}
