// The node tree: anchor, scale and rotation place children; z-order and arrival order fix the
// drawing order; opacity and colour cascade where asked.
#include <gtest/gtest.h>

#include "EngineTestBench.h"
#include "engine/EngineLog.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

// Checks each component to within 1e-3, because a rotated point goes through floating-point
// trigonometry and need not land on a whole number. Being a plain function, it reports a failure
// at its own two lines, not at the caller's.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

class NodeTree : public ::testing::Test {
protected:
    // Built anew for each test. The default window must give a visible area of 854 by 480, which
    // SceneAndLayerSpanTheVisibleArea reads back.
    EngineTestBench bench;
};

TEST_F(NodeTree, TheAnchorSitsAtThePosition) {
    auto node = Node::create();
    node->setContentSize({100, 40});
    node->setAnchorPoint({1, 1});
    node->setPosition(854, 480);
    // The box starts at position minus anchor times size: 854 - 1 * 100 = 754 and 480 - 1 * 40 =
    // 440.
    EXPECT_EQ(node->getBoundingBox(), Rect(754, 440, 100, 40));
    // Only the anchor changes and the position stays, so the box shifts around it: 854 - 0.5 * 100
    // = 804, while an anchor y of 0 puts the lower edge at 480.
    node->setAnchorPoint({0.5f, 0});
    EXPECT_EQ(node->getBoundingBox(), Rect(804, 480, 100, 40));
}

TEST_F(NodeTree, ScaleAndRotationTurnAroundTheAnchor) {
    auto parent = Node::create();
    parent->setContentSize({100, 100});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition(200, 200);
    parent->setScale(2.0f);
    auto child = Node::create();
    parent->addChild(child);
    child->setPosition(75, 50);  // 25 right of the parent's centre
    // The parent's centre lies at (200, 200). The child's 25 points to the right are doubled by
    // the scale, giving 200 + 50 = 250.
    expectNear(child->convertToWorldSpace({0, 0}), {250, 200});
    parent->setRotation(90.0f);  // clockwise
    // With y pointing up, a clockwise quarter turn carries the offset (50, 0) to (0, -50), hence
    // 200 - 50 = 150. A wrong sign of rotation would give 250.
    expectNear(child->convertToWorldSpace({0, 0}), {200, 150});
    // The inverse mapping must undo the same turn and scale and lead back to the child's own
    // origin.
    expectNear(child->convertToNodeSpace({200, 150}), {0, 0});
    // 100 points at scale 2 are 200, and a square turned by 90 degrees is as wide as before; the
    // tolerance takes up the rounding of the turn.
    EXPECT_NEAR(parent->getBoundingBox().size.width, 200.0f, 1e-3);
}

TEST_F(NodeTree, ChildrenAreOrderedByZThenByArrival) {
    auto parent = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
    parent->addChild(a, 1000);
    parent->addChild(b, 999);
    parent->addChild(c, 0);
    parent->addChild(d, 999);
    std::vector<Node*> order;
    for (const auto& child : parent->getChildren()) order.push_back(child.get());
    // Lowest z comes first. b and d share 999 and keep the order in which they were added,
    // although a was added before both.
    EXPECT_EQ(order, (std::vector<Node*>{c.get(), b.get(), d.get(), a.get()}));
    b->setLocalZOrder(999);  // same z again: it moves behind its equals' newcomers
    order.clear();
    for (const auto& child : parent->getChildren()) order.push_back(child.get());
    EXPECT_EQ(order, (std::vector<Node*>{c.get(), d.get(), b.get(), a.get()}));
}

