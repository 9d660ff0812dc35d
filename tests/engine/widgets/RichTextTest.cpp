/*
 * Puts a rich text with two links into a headless scene, sends touches to it and looks at which
 * addresses reach the handler, where the link boxes lie and what is drawn. A tap goes from a scene
 * point through the text's hit test to the link handler, which appends to opened_. The text's
 * lower left corner is at (100, 100), so a scene point is a text point plus 100 on both axes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetTestBench.h"
#include "engine/widgets/RichText.h"

namespace {

const Color3 kWhite = Color3::white();
const Color3 kLinkColour{118, 55, 34};

// "欢迎" then two links and a closing text, at 30 points: the headless backend makes every CJK
// character 30 wide and every line 36 high.
class RichTextTest : public WidgetTestBench {
protected:
    void SetUp() override {
        // The base set-up has to run first, since the scene used below comes from it.
        WidgetTestBench::SetUp();
        RefPtr<RichText> text = RichText::create();
        text->addTextRun("欢迎", kWhite, "Arial", 30.0f);
        text->addLinkRun("《用户协议》", kLinkColour, "Arial", 30.0f, "https://example.org/agreement");
        text->addLinkRun("《隐私政策》", kLinkColour, "Arial", 30.0f, "https://example.org/privacy");
        text->addTextRun("。", kWhite, "Arial", 30.0f);
        text->setAnchorPoint(Vec2(0.0f, 0.0f));
        text->setPosition(100, 100);
        text->setLinkHandler([this](const std::string& url) { opened_.push_back(url); });
        scene_->addChild(text);
        text_ = text.get();
    }

    // Borrowed: the scene keeps the text alive once the local reference in SetUp is gone, so this
    // is good only while the text stays in the scene.
    RichText* text_ = nullptr;
    std::vector<std::string> opened_;
};

TEST_F(RichTextTest, RunsAreLaidSideBySideAndLinksKnowTheirBoxes) {
    // 2 + 6 + 6 + 1 = 15 characters, brackets included, at 30 each.
    EXPECT_EQ(text_->getContentSize(), Size(450, 36));
    const std::vector<Rect> links = text_->getLinkBoxes();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0], Rect(60, 0, 180, 36));
    EXPECT_EQ(links[1], Rect(240, 0, 180, 36));
    // The first link covers x 60 to 240 and the second 240 to 420, so 61 and 419 lie just inside
    // the outer ends of the pair.
    EXPECT_EQ(text_->findLinkAt(Vec2(100 + 61, 110)), "https://example.org/agreement");
    EXPECT_EQ(text_->findLinkAt(Vec2(100 + 419, 110)), "https://example.org/privacy");
    EXPECT_EQ(text_->findLinkAt(Vec2(100 + 30, 110)), "");
    EXPECT_EQ(text_->findLinkAt(Vec2(100 + 100, 140)), "") << "above the line";
}

TEST_F(RichTextTest, TapOnALinkOpensItsAddress) {
    tap(Vec2(250, 118));
    tap(Vec2(400, 118));
    EXPECT_EQ(opened_,
              (std::vector<std::string>{"https://example.org/agreement", "https://example.org/privacy"}));
}

TEST_F(RichTextTest, TouchesOffTheLinksPassThrough) {
    int* behind = addBackstop();
    // In the text's own points these are x 20, before the first link, and x 440, after the second
    // ends at 420.
    tap(Vec2(120, 118));  // on "欢迎"
    tap(Vec2(540, 118));  // on "。"
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(*behind, 2);
    tap(Vec2(250, 118));
    EXPECT_EQ(*behind, 2) << "a touch on a link is swallowed";
}

TEST_F(RichTextTest, ReleasingOffThePressedLinkOpensNothing) {
    // A link opens only if the finger lifts on the link it pressed; neither another link nor empty
    // space will do.
    touchDown(Vec2(250, 118));
    touchMove(Vec2(400, 118));
    touchUp(Vec2(400, 118));  // on the other link
    touchDown(Vec2(250, 118));
    touchUp(Vec2(250, 300));  // nowhere
    EXPECT_TRUE(opened_.empty());
}

TEST_F(RichTextTest, LinksAreUnderlinedInTheirColour) {
    engine_->getDirector().requestRedraw();
    engine_->advance();
    int underlineVertices = 0;
    for (const DrawBatch& batch : backend_->batches) {
        // Glyphs are drawn with a texture, so batches without one hold the underlines.
        if (batch.texture != 0) continue;
        for (const DrawVertex& v : batch.vertices) {
            EXPECT_EQ(Color3(v.r, v.g, v.b), kLinkColour);
            ++underlineVertices;
        }
    }
    // One rectangle of two triangles for each link.
    EXPECT_EQ(underlineVertices, 2 * 6);
}

TEST_F(RichTextTest, WrappedLinkIsHitOnTheLineWhereItLands) {
    text_->setWrapWidth(300.0f);
    // Ten characters fit in 300, so the fifteen split into 10 and 5.
    EXPECT_EQ(text_->getLineCount(), 2);
    EXPECT_EQ(text_->getContentSize(), Size(300, 72));
    // Line one: 欢迎《用户协议》《隐 (the second link's start fits); line two holds the rest.
    const std::vector<Rect> links = text_->getLinkBoxes();
    ASSERT_EQ(links.size(), 3u);
    // The upper line starts at y 36. Eight characters come before the link, 8 * 30 = 240, and two
    // of its six fit; the other four open the lower line, 120 wide.
    EXPECT_EQ(links[1], Rect(240, 36, 60, 36));
    EXPECT_EQ(links[2], Rect(0, 0, 120, 36));
    tap(Vec2(100 + 20, 100 + 18));
    EXPECT_EQ(opened_, std::vector<std::string>{"https://example.org/privacy"});
}

TEST_F(RichTextTest, HandlerMayRemoveTheText) {
    text_->setLinkHandler([this](const std::string& url) {
        opened_.push_back(url);
        text_->removeFromParent();
    });
    // The text leaves the scene in the middle of its own touch handling, so the checks afterwards
    // go through opened_ and scene_ and leave text_ alone.
    tap(Vec2(250, 118));
    EXPECT_EQ(opened_.size(), 1u);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(RichTextTest, WithoutAHandlerTapsDoNothing) {
    text_->setLinkHandler({});
    tap(Vec2(250, 118));
    EXPECT_TRUE(opened_.empty());
}

TEST_F(RichTextTest, RemovingTheRunsEmptiesTheText) {
    text_->removeAllRuns();
    EXPECT_EQ(text_->getRunCount(), 0u);
    EXPECT_EQ(text_->getContentSize(), Size(0, 0));
    EXPECT_TRUE(text_->getLinkBoxes().empty());
    // The nodes made for the runs must go too, or old text would stay on screen.
    EXPECT_EQ(text_->getChildrenCount(), 0u);
}

}  // namespace