TEST_F(NodeTree, TagsFindChildrenAndRemovalReleasesThem) {
    auto parent = Node::create();
    auto child = Node::create();
    // The second argument is the z-order, the third the tag that the lookups below use.
    parent->addChild(child, 0, 3);
    EXPECT_EQ(parent->getChildByTag(3), child.get());
    EXPECT_EQ(parent->getChildByTag(4), nullptr);
    // Taken while the parent still holds the child, so that the check is a difference of one and
    // does not depend on how many other references exist. The local pointer keeps the child alive
    // for the checks after its removal.
    const int owners = child->getReferenceCount();
    parent->removeChildByTag(3);
    EXPECT_EQ(child->getReferenceCount(), owners - 1);
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(NodeTree, ANodeCannotHaveTwoParentsNorLiveUnderItself) {
    auto first = Node::create(), second = Node::create(), child = Node::create();
    // The log is silenced just around the calls that are meant to be refused, then switched on
    // again for the tests that follow.
    EngineLog::setQuiet(true);
    // This one must succeed: it makes first the child's parent, which turns child->addChild(first)
    // into a cycle.
    first->addChild(child);
    second->addChild(child);
    second->addChild(nullptr);
    child->addChild(first);  // its own parent
    child->addChild(child);  // itself
    EngineLog::setQuiet(false);
    EXPECT_EQ(child->getParent(), first.get());
    // Covers two refusals at once: the child that already had a parent and the null pointer.
    EXPECT_EQ(second->getChildrenCount(), 0u);
    EXPECT_EQ(child->getChildrenCount(), 0u);
    EXPECT_EQ(first->getParent(), nullptr);
}

TEST_F(NodeTree, OpacityAndColourCascadeOnlyWhereEnabled) {
    auto dimmer = LayerColor::create({0, 0, 0, 150});
    auto panel = Node::create();
    dimmer->addChild(panel);
    EXPECT_EQ(panel->getDisplayedOpacity(), 255) << "a dimming layer does not fade its dialog";
    auto button = Node::create();
    auto face = Node::create();
    button->addChild(face);
    // The switches belong to the parent that passes its values down, not to the child that
    // receives them.
    button->setCascadeOpacityEnabled(true);
    button->setCascadeColorEnabled(true);
    button->setOpacity(128);
    button->setColor({255, 0, 128});
    face->setOpacity(128);
    // Opacities multiply on a scale of 255: 128 * 128 / 255 = 64.25, shown as 64.
    EXPECT_EQ(face->getDisplayedOpacity(), 64);
    // The face sets no colour of its own, so the button's must come through unchanged.
    EXPECT_EQ(face->getDisplayedColor(), Color3(255, 0, 128));
}

TEST_F(NodeTree, SceneAndLayerSpanTheVisibleArea) {
    auto scene = Scene::create();
    auto layer = Layer::create();
    EXPECT_EQ(scene->getContentSize(), Size(854, 480));
    EXPECT_EQ(layer->getContentSize(), Size(854, 480));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0, 0));
}

TEST_F(NodeTree, SpritesTakeThePictureSizeAndTextureRects) {
    bench.writePng("images/card.png", 96, 116);
    auto card = Sprite::createWithFile("images/card.png");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getContentSize(), Size(96, 116));
    EXPECT_EQ(card->getAnchorPoint(), Vec2(0.5f, 0.5f));
    bench.writePng("images/anim/plane2.png", 888, 294);
    // The rectangle takes the left half of the 888 wide picture, and the content size follows the
    // rectangle, not the file.
    auto plane = Sprite::createWithFile("images/anim/plane2.png", Rect(0, 0, 444, 294));
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->getContentSize(), Size(444, 294));
    // Half of 96 by 116 in each direction. Cutting another rectangle resizes the sprite but must
    // not load the picture again, which the count below confirms.
    card->setTextureRect(Rect(0, 0, 48, 58));
    EXPECT_EQ(card->getContentSize(), Size(48, 58));
    EXPECT_EQ(bench.engine().getTextureCache().getTextureCount(), 2u) << "the card picture is loaded once";
}

TEST_F(NodeTree, LabelsAreMeasuredAtOnce) {
    auto label = Label::createWithSystemFont("1000", "Verdana-Bold", 25);
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->getContentSize().width, 0.0f);
    // The height is that of a text line, about 1.2 times the font size: 25 * 1.2 = 30.
    EXPECT_NEAR(label->getContentSize().height, 30.0f, 1.0f);
    const float oneLine = label->getContentSize().height;
    label->setString("1000\n2000");
    EXPECT_NEAR(label->getContentSize().height, 2 * oneLine, 1.0f);
    auto wrapped =
        Label::createWithSystemFont("a long notice text that wraps", "Arial", 20, 100, TextAlign::Center);
    // A given wrap width becomes the content width as it is, however wide the broken lines turn
    // out.
    EXPECT_EQ(wrapped->getContentSize().width, 100.0f);
    // The earlier line was measured at size 25, this text has size 20, so a single unwrapped line
    // would be expected to stay lower than that.
    EXPECT_GT(wrapped->getContentSize().height, oneLine);
}

}  // namespace
